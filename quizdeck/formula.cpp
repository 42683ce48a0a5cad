// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formula.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Parts of a fraction near the row's size, as school textbooks set them; the row grows to
// hold them. Raised groups and a root's index at the sizes print gives them.
constexpr qreal fractionScale = 0.85;
constexpr qreal scriptScale = 0.7;
constexpr qreal indexScale = 0.6;

// The measures a formula is set by, from the font's own metrics as TeX takes them from its
// fonts: the axis fractions stand on (the minus sign's height, which the strike-out line
// follows), the thickness of bars, the x-height.
struct Measures {
    qreal em;
    qreal axis;
    qreal rule;
    qreal xHeight;
};

Measures measuresOf(const QFont &font)
{
    const QFontMetricsF m(font);
    const qreal em = font.pixelSize() > 0 ? font.pixelSize() : m.height();
    // Bars in the weight of the text's strokes: a bold face's underline is thinner than its stems.
    return {em, m.strikeOutPos(), std::max({m.lineWidth(), em * (font.bold() ? 0.06 : 0.045), 1.0}),
            m.xHeight()};
}

QFont scaled(const QFont &font, qreal scale)
{
    QFont out = font;
    out.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    return out;
}

QFont signFont(const QFont &font, const QString &signFace)
{
    QFont out = font;
    out.setFamilies({signFace});
    return out;
}

// Places box b into into, its baseline start at x and raised by up.
void place(FormulaBox &into, const FormulaBox &b, qreal x, qreal up)
{
    const QPointF offset(x, -up);
    for (const FormulaBox::Glyphs &g : b.glyphs)
        into.glyphs.append({g.at + offset, g.text, g.font});
    for (const FormulaBox::Stroke &s : b.strokes)
        into.strokes.append({s.line.translated(offset), s.width});
    if (!b.ink.isEmpty())
        into.ink |= b.ink.translated(offset);
    into.ascent = std::max(into.ascent, b.ascent + up);
    into.descent = std::max(into.descent, b.descent - up);
}

void addStroke(FormulaBox &box, const QPolygonF &line, qreal width)
{
    box.strokes.append({line, width});
    box.ink |= line.boundingRect().adjusted(-width / 2, -width / 2, width / 2, width / 2);
    box.ascent = std::max(box.ascent, -box.ink.top());
    box.descent = std::max(box.descent, box.ink.bottom());
}

FormulaBox layOutRow(const quiz::Formula &nodes, const QFont &font, const QString &signFace);

FormulaBox layOutText(const QString &typed, const QFont &font, const QString &signFace)
{
    // A hyphen typed in a formula is a minus, as print sets it.
    QString text = typed;
    text.replace(u'-', u'−');
    FormulaBox box;
    const QFontMetricsF metrics(font);
    box.ascent = metrics.ascent();
    box.descent = metrics.descent();
    for (const auto &[piece, sign] : splitBySignFace(text, font)) {
        const QFont f = sign ? signFont(font, signFace) : font;
        const QFontMetricsF m(f);
        box.glyphs.append({QPointF(box.width, 0), piece, f});
        const QRectF ink = m.tightBoundingRect(piece);
        if (!ink.isEmpty())
            box.ink |= ink.translated(box.width, 0);
        box.width += m.horizontalAdvance(piece);
    }
    return box;
}

FormulaBox layOutFraction(const quiz::MarkupNode &node, const QFont &font, const QString &signFace)
{
    const Measures m = measuresOf(font);
    const QFont partFont = scaled(font, fractionScale);
    const FormulaBox top = layOutRow(node.first, partFont, signFace);
    const FormulaBox bottom = layOutRow(node.second, partFont, signFace);
    // TeX's display fraction: a gap of three rules' thickness between each part's ink and the
    // bar (less, as this rule is heavier), the bar as wide as the wider part and a little more.
    const qreal gap = std::max(2 * m.rule, m.em * 0.08);
    const qreal pad = m.em * 0.08;
    const qreal wide = std::max(top.width, bottom.width);
    FormulaBox box;
    box.width = wide + 2 * pad;
    const qreal topUp = m.axis + m.rule / 2 + gap + (top.ink.isEmpty() ? 0 : top.ink.bottom());
    const qreal bottomUp =
        m.axis - m.rule / 2 - gap + (bottom.ink.isEmpty() ? 0 : bottom.ink.top());
    place(box, top, pad + (wide - top.width) / 2, topUp);
    place(box, bottom, pad + (wide - bottom.width) / 2, bottomUp);
    addStroke(box, QPolygonF({QPointF(pad / 2, -m.axis), QPointF(box.width - pad / 2, -m.axis)}),
              m.rule);
    return box;
}

