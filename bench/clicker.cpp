// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clicker.h"

#include "firstframe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

#include <sys/resource.h>

namespace {

bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

// Needs the application object to exist already, since the platform name is read here. The
// connection is separate from Qt's own, and where it is absent click() takes the input queue path.
Clicker::Clicker()
{
    if (onX())
        m_display = XOpenDisplay(nullptr);
}

Clicker::~Clicker()
{
    if (m_display)
        XCloseDisplay(static_cast<Display *>(m_display));
}

namespace {

// A user's pointer reaches a button well before the click, and a click holds the button down
// for a tenth of a second or so; shorter here, to keep the runs short.
constexpr int pointerRestMs = 40;
constexpr int buttonHoldMs = 40;

// Runs the event loop instead of sleeping, so the program handles the pointer's arrival or the
// press meanwhile.
void pause(int ms)
{
    if (ms > 0)
        spinUntil([] { return false; }, ms);
}

} // namespace

long long Clicker::click(QWidget *widget)
{
    return click(widget, 0, 0);
}

long long Clicker::clickAsAUser(QWidget *widget)
{
    return click(widget, pointerRestMs, buttonHoldMs);
}

// The widget's window must already have its native window. Both paths return with the release sent
// but not yet handled, so the caller has to run the event loop afterwards.
long long Clicker::click(QWidget *widget, int restMs, int holdMs)
{
    const QPoint centre = widget->rect().center();
    QWindow *window = widget->window()->windowHandle();
    if (m_display) {
        auto *display = static_cast<Display *>(m_display);
        // The server counts in device pixels.
        const QPointF global = QPointF(widget->mapToGlobal(centre)) * window->devicePixelRatio();
        // With a ratio of 1.5, a centre at (100, 50) goes out as (150, 75).
        XTestFakeMotionEvent(display, -1, int(global.x()), int(global.y()), CurrentTime);
        XSync(display, False);
        pause(restMs);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
        pause(holdMs);
        // Read before the release is sent, so a latency measured from it includes the sending.
        const long long released = monotonicNow();
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        // Without the flush the release could sit in Xlib's buffer while the caller waits for its
        // effect.
        XFlush(display);
        return released;
    }
    // The platform's input queue takes device pixels too.
    const qreal ratio = window->devicePixelRatio();
    const QPointF local = widget->mapTo(widget->window(), QPointF(centre)) * ratio;
    const QPointF global = widget->mapToGlobal(QPointF(centre)) * ratio;
    // With no rest, no move event is sent on this path and the press comes first.
    if (restMs > 0) {
        QWindowSystemInterface::handleMouseEvent(window, local, global, Qt::NoButton, Qt::NoButton,
                                                 QEvent::MouseMove);
        QCoreApplication::processEvents();
        pause(restMs);
    }
    QWindowSystemInterface::handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                             QEvent::MouseButtonPress);
    QCoreApplication::processEvents();
    pause(holdMs);
    const long long released = monotonicNow();
    QWindowSystemInterface::handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                                             QEvent::MouseButtonRelease);
    return released;
}

void Clicker::syncWithServer()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    // The server answers a connection's requests in order, so this reply means that all sent
    // earlier on Qt's connection is handled. The answer itself is thrown away.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// The condition is tested before the deadline, so one that already holds gives true even with a
// timeout of 0.
bool spinUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // The 5 ms limit brings control back to the condition and the deadline while events keep
        // arriving.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

FrameWatch::FrameWatch(Clicker &clicker)
    : m_clicker(clicker)
{
    QCoreApplication::instance()->installEventFilter(this);
}

void FrameWatch::arm(std::function<bool(QWidget *)> filter, std::function<void()> then)
{
    m_filter = std::move(filter);
    m_then = std::move(then);
    m_armed = true;
    m_flushedAt = 0;
    m_paintedAt = 0;
    m_paintWatched = nullptr;
}

// Call it after arm(), which clears the watched widget.
void FrameWatch::watchPaint(QWidget *widget)
{
    m_paintWatched = widget;
}

bool FrameWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // Keeps the first paint only, and works on after the watch has disarmed.
    if (m_paintWatched && widget == m_paintWatched && !m_paintedAt)
        m_paintedAt = monotonicNow();
    if (m_armed && m_filter(widget->window())) {
        // Disarmed at once, so the frame's other paint events don't queue a second report.
        m_armed = false;
        // Queued: runs once the whole frame is painted and flushed.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_clicker.syncWithServer();
                m_flushedAt = monotonicNow();
                // The time is already set, so done() holds inside the callback, which may also arm
                // the watch again.
                if (m_then)
                    m_then();
            },
            Qt::QueuedConnection);
    }
    return false;
}

long peakRssKb()
{
    // The peak never falls, so a later reading includes every earlier one.
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
