// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A window's backing store sized, and its pages taken, before the frame that paints it.
#pragma once

#include <QWidget>

#include <cstddef>
#include <thread>

namespace formkit {

// The pages of a window's pixels in its backing store.
struct PixelPages {
    void *start = nullptr;
    std::size_t length = 0;

    friend bool operator==(const PixelPages &, const PixelPages &) = default;
};

// Gives a window not shown yet its native window and a backing store of its size; showing it paints
// the whole of it, as for any window shown.
PixelPages sizeBackingStore(QWidget *window);
// Takes the pages into memory at once, where the system can (Linux 5.14 and later): a first
// frame would otherwise fault them in one at a time as it paints them. Leaves the pixels as
// they are, so it may run on any thread while the store keeps its size.
void takePages(PixelPages pages);
// Gives back the pixels of a window's backing store; it is painted afresh when next shown.
void releaseBackingStore(QWidget *window);

// Takes the pages of a window's first frame on a thread of its own, while the user-interface
// thread lays out its controls for that frame. Joined as it is destroyed: as a member of the
// window, before the window's backing store goes.
class PagesAhead
{
public:
    PagesAhead() = default;
    ~PagesAhead();
    PagesAhead(const PagesAhead &) = delete;
    PagesAhead &operator=(const PagesAhead &) = delete;

    // Gives the window its backing store (see sizeBackingStore) and starts taking its pages;
    // only the first time.
    void start(QWidget *window);

private:
    std::thread m_thread;
};

// Keeps a hidden window's pixels ready, so that the frame that shows it need not wait for their
// pages, or gives them back.
class KeptPixels
{
public:
    // Sizes the window's backing store and takes its pages, unless they are the ones taken last.
    void keep(QWidget *window);
    void giveBack(QWidget *window);

private:
    PixelPages m_taken;
};

} // namespace formkit
