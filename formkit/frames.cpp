// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frames.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QRegion>

#include <utility>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace formkit {

void NextFrame::arm(QWidget *widget, std::function<void()> job)
{
    if (m_widget)
        m_widget->removeEventFilter(this);
    m_widget = widget;
    m_job = std::move(job);
    widget->installEventFilter(this);
}

bool NextFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == m_widget) {
        m_widget->removeEventFilter(this);
        m_widget = nullptr;
        // Queued: runs once the frame being painted has been flushed.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_widget || !m_job)
                    return;  // armed again meanwhile: that paint is still to come
                std::exchange(m_job, nullptr)();
            },
            Qt::QueuedConnection);
    }
    return false;
}

void afterNextFrame(QWidget *widget, std::function<void()> job)
{
    auto *next = new NextFrame(widget);
    next->arm(widget, [next, job = std::move(job)] {
        next->deleteLater();
        job();
    });
}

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
