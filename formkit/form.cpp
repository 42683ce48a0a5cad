// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "screenscale.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace formkit {

namespace {

// A window designed for a larger screen would hang off a small one (a school projector at
// 800 x 600, or a desktop scaled to 200 %), with controls out of reach. It is fitted to the
// screen's available area before it is first created, and again each time it is shown, as it
// appears framed by the window manager: only then is the frame's size known. In between the
// user may put it anywhere.
class ScreenFit : public QObject
{
public:
    explicit ScreenFit(QWidget *form)
        : QObject(form)
        , m_form(form)
        , m_designed(form->size())
    {
        form->installEventFilter(this);
        // A shown window whose screen changed scale or area is fitted again, at its new scale.
        onScreenChanges(this, [this] {
            // One that is still coming up is fitted as it is framed.
            if (QWindow *window = m_form->isVisible() && !m_checkFramed ? m_form->windowHandle() : nullptr) {
                window->resize(m_form->size());
                fit();
            }
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWindow *window = m_form->windowHandle();
        if (watched == m_form && event->type() == QEvent::Polish && !window) {
            // Before the first showing the window does not exist yet: placed now, it is created
            // where it belongs.
            fit();
        } else if (watched == m_form && event->type() == QEvent::Show) {
            m_checkFramed = true;
            if (window && window != m_window) {
                m_window = window;
                window->installEventFilter(this);
            }
        } else if (watched == window && event->type() == QEvent::Expose && m_checkFramed && window->isExposed()
                   && !window->frameMargins().isNull()) {
            m_checkFramed = false;
            fit();
        }
        return false;
    }

private:
    void fit()
    {
        QWindow *window = m_form->windowHandle();
        const QPoint designed = window ? window->framePosition() : m_form->pos();
        QScreen *screen = QGuiApplication::screenAt(designed + QPoint(1, 1));
        if (!screen)
            screen = m_form->screen();
        if (!screen)
            return;
        // Before the window manager has framed a window, the frame of one it framed already is
        // the best guess: it decorates every form of the program alike.
        static QMargins seenMargins;
        QMargins margins;
        if (window)
            margins = window->frameMargins();
        if (margins.isNull())
            margins = seenMargins.isNull() ? expectedFrame(screen) : seenMargins;
        else
            seenMargins = margins;
        fitClientIntoArea(m_form, m_designed, margins, screen->availableGeometry());
        QRect frame(designed, m_form->size().grownBy(margins));
        // At a fractional scale the frame in device pixels can reach a pixel past its size in
        // whole pixels of the layout.
        const qreal ratio = m_form->devicePixelRatioF();
        if (ratio != std::floor(ratio))
            frame.adjust(0, 0, 1, 1);
        const QPoint fitted = fitIntoArea(frame, screen->availableGeometry());
        if (fitted == designed)
            return;
        // Placed as a frame position: the window manager puts the frame's corner there, however
        // large the frame turns out.
        if (window)
            window->setFramePosition(fitted);
        else
            m_form->move(fitted);
    }

    QWidget *m_form;
    QSize m_designed;
    QWindow *m_window = nullptr;
    bool m_checkFramed = false;
};

} // namespace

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
#ifdef Q_OS_WIN
    // Without it Qt gives every window a sizing frame (WS_THICKFRAME), fixed size or not, and
    // window managers under Wine then offer to maximize it.
    flags |= Qt::MSWindowsFixedSizeDialogHint;
#endif
    form->setWindowFlags(flags);
    fitScreensTo(spec.clientSize, flags);

    form->setFixedSize(spec.clientSize);
    form->move(spec.framePos);

    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, toQColor(spec.color));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    new ScreenFit(form);
}

} // namespace formkit
