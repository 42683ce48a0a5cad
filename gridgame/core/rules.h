// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The board, whose turn it is, and what a click on a cell does.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace gridgame {

// Cell n (1..9, in reading order) is element n - 1. Codes: 0 empty, 1 nought, 2 cross,
// 100 locked because the game is over.
using TBoard = std::array<qint16, 9>;

// 1: the next mark is a nought; 0: a cross.
using TTurn = quint8;

// What a cell's button shows; kept apart from the cell's code, which can disagree with it.
enum class CellGlyph {
    Empty,   // question mark
    Nought,  // circular arrows
    Cross,   // X
};

// The buttons the rules reach, known by their numbers: 1..9 are the cells.
constexpr int NoughtIndicator = 10;
constexpr int CrossIndicator = 13;
constexpr int ButtonCount = 13;

// What the rules need of the game window; tests stand in for it.
class GameOperations
{
public:
    virtual ~GameOperations() = default;
    virtual CellGlyph cellGlyph(int n) const = 0;
    virtual void setCellGlyph(int n, CellGlyph glyph) = 0;
    virtual void clearCaption(int button) = 0;
    virtual void setIndicatorEnabled(int indicator, bool enabled) = 0;
    virtual void ShowMessageBox(const QString &text, const QString &caption) = 0;
};

// A click on cell n (1..9).
void proc(TBoard &Board, TTurn &Turn, int n, GameOperations &operations);

// Announces a line of three, noughts first, and locks the board once the box is closed.
void proverka(TBoard &Board, GameOperations &operations);

void NewGame(TBoard &Board, TTurn &Turn, GameOperations &operations);

// Empties the codes only: the turn and the glyphs stay.
void ActivationReset(TBoard &Board, GameOperations &operations);

extern const char *const NoughtsWinText;
extern const char *const CrossesWinText;
extern const char *const WinCaption;

} // namespace gridgame
