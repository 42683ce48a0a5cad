// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenscale.h"

#include "jpegpicture.h"
#include "translation.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QHash>
#include <QtMath>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#if defined(Q_OS_LINUX) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace formkit {

namespace {

// Room for any window manager's frame: a screen with this much to spare needs no closer look.
constexpr QMargins generousFrame(8, 40, 8, 8);
// Where a window manager does not say how it frames a window.
constexpr QMargins usualFrame(4, 30, 4, 4);

#if defined(Q_OS_LINUX) && QT_CONFIG(xcb)
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A window manager frames a window only once it is mapped; asked (by the desktop's common
// convention), it says beforehand how it would. None answers for no window manager: no frame.
std::optional<QMargins> frameExtents(xcb_window_t window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
                                             &std::free);
    if (!tree)
        return std::nullopt;
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const Reply<xcb_get_property_reply_t> manager(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, tree->root, check, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    if (!manager || xcb_get_property_value_length(manager.get()) == 0)
        return QMargins();
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, tree->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
    // The answer is a property on the window; the events that announce it go to Qt's reader.
    const QDeadlineTimer deadline(500);
    while (!deadline.hasExpired()) {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
                                   nullptr),
            &std::free);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 16) {
            const auto *sides = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
            return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
        }
        QThread::msleep(2);
    }
    return std::nullopt;
}
#endif

// The frame, in device pixels, that the platform gives a window of these flags on this screen.
QMargins probeFrame(QScreen *screen, Qt::WindowFlags flags)
{
    QWindow probe(screen);
    probe.setFlags(flags);
    const QSize size(100, 100);
    probe.setMinimumSize(size);
    probe.setMaximumSize(size);
    probe.resize(size);
    probe.create();
#if defined(Q_OS_LINUX) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return frameExtents(xcb_window_t(probe.winId())).value_or(usualFrame);
#endif
    // Elsewhere the platform knows the frame as soon as the window exists.
    const QMargins margins = probe.frameMargins();
    const qreal ratio = probe.devicePixelRatio();
    return {qRound(margins.left() * ratio), qRound(margins.top() * ratio), qRound(margins.right() * ratio),
            qRound(margins.bottom() * ratio)};
}

// Set where QT_SCALE_FACTOR was set aside for 1.
bool globalFactorSetAside = false;

// Qt's own factor for all screens, which a screen's factor is set beneath.
qreal globalFactor()
{
    if (globalFactorSetAside)
        return 1;
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1;
}

class ScreenScaler : public QObject
{
public:
    std::optional<QMargins> frame() const { return m_frame; }

    void notify(QObject *context, std::function<void()> refit) { m_refits.push_back({context, std::move(refit)}); }

    void take(QSize client, Qt::WindowFlags flags)
    {
        const QSize largest = m_largest.expandedTo(client);
        if (largest == m_largest)
            return;
        m_largest = largest;
        m_flags = flags;
        if (!m_watching) {
            m_watching = true;
            connect(qGuiApp, &QGuiApplication::screenAdded, this, &ScreenScaler::watch);
            connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen *screen) { m_screens.remove(screen); });
            for (QScreen *screen : QGuiApplication::screens())
                watch(screen);
        } else {
            for (QScreen *screen : QGuiApplication::screens())
                fit(screen);
        }
    }

private:
    struct ScreenState {
        qreal ratio = 1;  // the device pixel ratio before ours
        qreal scale = 1;
    };

    void watch(QScreen *screen)
    {
        m_screens.insert(screen, {screen->devicePixelRatio(), 1});
        connect(screen, &QScreen::availableGeometryChanged, this, [this, screen] {
            fit(screen);
            refitWindows();
        });
        fit(screen);
    }

    // Once Qt has taken the new scale into its windows' geometry.
    void refitWindows()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                std::erase_if(m_refits, [](const Refit &refit) { return !refit.context; });
                for (const Refit &refit : m_refits)
                    refit.run();
            },
            Qt::QueuedConnection);
    }

    void fit(QScreen *screen)
    {
        const auto found = m_screens.find(screen);
        QPlatformScreen *platform = screen->handle();
        if (found == m_screens.end() || !platform || m_largest.isEmpty())
            return;
        const QSize area = platform->availableGeometry().size();
        qreal scale = fittingScale(m_largest, generousFrame * std::max(1.0, found->ratio), area, found->ratio);
        if (scale < 1) {
            if (!m_frame)
                m_frame = probeFrame(screen, m_flags);
            scale = fittingScale(m_largest, *m_frame, area, found->ratio);
        }
        if (scale == found->scale)
            return;
        found->scale = scale;
        // The screen's factor takes the place of the platform's own, beneath the global one.
        QHighDpiScaling::setScreenFactor(screen, found->ratio / globalFactor() * scale);
    }

    struct Refit {
        QPointer<QObject> context;
        std::function<void()> run;
    };

    QSize m_largest;
    Qt::WindowFlags m_flags;
    std::vector<Refit> m_refits;
    std::optional<QMargins> m_frame;
    QHash<QScreen *, ScreenState> m_screens;
    bool m_watching = false;
};

