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

// Rows, columns, then the falling and the rising diagonal: the order the lines are tested in.
constexpr int lines[8][3] = {
    {1, 2, 3}, {4, 5, 6}, {7, 8, 9},
    {1, 4, 7}, {2, 5, 8}, {3, 6, 9},
    {1, 5, 9}, {3, 5, 7},
};

qint16 &cell(TBoard &Board, int n)
{
    Q_ASSERT(n >= 1 && n <= 9);
    return Board[std::size_t(n - 1)];
}

qint16 cell(const TBoard &Board, int n)
{
    return Board[std::size_t(n - 1)];
}

bool holdsLine(const TBoard &Board, qint16 code)
{
    return std::any_of(std::begin(lines), std::end(lines), [&](const int (&line)[3]) {
        return cell(Board, line[0]) == code && cell(Board, line[1]) == code
               && cell(Board, line[2]) == code;
    });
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
    if (holdsLine(Board, NoughtCode))
        text = NoughtsWinText;
    else if (holdsLine(Board, CrossCode))
        text = CrossesWinText;
    if (!text)
        return;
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
}

void ActivationReset(TBoard &Board, GameOperations &operations)
{
    Board.fill(EmptyCode);
    operations.setIndicatorEnabled(NoughtIndicator, true);
    operations.setIndicatorEnabled(CrossIndicator, false);
}

} // namespace gridgame
