// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "glyphart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace formkit {

namespace {

// Glyphs are laid out on an 18-unit grid, program icons on a 32-unit one; one unit is one
// pixel at design size, so edges sit on pixel boundaries there.
constexpr qreal glyphGrid = 18;
constexpr qreal iconGrid = 32;

// The classic 16-colour palette the icons' design form is limited to.
namespace vga {
constexpr QRgb black = 0xff000000;
constexpr QRgb green = 0xff008000;
constexpr QRgb navy = 0xff000080;
constexpr QRgb grey = 0xff808080;
constexpr QRgb red = 0xffff0000;
constexpr QRgb blue = 0xff0000ff;
constexpr QRgb white = 0xffffffff;
} // namespace vga

// Thick strokes as outlines of their own, so they can be rimmed like any other shape.
QPainterPath strokeShape(const QPainterPath &line, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(line).simplified();
}

// A shape with a dark rim rimWidth units wide around it: the rim is a pen twice as wide
// centred on the outline, and the fill then covers its inner half.
void drawRimmed(QPainter &painter, const QPainterPath &shape, const QBrush &fill, QColor rim,
                qreal rimWidth)
{
    painter.setPen(QPen(rim, 2 * rimWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(shape);
}

QPointF onCircle(QPointF centre, qreal radius, qreal degrees)
{
    const qreal a = qDegreesToRadians(degrees);
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

QPainterPath helpShape()
{
    QPainterPath line;
    line.moveTo(5.5, 7.5);
    line.lineTo(5.5, 6.5);
    line.arcTo(QRectF(5.5, 3.5, 6, 6), 180, -225);
    line.lineTo(8.5, 10);
    line.lineTo(8.5, 11);
    QPainterPath shape = strokeShape(line, 3);
    QPainterPath dot;
    dot.addRect(7, 14, 3, 3);
    return shape.united(dot);
}

void paintHelp(QPainter &painter)
{
    const QPainterPath shape = helpShape();
    drawRimmed(painter, shape, QColor(0, 255, 255), QColor(0, 96, 112), 1);
    // A glint along the top of the hook.
    painter.setPen(QPen(QColor(224, 255, 255), 1, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(4.5, 2.5, 8, 8), 100 * 16, 70 * 16);
}

QPainterPath arrowShape(QPointF centre, qreal radius, qreal width, qreal tail, qreal base,
                        qreal tip)
{
    QPainterPath arc;
    arc.moveTo(onCircle(centre, radius, tail));
    const QRectF ring(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    // Run a little under the head so the two shapes join without a seam.
    arc.arcTo(ring, tail, base - tail - 3);
    QPainterPath head;
    head.moveTo(onCircle(centre, radius + 2.4, base));
    head.lineTo(onCircle(centre, radius, tip));
    head.lineTo(onCircle(centre, radius - 2.4, base));
    head.closeSubpath();
    return strokeShape(arc, width).united(head);
}

void paintRetry(QPainter &painter)
{
    const QPointF centre(9, 9);
    const QColor fill(0, 184, 0);
    const QColor rim(0, 88, 0);
    // Two arrows running clockwise, each chasing the other's tail.
    for (const qreal tail : {215.0, 35.0}) {
        const QPainterPath shape = arrowShape(centre, 5, 2, tail, tail - 100, tail - 150);
        drawRimmed(painter, shape, fill, rim, 0.8);
    }
}

void paintAbort(QPainter &painter)
{
    QPainterPath line;
    line.moveTo(4, 4);
    line.lineTo(14, 14);
    line.moveTo(14, 4);
    line.lineTo(4, 14);
    const QPainterPath shape = strokeShape(line, 3.6);
    drawRimmed(painter, shape, QColor(232, 0, 0), QColor(128, 0, 0), 1);
    // Light catches the upper edges of both strokes.
    painter.setPen(QPen(QColor(255, 140, 140), 0.8, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(4.6, 3.4), QPointF(8.3, 7.1));
    painter.drawLine(QPointF(13.4, 3.4), QPointF(9.7, 7.1));
}

void paintYes(QPainter &painter)
{
    QPainterPath line;
    line.moveTo(3, 9.5);
    line.lineTo(7, 13.5);
    line.lineTo(15, 5);
    const QPainterPath shape = strokeShape(line, 3.4);
    drawRimmed(painter, shape, QColor(0, 192, 0), QColor(0, 88, 0), 1);
    // Light catches the long stroke.
    painter.setPen(QPen(QColor(150, 255, 150), 0.8, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(7.1, 11.7), QPointF(14.2, 4.2));
}

void paintClose(QPainter &painter)
{
    const QColor frameRim(72, 40, 16);
    // The frame, and the dark room seen through the doorway.
    painter.setPen(Qt::NoPen);
    painter.setBrush(frameRim);
    painter.drawRect(QRectF(4, 1, 12, 16));
    painter.setBrush(QColor(144, 96, 48));
    painter.drawRect(QRectF(5, 2, 10, 15));
    painter.setBrush(QColor(24, 24, 40));
    painter.drawRect(QRectF(6, 3, 8, 14));
    // A sliver of light across the floor.
    painter.setBrush(QColor(232, 216, 120));
    painter.drawPolygon(QPolygonF({QPointF(10, 17), QPointF(14, 17), QPointF(14, 15.5)}));
    // The leaf, hinged on the left and swung out towards us: its free edge is nearer, so taller.
    QPainterPath leaf;
    leaf.moveTo(6, 3);
    leaf.lineTo(10.5, 1.5);
    leaf.lineTo(10.5, 17.5);
    leaf.lineTo(6, 17);
    leaf.closeSubpath();
    QLinearGradient wood(6, 0, 10.5, 0);
    wood.setColorAt(0, QColor(150, 88, 32));
    wood.setColorAt(1, QColor(208, 140, 64));
    painter.setPen(QPen(frameRim, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(wood);
    painter.drawPath(leaf);
    // A panel on the leaf and the knob.
    painter.setPen(QPen(QColor(120, 68, 24), 0.7));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(
        QPolygonF({QPointF(7.2, 4.6), QPointF(9.4, 3.9), QPointF(9.4, 8.6), QPointF(7.2, 8.9)}));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 216, 0));
    painter.drawEllipse(QPointF(9.3, 10.5), 0.8, 0.8);
}

void paintGlyph(QPainter &painter, Glyph glyph)
{
    switch (glyph) {
    case Glyph::Help: paintHelp(painter); return;
    case Glyph::Retry: paintRetry(painter); return;
    case Glyph::Abort: paintAbort(painter); return;
    case Glyph::Yes: paintYes(painter); return;
    case Glyph::Close: paintClose(painter); return;
    }
}

// The engraved form: the picture in greys over a white copy set down and right by one design
// pixel. Near-white parts drop out and light fills turn pale, so the lines carry the shape.
QImage engraved(const QImage &picture, int offset)
{
    const int size = picture.width();
    std::vector<float> ink(size_t(size) * size);
    std::vector<float> shade(ink.size());
    for (int y = 0; y < size; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = qUnpremultiply(line[x]);
            const float grey = float(qGray(pixel));
            const size_t at = size_t(y) * size + x;
            ink[at] = std::clamp((240.0f - grey) / 50.0f, 0.0f, 1.0f) * qAlpha(pixel) / 255.0f;
            shade[at] = std::min(96.0f + 0.5f * grey, 200.0f);
        }
    }
    QImage result(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const size_t at = size_t(y) * size + x;
            const float drawn = ink[at];
            const bool lit = x >= offset && y >= offset;
            const float light = lit ? ink[at - size_t(offset) * size - offset] * (1 - drawn) : 0.0f;
            const int level = qRound(shade[at] * drawn + 255 * light);
            line[x] = qRgba(level, level, level, qRound(255 * (drawn + light)));
        }
    }
    return result;
}

// The question mark on the 32 grid: the hook as a thick arc turning down into the stem, the dot.
QPainterPath questionShape()
{
    QPainterPath line;
    line.moveTo(9.5, 13);
    line.lineTo(9.5, 11);
    line.arcTo(QRectF(9.5, 4.5, 13, 13), 180, -240);
    line.lineTo(16, 19.5);
    line.lineTo(16, 21.5);
    QPainterPath shape = strokeShape(line, 5);
    QPainterPath dot;
    dot.addRect(13.5, 24.5, 5, 5);
    return shape.united(dot);
}

void paintQuestionPalette(QPainter &painter)
{
    drawRimmed(painter, questionShape(), QColor(vga::blue), QColor(vga::navy), 1);
    // Glints where light from the upper left catches the hook and the dot.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(vga::white));
    painter.drawRect(QRectF(10, 8, 1, 2));
    painter.drawRect(QRectF(11, 6, 1, 2));
    painter.drawRect(QRectF(12, 5, 2, 1));
    painter.drawRect(QRectF(14, 25, 1, 1));
}

void paintQuestionSmooth(QPainter &painter)
{
    const QPainterPath shape = questionShape();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 40, 60));
    painter.drawPath(shape.translated(1.2, 1.2));
    QLinearGradient body(8, 3, 24, 30);
    body.setColorAt(0, QColor(90, 150, 255));
    body.setColorAt(0.45, QColor(20, 70, 240));
    body.setColorAt(1, QColor(0, 20, 170));
    drawRimmed(painter, shape, body, QColor(0, 0, 110), 0.9);
    // A glossy streak over the hook and a glint on the dot.
    painter.setPen(QPen(QColor(255, 255, 255, 190), 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(8.6, 3.6, 14.8, 14.8), 105 * 16, 60 * 16);
    painter.setPen(Qt::NoPen);
    QRadialGradient glint(QPointF(15, 26), 2.2);
    glint.setColorAt(0, QColor(255, 255, 255, 210));
    glint.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setBrush(glint);
    painter.drawEllipse(QPointF(15, 26), 2.2, 2.2);
}

// Noughts and crosses: a board of three by three cells with two marks of each side. The
// cells are 8 units square between rules 2 units wide.
constexpr int cellStarts[] = {1, 11, 21};
constexpr int cellSize = 8;
constexpr std::pair<int, int> noughts[] = {{0, 0}, {2, 2}};
constexpr std::pair<int, int> crosses[] = {{1, 1}, {2, 0}};

// Six-pixel marks for the design form, where drawn circles and diagonals come out lumpy.
// clang-format off
constexpr const char *noughtPixels[] = {".####.", "##..##", "#....#", "#....#", "##..##", ".####."};
constexpr const char *crossPixels[] = {"##..##", ".####.", "..##..", "..##..", ".####.", "##..##"};
// clang-format on

void stampPixels(QPainter &painter, const char *const (&rows)[6], QPoint origin, QRgb colour)
{
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            if (rows[y][x] == '#')
                painter.fillRect(origin.x() + x, origin.y() + y, 1, 1, QColor(colour));
        }
    }
}

void paintGridgamePalette(QPainter &painter)
{
    painter.fillRect(2, 2, 30, 30, QColor(vga::grey));
    painter.fillRect(0, 0, 30, 30, QColor(vga::black));
    painter.fillRect(1, 1, 28, 28, QColor(vga::white));
    for (const int rule : {9, 19}) {
        painter.fillRect(rule, 2, 2, 26, QColor(vga::navy));
        painter.fillRect(2, rule, 26, 2, QColor(vga::navy));
    }
    for (const auto &[column, row] : noughts)
        stampPixels(painter, noughtPixels, QPoint(cellStarts[column] + 1, cellStarts[row] + 1),
                    vga::green);
    for (const auto &[column, row] : crosses)
        stampPixels(painter, crossPixels, QPoint(cellStarts[column] + 1, cellStarts[row] + 1),
                    vga::red);
}

// At 16 pixels the board is drawn pixel by pixel: one-pixel rules between four-pixel cells,
// the same marks in the same cells as the larger forms.
// clang-format off
constexpr const char *smallGridgamePixels[] = {
    ".kkkkkkkkkkkkkk.",
    "k.gg.n....nr..rk",
    "kg..gn....n.rr.k",
    "kg..gn....n.rr.k",
    "k.gg.n....nr..rk",
    "knnnnnnnnnnnnnnk",
    "k....nr..rn....k",
    "k....n.rr.n....k",
    "k....n.rr.n....k",
    "k....nr..rn....k",
    "knnnnnnnnnnnnnnk",
    "k....n....n.gg.k",
    "k....n....ng..gk",
    "k....n....ng..gk",
    "k....n....n.gg.k",
    ".kkkkkkkkkkkkkk.",
};
// clang-format on

void paintGridgameSmall(QImage &image)
{
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
            switch (smallGridgamePixels[y][x]) {
            case 'k': image.setPixel(x, y, vga::black); break;
            case 'n': image.setPixel(x, y, vga::navy); break;
            case 'g': image.setPixel(x, y, vga::green); break;
            case 'r': image.setPixel(x, y, vga::red); break;
            default: image.setPixel(x, y, corner ? 0u : vga::white); break;
            }
        }
    }
}

void paintGridgameSmooth(QPainter &painter)
{
    const QRectF board(0.5, 0.5, 29, 29);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 40, 70));
    painter.drawRoundedRect(board.translated(1.5, 1.5), 2.5, 2.5);
    QLinearGradient ground(0, 0, 0, 30);
    ground.setColorAt(0, QColor(244, 249, 255));
    ground.setColorAt(1, QColor(184, 214, 244));
    painter.setPen(QPen(QColor(0, 0, 96), 1));
    painter.setBrush(ground);
    painter.drawRoundedRect(board, 2.5, 2.5);
    painter.setPen(QPen(QColor(0, 0, 128), 2, Qt::SolidLine, Qt::RoundCap));
    for (const qreal rule : {10.0, 20.0}) {
        painter.drawLine(QPointF(rule, 3), QPointF(rule, 27));
        painter.drawLine(QPointF(3, rule), QPointF(27, rule));
    }
    painter.setBrush(Qt::NoBrush);
    for (const auto &[column, row] : noughts) {
        const QRectF ring(cellStarts[column] + 1.6, cellStarts[row] + 1.6, cellSize - 3.2,
                          cellSize - 3.2);
        painter.setPen(QPen(QColor(0, 96, 0), 2.1));
        painter.drawEllipse(ring);
        painter.setPen(QPen(QColor(0, 200, 0), 1.1));
        painter.drawEllipse(ring);
    }
    for (const auto &[column, row] : crosses) {
        const QRectF cell(cellStarts[column], cellStarts[row], cellSize, cellSize);
        const QRectF mark = cell.adjusted(1.6, 1.6, -1.6, -1.6);
        QPainterPath line;
        line.moveTo(mark.topLeft());
        line.lineTo(mark.bottomRight());
        line.moveTo(mark.topRight());
        line.lineTo(mark.bottomLeft());
        drawRimmed(painter, strokeShape(line, 1.6), QColor(232, 0, 0), QColor(128, 0, 0), 0.5);
    }
}

} // namespace

QImage glyphImage(Glyph glyph, int size, bool greyed)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / glyphGrid, size / glyphGrid);
        paintGlyph(painter, glyph);
    }
    if (!greyed)
        return image;
    return engraved(image, std::max(1, qRound(size / glyphGrid)));
}

QImage programIconImage(ProgramIcon icon, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (icon == ProgramIcon::Gridgame && size == 16) {
        paintGridgameSmall(image);
        return image;
    }
    const bool designForm = size == int(iconGrid);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, !designForm);
    painter.scale(size / iconGrid, size / iconGrid);
    switch (icon) {
    case ProgramIcon::QuestionMark:
        designForm ? paintQuestionPalette(painter) : paintQuestionSmooth(painter);
        break;
    case ProgramIcon::Gridgame:
        designForm ? paintGridgamePalette(painter) : paintGridgameSmooth(painter);
        break;
    }
    return image;
}

QList<int> programIconSizes()
{
    return {16, 32, 48, 64, 128, 256};
}

} // namespace formkit
