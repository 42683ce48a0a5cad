// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wayland.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <dlfcn.h>

namespace formkit {

namespace {

// xdg_toplevel.unset_maximized, request 10 of the stable xdg-shell protocol.
constexpr std::uint32_t unsetMaximizedRequest = 10;

// libwayland-client is asked of the process, where Qt's Wayland platform has loaded it: the
// programs do not load it themselves.
bool sendUnsetMaximized(void *toplevel)
{
    using MarshalFlags =
        void *(*)(void *, std::uint32_t, const void *, std::uint32_t, std::uint32_t, ...);
    using GetVersion = std::uint32_t (*)(void *);
    static void *const library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    static const auto marshal =
        library ? reinterpret_cast<MarshalFlags>(dlsym(library, "wl_proxy_marshal_flags"))
                : nullptr;
    static const auto version =
        library ? reinterpret_cast<GetVersion>(dlsym(library, "wl_proxy_get_version")) : nullptr;
    if (!toplevel || !marshal || !version)
        return false;
    marshal(toplevel, unsetMaximizedRequest, nullptr, version(toplevel), 0);
    return true;
}

bool fixedSize(const QWindow *window)
{
    return window->minimumSize() == window->maximumSize();
}

// Qt asks the compositor to maximize within the call that changes the window's state, and
// sends nothing before it returns; taken back in the same call, the compositor sees both
// requests at once and never gives the window the maximized state.
void takeBackMaximize(QWindow *window)
{
    if (!(window->windowStates() & Qt::WindowMaximized) || !fixedSize(window))
        return;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native || !sendUnsetMaximized(native->nativeResourceForWindow("xdg_toplevel", window)))
        return;
    // Qt still takes the window for maximized, so that its button would ask for the normal
    // state, which the window has, and nothing would be sent.
    window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
}

// The window the user last pressed a button or a key in.
QPointer<QWindow> lastPressed;

class WindowWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    static constexpr const char *watchedProperty = "formkitUnmaximized";

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
            if (auto *window = qobject_cast<QWindow *>(watched))
                lastPressed = window;
        }
        if (event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
                   == QPlatformSurfaceEvent::SurfaceCreated) {
            // A window's surface may be made again; it is watched once.
            auto *window = qobject_cast<QWindow *>(watched);
            if (window && !window->property(watchedProperty).toBool()) {
                window->setProperty(watchedProperty, true);
                connect(window, &QWindow::windowStateChanged, window,
                        [window] { takeBackMaximize(window); });
            }
        }
        return false;
    }
};

} // namespace

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

void watchWaylandWindows()
{
    if (!onWayland())
        return;
    static WindowWatch *watch = nullptr;
    if (!watch) {
        watch = new WindowWatch(qApp);
        qApp->installEventFilter(watch);
    }
}

QWidget *waylandPressedWindow()
{
    if (!lastPressed)
        return nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == lastPressed && widget->isVisible())
            return widget;
    }
    return nullptr;
}

int waylandTitleBarWidth(const QString &caption)
{
    // Qt's title bar (its "bradient" decoration) has a frame of 3 pixels each side; it draws the
    // caption in 14-pixel type of the application's face, centred on the whole bar as wide as
    // the text in either that type or the application's own size, and cuts it off where the
    // window's icon ends (35 pixels in) and 5 pixels before the three buttons (77 pixels from
    // the right).
    constexpr int frame = 3;
    constexpr int left = 35;
    constexpr int right = 77;
    QFont titleFont = QGuiApplication::font();
    titleFont.setPixelSize(14);
    const qreal drawn = QFontMetricsF(titleFont).horizontalAdvance(caption);
    const qreal own = QFontMetricsF(QGuiApplication::font()).horizontalAdvance(caption);
    qreal needed = 0;
    for (const qreal centred : {drawn, own})
        needed = std::max({needed, centred + 2 * left, 2 * drawn - centred + 2 * right});
    // A pixel each side for the rounding of the text's place.
    return int(std::ceil(needed)) + 2 - 2 * frame;
}

} // namespace formkit
