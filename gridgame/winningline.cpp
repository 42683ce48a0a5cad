// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "winningline.h"

#include "colors.h"

#include <QPainter>

#include <algorithm>
#include <QVector2D>

namespace {

// Thick and dark on the sky-blue board and the light cells: read by its shape and its
// lightness, not its hue, on a washed-out projector and by colour-blind viewers alike.
constexpr formkit::TColor lineColour = formkit::TColor::clNavy;
constexpr qreal lineWidth = 8;
// How far past the centres of the end cells the line reaches, within a cell's half-width of 50.
constexpr qreal reach = 40;
// Left free round each cell's centre, so the 18 x 18 glyph stays whole, also at its corners.
constexpr qreal glyphGap = 18;

QRect unitedPlaces(const std::array<QRect, 9> &places)
{
    QRect all;
    for (const QRect &place : places)
        all |= place;
    return all;
}

} // namespace

WinningLine::WinningLine(QWidget *parent, const std::array<QRect, 9> &cellPlaces)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WinningLine"));
    setGeometry(unitedPlaces(cellPlaces));
    for (std::size_t i = 0; i < cellPlaces.size(); ++i)
        m_cells[i] = cellPlaces[i].translated(-pos());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void WinningLine::mark(const gridgame::TCells &cells)
{
    for (std::size_t i = 0; i < m_drawn.size(); ++i) {
        const auto &line = gridgame::Lines[i];
        m_drawn[i] = std::all_of(std::begin(line), std::end(line),
                                 [&](int n) { return cells[std::size_t(n - 1)]; });
    }
    const bool any = std::find(m_drawn.begin(), m_drawn.end(), true) != m_drawn.end();
    if (any) {
        raise();
        update();
    }
    setVisible(any);
}

void WinningLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(formkit::toQColor(lineColour), lineWidth, Qt::SolidLine, Qt::RoundCap));
    for (std::size_t i = 0; i < m_drawn.size(); ++i) {
        if (!m_drawn[i])
            continue;
        QPointF centres[3];
        for (int k = 0; k < 3; ++k)
            centres[k] = QRectF(m_cells[std::size_t(gridgame::Lines[i][k] - 1)]).center();
        const QPointF along = (QVector2D(centres[2] - centres[0]).normalized()).toPointF();
        // From before the first centre to past the last, broken round each glyph.
        QPointF from = centres[0] - along * reach;
        for (const QPointF &centre : centres) {
            painter.drawLine(from, centre - along * glyphGap);
            from = centre + along * glyphGap;
        }
        painter.drawLine(from, centres[2] + along * reach);
    }
}