FormulaBox layOutRoot(const quiz::MarkupNode &node, const QFont &font, const QString &signFace)
{
    const Measures m = measuresOf(font);
    const FormulaBox radicand = layOutRow(node.first, font, signFace);
    const qreal stroke = m.rule;
    const qreal inkTop =
        radicand.ink.isEmpty() ? m.xHeight : std::max(m.xHeight, -radicand.ink.top());
    const qreal inkBottom = radicand.ink.isEmpty() ? 0 : std::max<qreal>(0, radicand.ink.bottom());
    // TeX's clearance between the radicand and the bar: a rule and a quarter of the x-height.
    const qreal barUp = inkTop + stroke + m.xHeight / 4 + stroke / 2;
    const qreal sign = m.em * 0.5;
    const qreal gap = m.em * 0.06;

    FormulaBox box;
    qreal left = 0;
    FormulaBox index;
    const qreal hookUp = m.xHeight * 0.55;
    if (!node.second.isEmpty()) {
        index = layOutRow(node.second, scaled(font, indexScale), signFace);
        // The index stands over the hook, its right edge near the sign's middle.
        left = std::max<qreal>(0, index.width - sign * 0.45);
    }
    const QPointF a(left, -hookUp * 0.8), b(left + sign * 0.22, -hookUp),
        c(left + sign * 0.55, inkBottom), d(left + sign, -barUp);
    const qreal end = left + sign + gap + radicand.width + gap;
    addStroke(box, QPolygonF({a, b, c, d, QPointF(end, -barUp)}), stroke);
    if (!node.second.isEmpty()) {
        const qreal indexUp = hookUp + stroke + (index.ink.isEmpty() ? 0 : index.ink.bottom());
        place(box, index, left + sign * 0.45 - index.width, indexUp);
    }
    place(box, radicand, left + sign + gap, 0);
    box.width = end + gap;
    return box;
}

FormulaBox layOutNode(const quiz::MarkupNode &node, const QFont &font, const QString &signFace)
{
    switch (node.kind) {
    case quiz::MarkupNode::Text: return layOutText(node.text, font, signFace);
    case quiz::MarkupNode::Raised:
    case quiz::MarkupNode::Lowered: {
        const FormulaBox inner = layOutRow(node.first, scaled(font, scriptScale), signFace);
        const qreal ascent = QFontMetricsF(font).ascent();
        FormulaBox box;
        place(box, inner, 0,
              node.kind == quiz::MarkupNode::Raised ? ascent * 0.42 : -ascent * 0.18);
        box.width = inner.width;
        return box;
    }
    case quiz::MarkupNode::Fraction: return layOutFraction(node, font, signFace);
    case quiz::MarkupNode::Root: return layOutRoot(node, font, signFace);
    }
    return {};
}

FormulaBox layOutRow(const quiz::Formula &nodes, const QFont &font, const QString &signFace)
{
    FormulaBox box;
    for (const quiz::MarkupNode &node : nodes) {
        const FormulaBox b = layOutNode(node, font, signFace);
        place(box, b, box.width, 0);
        box.width += b.width;
    }
    return box;
}

} // namespace

QList<std::pair<QString, bool>> splitBySignFace(const QString &text, const QFont &font)
{
    QList<std::pair<QString, bool>> pieces;
    const QFontMetricsF metrics(font);
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const char32_t code =
            pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const qsizetype length = pair ? 2 : 1;
        // Only signs: letters the face lacks are left to the platform's fallback. The signs of
        // relations and geometry always: text faces that have them at all draw them thin, from a
        // symbol font's design, with wide sides.
        const bool sign =
            (code <= 0xffff && QStringView(u"≤≥≠≈√∠⊥∥△").contains(QChar(char16_t(code))))
            || (!QChar::isLetterOrNumber(code) && !QChar::isSpace(code) && code > 0x7f
                && !metrics.inFontUcs4(code));
        if (pieces.isEmpty() || pieces.back().second != sign)
            pieces.append({QString(), sign});
        pieces.back().first += QStringView(text).mid(i, length);
        i += length;
    }
    return pieces;
}

FormulaBox FormulaBox::layOut(const quiz::MarkupNode &node, const QFont &font,
                              const QString &signFace)
{
    return layOutNode(node, font, signFace);
}

void FormulaBox::paint(QPainter &painter, QPointF baselineStart, const QColor &color) const
{
    painter.save();
    painter.translate(baselineStart);
    painter.setPen(color);
    for (const Glyphs &g : glyphs) {
        painter.setFont(g.font);
        painter.drawText(g.at, g.text);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Stroke &s : strokes) {
        QPen pen(color, s.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawPolyline(s.line);
    }
    painter.restore();
}
