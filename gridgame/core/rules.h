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

// Rows, columns, then the falling and the rising diagonal: the order the lines are tested in.
constexpr int Lines[8][3] = {
    {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {1, 5, 9}, {3, 5, 7},
};

// A set of cells: element n - 1 for cell n.
using TCells = std::array<bool, 9>;

// What a cell's button shows; kept apart from the cell's code, which can disagree with it.
enum class CellGlyph {
    Empty,  // question mark
    Nought, // circular arrows
    Cross,  // X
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
    virtual bool indicatorEnabled(int indicator) const = 0;
    // The cells of the line just made, marked for the room until a new game; none: no mark.
    virtual void markWinningCells(const TCells &cells) = 0;
    virtual void ShowMessageBox(const QString &text, const QString &caption) = 0;
};

// A click on cell n (1..9).
void proc(TBoard &Board, TTurn &Turn, int n, GameOperations &operations);

// Announces a line of three, noughts first, and locks the board once the box is closed.
void proverka(TBoard &Board, GameOperations &operations);

void NewGame(TBoard &Board, TTurn &Turn, GameOperations &operations);

// Empties the codes only: the turn and the glyphs stay.
void ActivationReset(TBoard &Board, GameOperations &operations);

// A mark as proc placed it, with the turn and the indicators as they were just before.
struct TPlacedMark {
    int cell = 0;
    TTurn turnBefore = 1;
    bool noughtsLitBefore = true;
};

// The marks placed since the game began, oldest first. A cell takes one mark a game, so nine
// places are enough and nothing is allocated.
struct TMoves {
    std::array<TPlacedMark, 9> marks{};
    int count = 0;
};

// The same three, keeping moves: proc adds the mark it places, the other two start afresh.
void proc(TBoard &Board, TTurn &Turn, int n, GameOperations &operations, TMoves &moves);
void NewGame(TBoard &Board, TTurn &Turn, GameOperations &operations, TMoves &moves);
void ActivationReset(TBoard &Board, GameOperations &operations, TMoves &moves);

// Takes the last mark back and gives the turn and the indicators back as they were before it.
// False, changing nothing, when no mark is left to take back or the game is won (locked).
bool takeBack(TBoard &Board, TTurn &Turn, GameOperations &operations, TMoves &moves);

extern const char *const NoughtsWinText;
extern const char *const CrossesWinText;
extern const char *const WinCaption;

} // namespace gridgame
