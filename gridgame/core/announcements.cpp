// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcements.h"

#include <algorithm>

namespace gridgame {

namespace {

// Turns two snapshots of the game, one from before an action and one from after it, into the
// Russian sentence to be spoken. positionOf takes a snapshot, and the announcement functions read
// their snapshots without touching the live game. Board codes tell whether the game is over, while
// glyphs tell which cells look taken, because the two can disagree. LockedCode has to equal the
// code that proverka fills the board with, or a finished game would not be recognised.
constexpr qint16 LockedCode = 100;

// The turn as the toolbar's indicators name it.
QString turnText(TTurn turn)
{
    return turn == 1 ? QStringLiteral("Ход ноликов.") : QStringLiteral("Ход крестиков.");
}

QString markText(CellGlyph glyph)
{
    switch (glyph) {
    case CellGlyph::Nought: return QStringLiteral("нолик");
    case CellGlyph::Cross: return QStringLiteral("крестик");
    case CellGlyph::Empty: break;
    }
    return QStringLiteral("пусто");
}

bool locked(const TBoard &board)
{
    return std::all_of(board.begin(), board.end(), [](qint16 code) { return code == LockedCode; });
}

bool full(const Position &position)
{
    // Asks the glyphs, not the codes: after ActivationReset the codes are 0 while the marks are
    // still shown.
    return std::none_of(position.glyphs.begin(), position.glyphs.end(),
                        [](CellGlyph glyph) { return glyph == CellGlyph::Empty; });
}

const QString finishedText =
    QStringLiteral("Игра окончена. Чтобы сыграть ещё, нажмите «Новая игра».");
const QString fullText =
    QStringLiteral("Все клетки заняты, никто не победил. Чтобы сыграть ещё, нажмите «Новая игра».");

} // namespace

Position positionOf(const TBoard &Board, TTurn Turn, const GameOperations &operations)
{
    // Board is copied, so a snapshot keeps its codes when the rules change the live board later.
    Position position{Board, Turn, {}};
    for (int n = 1; n <= 9; ++n)
        position.glyphs[std::size_t(n - 1)] = operations.cellGlyph(n);
    return position;
}

QString cellName(int n, CellGlyph glyph)
{
    return QStringLiteral("Клетка %1: %2").arg(n).arg(markText(glyph));
}

QString pressAnnouncement(int n, const Position &before, const Position &after)
{
    // Tested before the after board: a locked board stays locked, so the other order would leave a
    // press on a finished game unanswered.
    if (locked(before.board))
        return finishedText;
    // The press ended the game: the win box has said who won.
    if (locked(after.board))
        return QString();
    const auto cell = std::size_t(n - 1);
    const CellGlyph glyph = after.glyphs[cell];
    // An unchanged glyph means the press placed nothing, even if the turn passed.
    const QString placed =
        before.glyphs[cell] == glyph
            ? QStringLiteral("Клетка %1 уже занята: %2.").arg(n).arg(markText(glyph))
            : cellName(n, glyph) + u'.';
    return placed + u' ' + (full(after) ? fullText : turnText(after.turn));
}

QString takeBackAnnouncement(bool taken, const Position &before, const Position &after)
{
    // A take-back is refused on a locked board as well as on an empty history, so the codes decide
    // which reason is given.
    if (!taken)
        return locked(before.board) ? finishedText
                                    : QStringLiteral("Отменять нечего: ходов ещё не было.");
    // takeBack empties one glyph, so the first cell that differs is the one to name.
    for (int n = 1; n <= 9; ++n) {
        const auto cell = std::size_t(n - 1);
        if (before.glyphs[cell] != after.glyphs[cell])
            return QStringLiteral("Ход отменён: клетка %1 снова пуста. ").arg(n)
                   + turnText(after.turn);
    }
    return QStringLiteral("Ход отменён. ") + turnText(after.turn);
}

QString newGameAnnouncement(const Position &after)
{
    return QStringLiteral("Новая игра. ") + turnText(after.turn);
}

} // namespace gridgame
