// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "glyphs.h"

#include "glyphart.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <functional>
#include <future>
#include <vector>

namespace formkit {

namespace {

using Drawings = std::shared_future<QHash<int, QImage>>;

// Drawings still under way when the application object goes are waited for before Qt takes
// down what a painter uses; the icons themselves go only after it.
std::vector<Drawings> &drawingsUnderWay()
{
    static std::vector<Drawings> drawings;
    return drawings;
}

void finishDrawings()
{
    for (const Drawings &drawing : drawingsUnderWay())
        drawing.wait();
    drawingsUnderWay().clear();
}

// Draws each request at its physical pixel size, so a glyph is as sharp at 150 % as at 100 %
// and the greyed form is our own engraving rather than the style's. A size once drawn is kept:
// the same pictures are asked for by every button and window, and on every repaint.
class DrawnIconEngine final : public QIconEngine
{
public:
    using Draw = std::function<QImage(int size, bool greyed)>;

    DrawnIconEngine(Draw draw, QList<int> sizes)
        : m_draw(std::move(draw))
        , m_sizes(std::move(sizes))
    { }

    // Draws the available sizes on a thread of their own, for the first window to take them
    // as it is made. QPainter needs the application object.
    void drawAhead()
    {
        if (!qGuiApp)
            return;
        m_ahead = std::async(std::launch::async, [draw = m_draw, sizes = m_sizes] {
                      QHash<int, QImage> drawn;
                      for (const int side : sizes)
                          drawn.insert(side * 2, draw(side, false));
                      return drawn;
                  }).share();
        drawingsUnderWay().push_back(m_ahead);
        qAddPostRoutine(finishDrawings);
    }

    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("formkit.drawn"); }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : m_sizes)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        return QPixmap::fromImage(drawn(side, mode == QIcon::Disabled));
    }

    // QIcon hands over the size already multiplied by the screen's scale.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        QPixmap result = pixmap(size, mode, state);
        result.setDevicePixelRatio(scale);
        return result;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        const int side = qRound(std::min(rect.width(), rect.height()) * ratio);
        if (side <= 0)
            return;
        QImage image = drawn(side, mode == QIcon::Disabled);
        image.setDevicePixelRatio(ratio);
        QRectF target(QPointF(), image.deviceIndependentSize());
        target.moveCenter(QRectF(rect).center());
        painter->drawImage(target, image);
    }

private:
    QImage drawn(int side, bool greyed)
    {
        if (m_ahead.valid()) {
            m_drawn.insert(m_ahead.get());
            m_ahead = {};
        }
        const int key = side * 2 + (greyed ? 1 : 0);
        auto found = m_drawn.constFind(key);
        if (found == m_drawn.constEnd())
            found = m_drawn.insert(key, m_draw(side, greyed));
        return *found;
    }

    Draw m_draw;
    QList<int> m_sizes;
    QHash<int, QImage> m_drawn;
    Drawings m_ahead;
};

// Program icons have no engraved form; a disabled one is simply desaturated.
QImage programIcon(ProgramIcon icon, int size, bool greyed)
{
    QImage image = programIconImage(icon, size);
    if (!greyed)
        return image;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return image;
}

// The sizes a window manager takes for a window's icon; larger ones are drawn when asked for.
QList<int> windowIconSizes()
{
    QList<int> sizes = programIconSizes();
    sizes.removeIf([](int side) { return side > 64; });
    return sizes;
}

// Drawn ahead: a window's icon at its four sizes would otherwise be drawn inside the first
// window's making (bench/README.md#start-up).
QIcon drawnProgramIcon(ProgramIcon icon)
{
    auto *engine = new DrawnIconEngine(
        [icon](int size, bool greyed) { return programIcon(icon, size, greyed); },
        windowIconSizes());
    engine->drawAhead();
    return QIcon(engine);
}

} // namespace

// One icon per picture for the whole program, so its drawings are shared.
QIcon glyphIcon(Glyph glyph)
{
    static QIcon icons[int(Glyph::Close) + 1];
    QIcon &icon = icons[int(glyph)];
    if (icon.isNull()) {
        icon = QIcon(new DrawnIconEngine(
            [glyph](int size, bool greyed) { return glyphImage(glyph, size, greyed); }, {18}));
    }
    return icon;
}

QIcon questionMarkIcon()
{
    static const QIcon icon = drawnProgramIcon(ProgramIcon::QuestionMark);
    return icon;
}

QIcon gridgameIcon()
{
    static const QIcon icon = drawnProgramIcon(ProgramIcon::Gridgame);
    return icon;
}

} // namespace formkit
