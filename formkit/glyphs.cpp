#include "glyphs.h"

#include "glyphart.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <functional>

namespace formkit {

namespace {

// Draws each request afresh at its physical pixel size, so a glyph is as sharp at 150 %
// as at 100 % and the greyed form is our own engraving rather than the style's.
class DrawnIconEngine final : public QIconEngine
{
public:
    using Draw = std::function<QImage(int size, bool greyed)>;

    DrawnIconEngine(Draw draw, QList<int> sizes)
        : m_draw(std::move(draw))
        , m_sizes(std::move(sizes))
    {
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
        return QPixmap::fromImage(m_draw(side, mode == QIcon::Disabled));
    }

    // QIcon hands over the size already multiplied by the screen's scale.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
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
        QImage image = m_draw(side, mode == QIcon::Disabled);
        image.setDevicePixelRatio(ratio);
        QRectF target(QPointF(), image.deviceIndependentSize());
        target.moveCenter(QRectF(rect).center());
        painter->drawImage(target, image);
    }

private:
    Draw m_draw;
    QList<int> m_sizes;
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

QIcon drawnProgramIcon(ProgramIcon icon)
{
    return QIcon(new DrawnIconEngine([icon](int size, bool greyed) { return programIcon(icon, size, greyed); },
                                     programIconSizes()));
}

} // namespace

QIcon glyphIcon(Glyph glyph)
{
    return QIcon(new DrawnIconEngine([glyph](int size, bool greyed) { return glyphImage(glyph, size, greyed); },
                                     {18}));
}

QIcon questionMarkIcon()
{
    return drawnProgramIcon(ProgramIcon::QuestionMark);
}

QIcon gridgameIcon()
{
    return drawnProgramIcon(ProgramIcon::Gridgame);
}

} // namespace formkit
