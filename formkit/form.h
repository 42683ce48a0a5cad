// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Top-level window set-up shared by every form of both programs.
#pragma once

#include "colors.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cstddef>
#include <functional>

namespace formkit {

enum class TitleBar {
    MenuAndMinimize,  // system menu, minimize and close; no maximize
    CaptionOnly,      // no system menu and no buttons
};

struct FormSpec {
    const char *name;
    const char *caption;  // UTF-8
    QPoint framePos;      // top-left of the frame on the screen
    QSize clientSize;
    TColor color;
    TitleBar titleBar;
};

// Fixed single border: the client area cannot be resized and there is no maximize. Each time
// the form is shown it is kept within the screen's available area (see fitIntoArea).
void setupForm(QWidget *form, const FormSpec &spec);

// Where a frame goes so that the whole of it can be reached: moved just enough to lie inside
// area, or to area's top-left corner along a side where it is larger; unmoved where it fits.
QPoint fitIntoArea(const QRect &frame, const QRect &area);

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

// Runs a job once, just after a widget's next paint has gone to the screen (for a window not
// shown yet, its first frame): for work the user need not wait for, which would otherwise
// delay that frame.
class NextFrame : public QObject
{
public:
    using QObject::QObject;

    // Replaces a job that has not run yet.
    void arm(QWidget *widget, std::function<void()> job);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_widget;
    std::function<void()> m_job;
};

// The same for a single job, by an object of its own that goes with it.
void afterNextFrame(QWidget *widget, std::function<void()> job);

} // namespace formkit
