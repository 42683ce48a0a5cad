// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "backingstore.h"

#include <QBackingStore>
#include <QImage>
#include <QRegion>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace formkit {

PixelPages sizeBackingStore(QWidget *window)
{
    window->winId();  // makes the native window, and with it the backing store, where missing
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

void takePages(PixelPages pages)
{
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    // One call instead of a fault a page (see bench/README.md). On a kernel without it, it fails
    // and the frame faults them in as before.
    if (!pages.start)
        return;
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(pages.start);
    const auto begin = start & ~(page - 1);
    madvise(reinterpret_cast<void *>(begin), start + pages.length - begin, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(pages);
#endif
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
