// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a player who cannot see the board hears after a press: the mark placed, whose turn it
// is, a taken cell, a finished or a full board. Worked out from the game before and after.
#pragma once

#include "rules.h"

#include <QString>

#include <array>

namespace gridgame {

// What the rules and the board show at one moment.
struct Position {
    TBoard board{};
    TTurn turn = 1;
    std::array<CellGlyph, 9> glyphs{};
};

Position positionOf(const TBoard &Board, TTurn Turn, const GameOperations &operations);

// What a screen reader says for cell n holding glyph.
QString cellName(int n, CellGlyph glyph);

// After a press on cell n; empty where the win box speaks for itself.
QString pressAnnouncement(int n, const Position &before, const Position &after);
// After Ctrl+Z; taken: whether a mark was taken back.
QString takeBackAnnouncement(bool taken, const Position &before, const Position &after);
// After «Новая игра».
QString newGameAnnouncement(const Position &after);

} // namespace gridgame
