// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The line drawn through the cells of a won game, over the cells, for the room to see.
#pragma once

#include "rules.h"

#include <QRect>
#include <QWidget>

#include <array>

class WinningLine : public QWidget
{
    Q_OBJECT

public:
    // cellPlaces: the nine cells in the parent's coordinates; the line lies over them and lets
    // every click through to them.
    WinningLine(QWidget *parent, const std::array<QRect, 9> &cellPlaces);

    // Draws every line whose three cells are all in cells; with none, nothing is drawn.
    void mark(const gridgame::TCells &cells);
    bool isDrawn(int line) const { return m_drawn[std::size_t(line)]; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<QRect, 9> m_cells;
    std::array<bool, 8> m_drawn{};
};