QPointer<ScreenScaler> &scaler()
{
    static QPointer<ScreenScaler> instance;
    return instance;
}

// Scrolls a form's controls within a client area smaller than designed: each moved by the
// offset, under scroll bars of the form's own along the right and bottom edges.
class FormScroller : public QObject
{
public:
    FormScroller(QWidget *form, QSize designed)
        : QObject(form)
        , m_form(form)
        , m_designed(designed)
    {
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            auto *bar = new QScrollBar(orientation, form);
            bar->hide();
            bar->setFocusPolicy(Qt::NoFocus);
            connect(bar, &QScrollBar::valueChanged, this, &FormScroller::follow);
            m_bars.push_back(bar);
        }
        // Scrolling paints a picture again at every step: it is kept, not decoded afresh.
        for (QObject *child : form->children()) {
            if (auto *image = dynamic_cast<ImageBox *>(child))
                image->setKeepsPictures(true);
        }
        form->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { reveal(now); });
    }

    // Once the form has fitted its own content to its new size.
    void relayoutSoon() { QMetaObject::invokeMethod(this, &FormScroller::relayout, Qt::QueuedConnection); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_form)
            return false;
        if (event->type() == QEvent::Resize)
            relayoutSoon();
        // A wheel turned over a control that does not scroll itself scrolls the form.
        if (event->type() == QEvent::Wheel && m_bars[1]->isVisible()) {
            QCoreApplication::sendEvent(m_bars[1], event);
            return true;
        }
        return false;
    }

private:
    bool isBar(const QWidget *widget) const { return widget == m_bars[0] || widget == m_bars[1]; }

    // The controls' extent as unscrolled, no more than the designed client area.
    QSize content() const
    {
        QRect extent;
        for (QObject *child : m_form->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isWindow() && !isBar(widget))
                extent |= widget->geometry().translated(m_offset);
        }
        return QSize(extent.right() + 1, extent.bottom() + 1).boundedTo(m_designed).expandedTo(QSize(0, 0));
    }

    void relayout()
    {
        const QSize wanted = content();
        const int thickness = m_bars[1]->sizeHint().width();
        QSize view = m_form->size();
        bool across = wanted.width() > view.width();
        bool down = wanted.height() > view.height();
        if (across)
            view.rheight() -= thickness;
        down = down || wanted.height() > view.height();
        if (down)
            view.rwidth() -= thickness;
        if (!across && wanted.width() > view.width()) {
            across = true;
            view.rheight() -= thickness;
        }
        QScrollBar *horizontal = m_bars[0];
        QScrollBar *vertical = m_bars[1];
        horizontal->setGeometry(0, m_form->height() - thickness, view.width(), thickness);
        vertical->setGeometry(m_form->width() - thickness, 0, thickness, view.height());
        horizontal->setRange(0, across ? wanted.width() - view.width() : 0);
        vertical->setRange(0, down ? wanted.height() - view.height() : 0);
        horizontal->setPageStep(view.width());
        vertical->setPageStep(view.height());
        horizontal->setSingleStep(20);
        vertical->setSingleStep(20);
        horizontal->setVisible(across);
        vertical->setVisible(down);
        for (QScrollBar *bar : m_bars)
            bar->raise();
        m_view = view;
        follow();
    }

    // Moves the controls to the bars' offset.
    void follow()
    {
        const QPoint offset(m_bars[0]->value(), m_bars[1]->value());
        const QPoint by = m_offset - offset;
        if (by.isNull())
            return;
        m_offset = offset;
        for (QObject *child : m_form->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isWindow() && !isBar(widget))
                widget->move(widget->pos() + by);
        }
    }

    // A control that takes the focus is scrolled into view, as a keyboard user needs it.
    void reveal(QWidget *focused)
    {
        if (!focused || focused->window() != m_form || isBar(focused) || m_view.isEmpty())
            return;
        const QRect place(focused->mapTo(m_form, QPoint()), focused->size());
        const QRect view(QPoint(), m_view);
        if (view.contains(place))
            return;
        auto along = [](int start, int length, int viewLength) {
            if (start < 0)
                return start;
            return start + length > viewLength ? std::min(start, start + length - viewLength) : 0;
        };
        m_bars[0]->setValue(m_bars[0]->value() + along(place.left(), place.width(), m_view.width()));
        m_bars[1]->setValue(m_bars[1]->value() + along(place.top(), place.height(), m_view.height()));
    }

    QWidget *m_form;
    QSize m_designed;
    std::vector<QScrollBar *> m_bars;
    QPoint m_offset;
    QSize m_view;
};

} // namespace

