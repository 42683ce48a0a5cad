// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "backingstore.h"

#include <QBackingStore>
#include <QImage>
#include <QRegion>

namespace formkit {

PixelPages sizeBackingStore(QWidget *window)
{
    window->winId(); // makes the native window, and with it the backing store, where missing
    QBackingStore *store = window->backingStore();
    if (!store)
        return {};
    store->resize(window->size());
    // An empty paint makes the store hand out the pixels it has now, not those of a paint
    // before.
    PixelPages pages;
    store->beginPaint(QRegion());
    const QPaintDevice *device = store->paintDevice();
    if (device && device->devType() == QInternal::Image) {
        const auto *image = static_cast<const QImage *>(device);
        pages = {const_cast<uchar *>(image->constBits()), std::size_t(image->sizeInBytes())};
    }
    store->endPaint();
    return pages;
}

void releaseBackingStore(QWidget *window)
{
    if (QBackingStore *store = window->backingStore())
        store->resize(QSize(0, 0));
}

PagesAhead::~PagesAhead()
{
    if (m_thread.joinable())
        m_thread.join();
}

void PagesAhead::start(QWidget *window)
{
    if (!m_thread.joinable())
        m_thread = std::thread(takePages, sizeBackingStore(window));
}

void KeptPixels::keep(QWidget *window)
{
    const PixelPages pages = sizeBackingStore(window);
    // A kept store's pages are in memory already: walking them again would only cost.
    if (pages != m_taken) {
        takePages(pages);
        m_taken = pages;
    }
}

void KeptPixels::giveBack(QWidget *window)
{
    releaseBackingStore(window);
    m_taken = {};
}

} // namespace formkit
