#include "glyphs.h"

#include <QPainter>
#include <QPixmap>

namespace formkit {

namespace {

QIcon placeholder(QColor color)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(color);
    painter.drawEllipse(2, 2, 14, 14);
    return QIcon(pixmap);
}

} // namespace

QIcon glyphIcon(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Help: return placeholder(Qt::cyan);
    case Glyph::Retry: return placeholder(Qt::green);
    case Glyph::Abort: return placeholder(Qt::red);
    case Glyph::Yes: return placeholder(Qt::darkGreen);
    case Glyph::Close: return placeholder(Qt::darkYellow);
    }
    return {};
}

QIcon questionMarkIcon() { return placeholder(Qt::blue); }

QIcon gridgameIcon() { return placeholder(Qt::darkBlue); }

} // namespace formkit
