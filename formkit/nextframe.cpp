// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "nextframe.h"

#include <QEvent>

#include <utility>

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
                    return; // armed again meanwhile: that paint is still to come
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

} // namespace formkit
