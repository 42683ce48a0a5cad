// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdio>
#include <ctime>

#include <sys/resource.h>

long long monotonicNow()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

FirstFrameProbe::FirstFrameProbe(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // Watches the whole application: an opaque child can take the main window's paint event.
    QCoreApplication::instance()->installEventFilter(this);
}

void FirstFrameProbe::mark(const char *step, long long at)
{
    m_steps.emplace_back(step, at);
}

bool FirstFrameProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == m_window) {
        m_painted = true;
        // Queued, so it runs once the whole frame is painted and flushed to the backing store.
        QMetaObject::invokeMethod(this, &FirstFrameProbe::report, Qt::QueuedConnection);
    }
    return false;
}

void FirstFrameProbe::report()
{
    const long long now = monotonicNow();
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const QSize size = m_window->size();
    std::printf("frame_ns=%lld maxrss_kb=%ld size=%dx%d platform=%s", now, usage.ru_maxrss,
                size.width(), size.height(), qPrintable(QGuiApplication::platformName()));
    for (const auto &[step, at] : m_steps)
        std::printf(" %s_ns=%lld", step, at);
    std::printf("\n");
    std::fflush(stdout);
    QCoreApplication::quit();
}
