// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules.h"

#include <algorithm>

namespace gridgame {

const char *const NoughtsWinText = "Победили нолики";
const char *const CrossesWinText = "Победили крестики";
const char *const WinCaption = "Победа!!!";

namespace {

constexpr qint16 EmptyCode = 0;
constexpr qint16 NoughtCode = 1;
constexpr qint16 CrossCode = 2;
constexpr qint16 LockedCode = 100;

qint16 &cell(TBoard &Board, int n)
{
    Q_ASSERT(n >= 1 && n <= 9);
    return Board[std::size_t(n - 1)];
}

qint16 cell(const TBoard &Board, int n)
{
    return Board[std::size_t(n - 1)];
}

bool holdsLine(const TBoard &Board, const int (&line)[3], qint16 code)
{
    return cell(Board, line[0]) == code && cell(Board, line[1]) == code
           && cell(Board, line[2]) == code;
}

bool holdsLine(const TBoard &Board, qint16 code)
{
    return std::any_of(std::begin(Lines), std::end(Lines),
                       [&](const int(&line)[3]) { return holdsLine(Board, line, code); });
}

// Every line the side holds: a move can complete two at once.
TCells cellsOfLines(const TBoard &Board, qint16 code)
{
    TCells cells{};
    for (const auto &line : Lines) {
        if (holdsLine(Board, line, code)) {
            for (int n : line)
                cells[std::size_t(n - 1)] = true;
        }
    }
    return cells;
}

} // namespace

void proc(TBoard &Board, TTurn &Turn, int n, GameOperations &operations)
{
    if (cell(Board, n) == EmptyCode) {
        qint16 code;
        CellGlyph glyph;
        if (Turn == 1) {
            Turn = 0;
            operations.setIndicatorEnabled(NoughtIndicator, false);
            operations.setIndicatorEnabled(CrossIndicator, true);
            code = NoughtCode;
            glyph = CellGlyph::Nought;
        } else {
            Turn = 1;
            operations.setIndicatorEnabled(NoughtIndicator, true);
            operations.setIndicatorEnabled(CrossIndicator, false);
            code = CrossCode;
            glyph = CellGlyph::Cross;
        }
        // A cell can show a mark while its code is 0 (after ActivationReset): the turn has
        // passed all the same, but no mark is placed.
        if (operations.cellGlyph(n) == CellGlyph::Empty) {
            cell(Board, n) = code;
            operations.setCellGlyph(n, glyph);
            // Setting a glyph brings the kind's default caption; cells show none.
            operations.clearCaption(n);
        }
    }
    proverka(Board, operations);
}

void proverka(TBoard &Board, GameOperations &operations)
{
    const char *text = nullptr;
    qint16 winner = EmptyCode;
    if (holdsLine(Board, NoughtCode)) {
        text = NoughtsWinText;
        winner = NoughtCode;
    } else if (holdsLine(Board, CrossCode)) {
        text = CrossesWinText;
        winner = CrossCode;
    }
    if (!text)
        return;
    // Marked before the box, so that the room sees the line while the box is read out.
    operations.markWinningCells(cellsOfLines(Board, winner));
    operations.ShowMessageBox(QString::fromUtf8(text), QString::fromUtf8(WinCaption));
    // Written only once the box is closed; the glyphs keep showing the finished game.
    Board.fill(LockedCode);
}

void NewGame(TBoard &Board, TTurn &Turn, GameOperations &operations)
{
    Turn = 1;
    Board.fill(EmptyCode);
    operations.setIndicatorEnabled(NoughtIndicator, true);
    operations.setIndicatorEnabled(CrossIndicator, false);
    for (int n = 1; n <= 9; ++n)
        operations.setCellGlyph(n, CellGlyph::Empty);
    operations.markWinningCells({});
}

void ActivationReset(TBoard &Board, GameOperations &operations)
{
    Board.fill(EmptyCode);
    operations.setIndicatorEnabled(NoughtIndicator, true);
    operations.setIndicatorEnabled(CrossIndicator, false);
}

void proc(TBoard &Board, TTurn &Turn, int n, GameOperations &operations, TMoves &moves)
{
    const TPlacedMark before{n, Turn, operations.indicatorEnabled(NoughtIndicator)};
    const bool empty = cell(Board, n) == EmptyCode;
    proc(Board, Turn, n, operations);
    // A passed turn places nothing; a winning mark is kept too, though it cannot be taken back.
    if (empty && cell(Board, n) != EmptyCode && moves.count < int(moves.marks.size()))
        moves.marks[std::size_t(moves.count++)] = before;
}

void NewGame(TBoard &Board, TTurn &Turn, GameOperations &operations, TMoves &moves)
{
    NewGame(Board, Turn, operations);
    moves = {};
}

void ActivationReset(TBoard &Board, GameOperations &operations, TMoves &moves)
{
    ActivationReset(Board, operations);
    moves = {};
}

bool takeBack(TBoard &Board, TTurn &Turn, GameOperations &operations, TMoves &moves)
{
    if (moves.count == 0 || std::find(Board.begin(), Board.end(), LockedCode) != Board.end())
        return false;
    const TPlacedMark last = moves.marks[std::size_t(moves.count - 1)];
    qint16 &code = cell(Board, last.cell);
    if (code != NoughtCode && code != CrossCode)
        return false;
    --moves.count;
    code = EmptyCode;
    operations.setCellGlyph(last.cell, CellGlyph::Empty);
    operations.clearCaption(last.cell);
    Turn = last.turnBefore;
    operations.setIndicatorEnabled(NoughtIndicator, last.noughtsLitBefore);
    operations.setIndicatorEnabled(CrossIndicator, !last.noughtsLitBefore);
    return true;
}

} // namespace gridgame
