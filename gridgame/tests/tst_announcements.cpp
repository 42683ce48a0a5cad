// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a player hears after each press, worked out from the game before and after it.
#include "announcements.h"

#include <QTest>

using namespace gridgame;

namespace {

// Glyphs by cell, '.' empty, 'O' nought, 'X' cross; codes follow the glyphs unless given.
Position position(const char *glyphs, TTurn turn, qint16 everyCode = -1)
{
    Position p;
    p.turn = turn;
    for (std::size_t i = 0; i < 9; ++i) {
        const char c = glyphs[i];
        // Any character other than 'O' and 'X' gives an empty cell; the string must hold at least
        // nine characters.
        p.glyphs[i] = c == 'O' ? CellGlyph::Nought : c == 'X' ? CellGlyph::Cross : CellGlyph::Empty;
        // The default of -1 derives each code from its glyph. A value of 0 or more goes into all
        // nine cells instead: "OOOXX...." with 100 shows five marks over a locked board.
        p.board[i] = everyCode >= 0 ? everyCode : c == 'O' ? 1 : c == 'X' ? 2 : 0;
    }
    return p;
}

} // namespace

// Lets Position travel through the test table, whose columns store their values as QVariant.
Q_DECLARE_METATYPE(Position)

class AnnouncementsTest : public QObject
{
    Q_OBJECT

private slots:
    void pressIsHeard_data();
    void pressIsHeard();
    void takeBackIsHeard_data();
    void takeBackIsHeard();
    void newGameTellsWhoBegins();
};

void AnnouncementsTest::pressIsHeard_data()
{
    // The column names and types have to match the QFETCH lines in pressIsHeard.
    QTest::addColumn<int>("cell");
    QTest::addColumn<Position>("before");
    QTest::addColumn<Position>("after");
    QTest::addColumn<QString>("heard");

    // The turn spoken is the one after the press: 1 became 0, so crosses are next.
    QTest::newRow("nought placed") << 5 << position(".........", 1) << position("....O....", 0)
                                   << QStringLiteral("Клетка 5: нолик. Ход крестиков.");
    QTest::newRow("cross placed") << 1 << position("....O....", 0) << position("X...O....", 1)
                                  << QStringLiteral("Клетка 1: крестик. Ход ноликов.");
    // Cell 5 holds a nought in both snapshots, so it is reported as taken, and the turn stays at
    // 1.
    QTest::newRow("taken cell keeps the turn")
        << 5 << position("X...O....", 1) << position("X...O....", 1)
        << QStringLiteral("Клетка 5 уже занята: нолик. Ход ноликов.");
    // After the window came back its codes are empty: the turn passes, the mark stays.
    QTest::newRow("shown mark of an emptied code passes the turn")
        << 5 << position("X...O....", 1, 0) << position("X...O....", 0, 0)
        << QStringLiteral("Клетка 5 уже занята: нолик. Ход крестиков.");
    // The nought in cell 9 fills the board without making a line, so the full-board text replaces
    // the turn, although turn is 0 in the second position.
    QTest::newRow("last cell without a line")
        << 9 << position("OXOOXXXO.", 1) << position("OXOOXXXOO", 0)
        << QStringLiteral(
               "Клетка 9: нолик. Все клетки заняты, никто не победил. Чтобы сыграть ещё, нажмите «Новая игра».");
    // Both parts are needed here: the glyph of cell 2 is unchanged, and no cell is empty.
    QTest::newRow("full board pressed again")
        << 2 << position("OXOOXXXOO", 0) << position("OXOOXXXOO", 0)
        << QStringLiteral(
               "Клетка 2 уже занята: крестик. Все клетки заняты, никто не победил. Чтобы сыграть ещё, нажмите «Новая игра».");
    // The codes go from unlocked to 100 within this press, which is the one case where nothing is
    // announced.
    QTest::newRow("winning press leaves it to the box")
        << 3 << position("OO.XX....", 1) << position("OOOXX....", 0, 100) << QString();
    // The codes are already 100 before the press, so the finished text is expected, even though
    // cell 9 looks empty.
    QTest::newRow("locked board") << 9 << position("OOOXX....", 0, 100)
                                  << position("OOOXX....", 0, 100)
                                  << QStringLiteral(
                                         "Игра окончена. Чтобы сыграть ещё, нажмите «Новая игра».");
}

void AnnouncementsTest::pressIsHeard()
{
    QFETCH(int, cell);
    QFETCH(Position, before);
    QFETCH(Position, after);
    QFETCH(QString, heard);
    QCOMPARE(pressAnnouncement(cell, before, after), heard);
}

void AnnouncementsTest::takeBackIsHeard_data()
{
    QTest::addColumn<bool>("taken");
    QTest::addColumn<Position>("before");
    QTest::addColumn<Position>("after");
    QTest::addColumn<QString>("heard");

    // Cell 1 goes from a cross to empty, which names the cell; the turn returns from 1 to 0, so
    // crosses move again.
    QTest::newRow("a cross taken back")
        << true << position("X...O....", 1) << position("....O....", 0)
        << QStringLiteral("Ход отменён: клетка 1 снова пуста. Ход крестиков.");
    QTest::newRow("the first nought taken back")
        << true << position("....O....", 0) << position(".........", 1)
        << QStringLiteral("Ход отменён: клетка 5 снова пуста. Ход ноликов.");
    // Neither taken nor locked, so the reason given is the empty history.
    QTest::newRow("nothing to take back")
        << false << position(".........", 1) << position(".........", 1)
        << QStringLiteral("Отменять нечего: ходов ещё не было.");
    // Also not taken, but the codes of 100 select the finished text instead.
    QTest::newRow("a won game stays")
        << false << position("OOOXX....", 0, 100) << position("OOOXX....", 0, 100)
        << QStringLiteral("Игра окончена. Чтобы сыграть ещё, нажмите «Новая игра».");
}

void AnnouncementsTest::takeBackIsHeard()
{
    QFETCH(bool, taken);
    QFETCH(Position, before);
    QFETCH(Position, after);
    QFETCH(QString, heard);
    QCOMPARE(takeBackAnnouncement(taken, before, after), heard);
}

void AnnouncementsTest::newGameTellsWhoBegins()
{
    // Only the turn of the position is used: 1 stands for noughts.
    QCOMPARE(newGameAnnouncement(position(".........", 1)),
             QStringLiteral("Новая игра. Ход ноликов."));
}

// No application object is created; the functions under test only work on values and strings.
QTEST_APPLESS_MAIN(AnnouncementsTest)
#include "tst_announcements.moc"
