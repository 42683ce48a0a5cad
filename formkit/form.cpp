// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace formkit {

namespace {

// A window designed for a larger screen would hang off a small one (a school projector at
// 800 x 600, or a desktop scaled to 200 %), with controls out of reach. Each showing is fitted
// to the screen's available area once more when the window manager has framed the window,
// because only then is the frame's size known; after that the user may put it anywhere.
class ScreenFit : public QObject
{
public:
    explicit ScreenFit(QWidget *form)
        : QObject(form)
        , m_form(form)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_form)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            fit();
            m_framed = m_form->windowHandle() && !m_form->windowHandle()->frameMargins().isNull();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (!m_framed && event->spontaneous() && m_form->windowHandle()
                && !m_form->windowHandle()->frameMargins().isNull()) {
                m_framed = true;
                fit();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void fit()
    {
        const QPoint designed = m_form->pos();
        QScreen *screen = QGuiApplication::screenAt(designed + QPoint(1, 1));
        if (!screen)
            screen = m_form->screen();
        if (!screen)
            return;
        QMargins margins;
        if (const QWindow *window = m_form->windowHandle())
            margins = window->frameMargins();
        const QRect frame(designed, m_form->size().grownBy(margins));
        const QPoint fitted = fitIntoArea(frame, screen->availableGeometry());
        if (fitted != designed)
            m_form->move(fitted);
    }

    QWidget *m_form;
    bool m_framed = false;
};

class FirstFrame : public QObject
{
public:
    FirstFrame(QWidget *window, std::function<void()> job)
        : QObject(window)
        , m_job(std::move(job))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: runs once the frame being painted has been flushed.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const std::function<void()> job = std::move(m_job);
                    deleteLater();
                    job();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_job;
};

} // namespace

void afterFirstFrame(QWidget *window, std::function<void()> job)
{
    new FirstFrame(window, std::move(job));
}

QPoint fitIntoArea(const QRect &frame, const QRect &area)
{
    const auto along = [](int at, int length, int areaStart, int areaLength) {
        if (length >= areaLength)
            return areaStart;
        return std::clamp(at, areaStart, areaStart + areaLength - length);
    };
    return {along(frame.x(), frame.width(), area.x(), area.width()),
            along(frame.y(), frame.height(), area.y(), area.height())};
}

void setupForm(QWidget *form, const FormSpec &spec)
{
    form->setObjectName(QString::fromLatin1(spec.name));
    form->setWindowTitle(QString::fromUtf8(spec.caption));

    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (spec.titleBar == TitleBar::MenuAndMinimize)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    form->setWindowFlags(flags);

    form->setFixedSize(spec.clientSize);
    form->move(spec.framePos);

    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, toQColor(spec.color));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    new ScreenFit(form);
}

} // namespace formkit