void keepWholeDevicePixels()
{
    const qreal factor = globalFactor();
    if (!qGuiApp || factor >= 1)
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (std::none_of(screens.begin(), screens.end(), [](const QScreen *screen) { return screen->devicePixelRatio() < 1; }))
        return;
    QHighDpiScaling::setGlobalFactor(1);
    globalFactorSetAside = true;
    const char *text = russianLocale()
        ? "%s: QT_SCALE_FACTOR=%s даёт меньше одной точки экрана на пиксель, при этом окна рисуются "
          "не полностью; взят масштаб 1.\n"
        : "%s: QT_SCALE_FACTOR=%s gives less than one screen pixel a pixel, at which the windows are "
          "not drawn whole; scale 1 is taken instead.\n";
    std::fprintf(stderr, text, qPrintable(QCoreApplication::applicationName()),
                 qPrintable(qEnvironmentVariable("QT_SCALE_FACTOR")));
}

QMargins expectedFrame(const QScreen *screen)
{
    if (!scaler() || !screen)
        return {};
    const std::optional<QMargins> frame = scaler()->frame();
    if (!frame)
        return {};
    const qreal ratio = screen->devicePixelRatio();
    return {qCeil(frame->left() / ratio), qCeil(frame->top() / ratio), qCeil(frame->right() / ratio),
            qCeil(frame->bottom() / ratio)};
}

void fitClientIntoArea(QWidget *form, QSize designed, QMargins frame, const QRect &area)
{
    const qreal ratio = form->devicePixelRatioF();
    const int rounding = ratio == std::floor(ratio) ? 0 : 1;
    // Not so small that nothing of it is left to scroll.
    const QSize room(std::max(area.width() - frame.left() - frame.right() - rounding, 160),
                     std::max(area.height() - frame.top() - frame.bottom() - rounding, 120));
    const QSize client = designed.boundedTo(room);
    FormScroller *scroller = nullptr;
    for (QObject *child : form->children()) {
        if (auto *found = dynamic_cast<FormScroller *>(child))
            scroller = found;
    }
    if (client == form->size())
        return;
    if (!scroller && client != designed)
        scroller = new FormScroller(form, designed);
    form->setFixedSize(client);
    if (scroller)
        scroller->relayoutSoon();
}

double fittingScale(QSize client, QMargins frame, QSize area, double ratio)
{
    if (client.isEmpty() || ratio <= 0)
        return 1;
    const double spareWidth = area.width() - frame.left() - frame.right();
    const double spareHeight = area.height() - frame.top() - frame.bottom();
    // At a fractional ratio a frame can reach a pixel past its size in whole pixels.
    const double rounding = ratio == std::floor(ratio) ? 0 : 1;
    if (client.width() * ratio + rounding <= spareWidth && client.height() * ratio + rounding <= spareHeight)
        return 1;
    double fitted = std::min((spareWidth - 1) / client.width(), (spareHeight - 1) / client.height());
    fitted = std::max(std::floor(fitted * 32) / 32, smallestFittingRatio);
    return std::min(1.0, fitted / ratio);
}

void onScreenChanges(QObject *context, std::function<void()> refit)
{
    if (scaler())
        scaler()->notify(context, std::move(refit));
}

void fitScreensTo(QSize client, Qt::WindowFlags flags)
{
    if (!qGuiApp)
        return;
    if (!scaler()) {
        scaler() = new ScreenScaler;
        scaler()->setParent(qGuiApp);
    }
    scaler()->take(client, flags);
}

} // namespace formkit
