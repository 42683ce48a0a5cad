// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenfit.h"

#include "formscroller.h"
#include "translation.h"
#include "windowframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtMath>
#include <qpa/qplatformscreen.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace formkit {

namespace {

// Room for any window manager's frame: a screen with this much to spare needs no closer look.
constexpr QMargins generousFrame(8, 40, 8, 8);

// The frame the window manager gives the program's windows: it decorates every form alike. Asked
// of it before any window is shown, where a screen needs a closer look, and then seen on each
// window it framed; remembered with the device pixel ratio it was known at.
class KnownFrame
{
public:
    void set(QMargins margins, qreal ratio)
    {
        m_margins = margins;
        m_ratio = ratio;
    }

    // In device pixels; none before it is known.
    std::optional<QMargins> device() const
    {
        if (!m_margins)
            return std::nullopt;
        return QMargins(qRound(m_margins->left() * m_ratio), qRound(m_margins->top() * m_ratio),
                        qRound(m_margins->right() * m_ratio),
                        qRound(m_margins->bottom() * m_ratio));
    }

    // In the logical pixels of a screen at ratio; null before it is known.
    QMargins logical(qreal ratio) const
    {
        if (!m_margins || ratio == m_ratio)
            return m_margins.value_or(QMargins());
        const auto side = [&](int margin) { return qCeil(margin * m_ratio / ratio); };
        return {side(m_margins->left()), side(m_margins->top()), side(m_margins->right()),
                side(m_margins->bottom())};
    }

private:
    std::optional<QMargins> m_margins;
    qreal m_ratio = 1;
};

KnownFrame &knownFrame()
{
    static KnownFrame frame;
    return frame;
}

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
    if (const std::optional<QMargins> asked = askWindowFrame(&probe))
        return *asked;
    const QMargins margins = probe.frameMargins();
    const qreal ratio = probe.devicePixelRatio();
    return {qRound(margins.left() * ratio), qRound(margins.top() * ratio),
            qRound(margins.right() * ratio), qRound(margins.bottom() * ratio)};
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
    void notify(QObject *context, std::function<void()> refit)
    {
        m_refits.push_back({context, std::move(refit)});
    }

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
            connect(qGuiApp, &QGuiApplication::screenRemoved, this,
                    [this](QScreen *screen) { m_screens.remove(screen); });
            for (QScreen *screen : QGuiApplication::screens())
                watch(screen);
        } else {
            for (QScreen *screen : QGuiApplication::screens())
                fit(screen);
        }
    }

private:
    struct ScreenState {
        qreal ratio = 1; // the device pixel ratio before ours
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
        qreal scale = fittingScale(m_largest, generousFrame * std::max(1.0, found->ratio), area,
                                   found->ratio);
        if (scale < 1) {
            if (!knownFrame().device())
                knownFrame().set(probeFrame(screen, m_flags), 1);
            scale = fittingScale(m_largest, *knownFrame().device(), area, found->ratio);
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
    QHash<QScreen *, ScreenState> m_screens;
    bool m_watching = false;
};

QPointer<ScreenScaler> &scaler()
{
    static QPointer<ScreenScaler> instance;
    return instance;
}

// Runs refit whenever a screen's scale or available area changes while the program runs, as
// long as context lives.
void onScreenChanges(QObject *context, std::function<void()> refit)
{
    if (scaler())
        scaler()->notify(context, std::move(refit));
}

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
            if (QWindow *window =
                    m_form->isVisible() && !m_checkFramed ? m_form->windowHandle() : nullptr) {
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
        } else if (watched == window && event->type() == QEvent::Expose && m_checkFramed
                   && window->isExposed() && !window->frameMargins().isNull()) {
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
        // Before the window manager has framed a window, the frame of one it framed already, or
        // the one it said it would give, is the best guess.
        QMargins margins;
        if (window)
            margins = window->frameMargins();
        if (margins.isNull())
            margins = knownFrame().logical(screen->devicePixelRatio());
        else
            knownFrame().set(margins, screen->devicePixelRatio());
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

void keepWholeDevicePixels()
{
    const qreal factor = globalFactor();
    if (!qGuiApp || factor >= 1)
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (std::none_of(screens.begin(), screens.end(),
                     [](const QScreen *screen) { return screen->devicePixelRatio() < 1; }))
        return;
    QHighDpiScaling::setGlobalFactor(1);
    globalFactorSetAside = true;
    const char *text =
        russianLocale()
            ? "%s: QT_SCALE_FACTOR=%s даёт меньше одной точки экрана на пиксель, при этом окна рисуются "
              "не полностью; взят масштаб 1.\n"
            : "%s: QT_SCALE_FACTOR=%s gives less than one screen pixel a pixel, at which the windows are "
              "not drawn whole; scale 1 is taken instead.\n";
    std::fprintf(stderr, text, qPrintable(QCoreApplication::applicationName()),
                 qPrintable(qEnvironmentVariable("QT_SCALE_FACTOR")));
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

double fittingScale(QSize client, QMargins frame, QSize area, double ratio)
{
    if (client.isEmpty() || ratio <= 0)
        return 1;
    const double spareWidth = area.width() - frame.left() - frame.right();
    const double spareHeight = area.height() - frame.top() - frame.bottom();
    // At a fractional ratio a frame can reach a pixel past its size in whole pixels.
    const double rounding = ratio == std::floor(ratio) ? 0 : 1;
    if (client.width() * ratio + rounding <= spareWidth
        && client.height() * ratio + rounding <= spareHeight)
        return 1;
    double fitted =
        std::min((spareWidth - 1) / client.width(), (spareHeight - 1) / client.height());
    fitted = std::max(std::floor(fitted * 32) / 32, smallestFittingRatio);
    return std::min(1.0, fitted / ratio);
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

void keepOnScreen(QWidget *form)
{
    new ScreenFit(form);
}

} // namespace formkit
