// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole games through proc, NewGame and ActivationReset, with no window.
#include "boardtext.h"
#include "rules.h"

#include <QMap>
#include <QTest>

using namespace gridgame;

namespace {

// Plays whole games on a bare board and compares what the rules leave behind with expected
// strings. Three of the four tests split a script into tokens and feed them one at a time to the
// rule functions; the other hands a prepared board straight to proverka. Board, Turn and, for
// taking back, the move history belong to the test and are passed into each call that needs them.
// FakeWindow receives what the rules show and records it, including the state at the moment a
// message box opens. Helpers turn codes, glyphs, indicators and marks into short texts, so that a
// failed comparison can be read as a board.
constexpr int lines[8][3] = {
    {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {1, 5, 9}, {3, 5, 7},
};

// Text and caption joined exactly as FakeWindow::ShowMessageBox joins them. The words are spelled
// out here instead of taken from the rules, so a changed wording fails the tests.
const QString noughtsBox = QStringLiteral("Победили нолики / Победа!!!");
const QString crossesBox = QStringLiteral("Победили крестики / Победа!!!");

// Marked cells: '*', others '.'.
QString markedOf(const TCells &cells)
{
    return boardText([&](int n) { return cells[std::size_t(n - 1)] ? '*' : '.'; });
}

// Stands in for the game window: each button's glyph, caption and enabled state.
class FakeWindow : public GameOperations
{
public:
    // Keeps a reference to the board, not a copy, so that ShowMessageBox sees the codes as they
    // are at that moment. The board must therefore outlive the window: the tests declare Board
    // first.
    explicit FakeWindow(const TBoard &board)
        : m_board(board)
    {
        captions.fill(QString());
    }

    std::array<CellGlyph, 9> glyphs{};
    std::array<QString, ButtonCount> captions;
    // Indicators as the program starts, with noughts to move. The map holds these two keys only; a
    // write to another number would add a key, which the first test detects by comparing the key
    // list.
    QMap<int, bool> enabled{{NoughtIndicator, true}, {CrossIndicator, false}};
    QStringList boxes;
    // Set once a box opens over a board with a locked cell, and never cleared again, so one wrong
    // box in a long script is enough to fail the test.
    bool lockedWhileBoxOpen = false;
    // Holds the last set passed in, not a sum of all sets. A mark goes away only when the rules
    // pass a set without it, as a new game has to do.
    TCells marked{};
    // One entry per box, in step with boxes: what was marked when that box opened. It keeps the
    // order of events, which the final value of marked cannot show.
    QStringList markedWhenBoxShown;

    // Cells are numbered from 1. For n = 0 the cast index becomes huge, and at() throws instead of
    // reading outside the array.
    CellGlyph cellGlyph(int n) const override { return glyphs.at(std::size_t(n - 1)); }
    void setCellGlyph(int n, CellGlyph glyph) override
    {
        glyphs.at(std::size_t(n - 1)) = glyph;
        // As with the real buttons, a new kind brings its default caption.
        captions.at(std::size_t(n - 1)) = QStringLiteral("&Kind");
    }
    void clearCaption(int button) override { captions.at(std::size_t(button - 1)).clear(); }
    void setIndicatorEnabled(int indicator, bool on) override { enabled[indicator] = on; }
    // value() answers false for an unknown number without inserting it, so a mere query leaves the
    // key list unchanged.
    bool indicatorEnabled(int indicator) const override { return enabled.value(indicator); }
    void markWinningCells(const TCells &cells) override { marked = cells; }
    void ShowMessageBox(const QString &text, const QString &caption) override
    {
        // The real box would wait for the user; this one returns at once, so all that the rules do
        // after the box is closed runs straight after this call.
        boxes << text + QStringLiteral(" / ") + caption;
        markedWhenBoxShown << markedOf(marked);
        // Code 100 is what a locked cell holds. The rules have to lock the board after this call
        // returns, so finding the code here means that they did it too early.
        for (qint16 code : m_board)
            lockedWhileBoxOpen |= code == 100;
    }

private:
    const TBoard &m_board;
};

// Glyphs: '?' empty, 'O' nought, 'X' cross.
QString glyphsOf(const FakeWindow &window)
{
    return boardText([&](int n) {
        switch (window.glyphs[std::size_t(n - 1)]) {
        case CellGlyph::Nought: return 'O';
        case CellGlyph::Cross: return 'X';
        case CellGlyph::Empty: break;
        }
        return '?';
    });
}

// "O" when only the nought indicator is lit, "X" when only the cross indicator is.
QString litOf(const FakeWindow &window)
{
    // Both indicators lit give "OX" and none gives an empty string, so neither state can pass for
    // the single letter that the rows expect.
    QString s;
    if (window.enabled.value(NoughtIndicator))
        s += QLatin1Char('O');
    if (window.enabled.value(CrossIndicator))
        s += QLatin1Char('X');
    return s;
}

// Builds the script form that the tests split again: {1, 4, 2} becomes "1 4 2".
QString moves(std::initializer_list<int> cells)
{
    QStringList tokens;
    for (int n : cells)
        tokens << QString::number(n);
    return tokens.join(QLatin1Char(' '));
}

// Compares in order, so the three cells must be given in ascending order, as the table lists them:
// 3, 5, 7 is found, 7, 5, 3 is not.
bool isLine(int a, int b, int c)
{
    for (const auto &line : lines) {
        if (QList<int>{line[0], line[1], line[2]} == QList<int>{a, b, c})
            return true;
    }
    return false;
}

} // namespace

// Qt Test fills a table from each slot ending in _data, then runs the slot of the same name once
// per row. Each run builds its own board, turn and window, so rows do not affect one another.
class BoardRules : public QObject
{
    Q_OBJECT

private slots:
    void aGamePlayedThroughItsClicksEndsInThisState_data();
    void aGamePlayedThroughItsClicksEndsInThisState();
    void aBoardIsCheckedNoughtsFirstAndLockedAfterOneBox_data();
    void aBoardIsCheckedNoughtsFirstAndLockedAfterOneBox();
    void theWinnersLineIsMarkedBeforeTheBoxUntilANewGame_data();
    void theWinnersLineIsMarkedBeforeTheBoxUntilANewGame();
    void marksAreTakenBackOneByOneToTheStartButNotAfterAWin_data();
    void marksAreTakenBackOneByOneToTheStartButNotAfterAWin();
};

void BoardRules::aGamePlayedThroughItsClicksEndsInThisState_data()
{
    // Tokens: 1..9 click that cell, N new game, A activation reset. Every game starts as the
    // program does: empty board, noughts to move, nought indicator lit.
    QTest::addColumn<QString>("script");
    // Board codes as text: 'o' and 'x' for marks, '.' for a free cell, '#' for a locked one. They
    // are kept apart from the glyphs because an activation reset clears the codes and leaves the
    // glyphs standing.
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("glyphs");
    // 1 when noughts are to move, 0 when crosses are. The turn passes on the winning move too, so
    // a game won by noughts ends with 0.
    QTest::addColumn<int>("turn");
    QTest::addColumn<QString>("lit");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("the first click places a nought, the second a cross")
        << "5 1"
        << "x.. .o. ..."
        << "X?? ?O? ???" << 1 << "O" << QStringList();
    QTest::newRow("marks keep alternating from noughts")
        << "1 2 3 5 4 7"
        << "oxo ox. x.."
        << "OXO OX? X??" << 1 << "O" << QStringList();
    QTest::newRow("a click on a nought moves neither the turn nor the indicators")
        << "5 5"
        << "... .o. ..."
        << "??? ?O? ???" << 0 << "X" << QStringList();
    QTest::newRow("a click on a cross moves neither the turn nor the indicators")
        << "5 1 1 5"
        << "x.. .o. ..."
        << "X?? ?O? ???" << 1 << "O" << QStringList();

    // Adds two rows for each of the eight lines, one won by noughts and one by crosses.
    for (const auto &line : lines) {
        // The six cells outside the line, ascending. The loser's marks come from here, so they can
        // never block the winner.
        QList<int> off;
        for (int n = 1; n <= 9; ++n) {
            if (n != line[0] && n != line[1] && n != line[2])
                off << n;
        }
        auto finalGlyphs = [&](QChar winner, const QList<int> &loser) {
            QString s = QStringLiteral("??? ??? ???");
            // Skips the spaces between the rows of the text: cell 4 goes to index 3 + 1 = 4, cell
            // 9 to index 8 + 2 = 10.
            auto put = [&](int n, QChar c) { s[(n - 1) + (n - 1) / 3] = c; };
            for (int n : line)
                put(n, winner);
            for (int n : loser)
                put(n, winner == QLatin1Char('O') ? QLatin1Char('X') : QLatin1Char('O'));
            return s;
        };
        const QString name = QStringLiteral("%1-%2-%3").arg(line[0]).arg(line[1]).arg(line[2]);

        // Noughts win with the fifth click, when crosses have only two marks and cannot hold a
        // line. For 1-2-3 the script is "1 4 2 5 3".
        QTest::newRow(qPrintable(QStringLiteral("noughts win on %1").arg(name)))
            << moves({line[0], off[0], line[1], off[1], line[2]}) << "### ### ###"
            << finalGlyphs(QLatin1Char('O'), {off[0], off[1]}) << 0 << "X"
            << QStringList{noughtsBox};

        // The noughts' three cells must not make a line of their own.
        QList<int> noughts;
        // Takes the first three outside cells that form no line; otherwise noughts would win on
        // the fifth click, before crosses finish. For 1-2-3 the outside cells are 4 to 9: 4, 5, 6
        // is a line and is passed over, 4, 5, 7 is taken, and the script becomes "4 1 5 2 7 3".
        for (int i = 0; i < off.size() && noughts.isEmpty(); ++i)
            for (int j = i + 1; j < off.size() && noughts.isEmpty(); ++j)
                for (int k = j + 1; k < off.size() && noughts.isEmpty(); ++k)
                    if (!isLine(off[i], off[j], off[k]))
                        noughts = {off[i], off[j], off[k]};
        QTest::newRow(qPrintable(QStringLiteral("crosses win on %1").arg(name)))
            << moves({noughts[0], line[0], noughts[1], line[1], noughts[2], line[2]})
            << "### ### ###" << finalGlyphs(QLatin1Char('X'), noughts) << 1 << "O"
            << QStringList{crossesBox};
    }

    QTest::newRow("a nought completing two lines at once shows one box")
        << "2 5 3 6 4 8 7 9 1"
        << "### ### ###"
        << "OOO OXX OXX" << 0 << "X" << QStringList{noughtsBox};
    QTest::newRow("after a win clicks on empty cells place nothing and show nothing")
        << "1 4 2 5 3 6 7 9"
        << "### ### ###"
        << "OOO XX? ???" << 0 << "X" << QStringList{noughtsBox};
    QTest::newRow("nine marks without a line are silent and then absorb clicks")
        << "1 2 3 5 4 6 8 7 9 5 1"
        << "oxo oxx xoo"
        << "OXO OXX XOO" << 0 << "X" << QStringList();

    QTest::newRow("a new game in the middle empties the board for noughts")
        << "1 2 3 N"
        << "... ... ..."
        << "??? ??? ???" << 1 << "O" << QStringList();
    QTest::newRow("after a new game noughts move even if they moved last")
        << "1 N 5"
        << "... .o. ..."
        << "??? ?O? ???" << 0 << "X" << QStringList();
    QTest::newRow("a new game after a win reopens the board")
        << "1 4 2 5 3 N 3"
        << "..o ... ..."
        << "??O ??? ???" << 0 << "X" << QStringList{noughtsBox};

    // The reset lights the nought indicator although Turn stays 0, so from here the indicators and
    // the turn disagree until the next mark.
    QTest::newRow("an activation reset keeps the turn and the glyphs")
        << "1 A"
        << "... ... ..."
        << "O?? ??? ???" << 0 << "O" << QStringList();
    QTest::newRow("after an activation reset the turn follows Turn, not the indicators")
        << "1 A 5"
        << "... .x. ..."
        << "O?? ?X? ???" << 1 << "O" << QStringList();
    // After the reset cell 1 still shows its nought but has code 0. The click writes neither code
    // nor glyph, yet Turn goes from 1 to 0.
    QTest::newRow("a marked cell with code 0 passes the turn without a mark")
        << "1 2 A 1"
        << "... ... ..."
        << "OX? ??? ???" << 0 << "X" << QStringList();
    QTest::newRow("the passed turn goes to the next empty cell")
        << "1 2 A 1 3"
        << "..x ... ..."
        << "OXX ??? ???" << 1 << "O" << QStringList();
    // The glyphs end up showing three crosses in the middle row, yet no second box comes: after
    // the reset only cell 6 has a code, and the win is judged by codes.
    QTest::newRow("an activation reset on a won board lets marks be placed again")
        << "1 4 2 5 3 A 6"
        << "... ..x ..."
        << "OOO XXX ???" << 1 << "O" << QStringList{noughtsBox};
}

void BoardRules::aGamePlayedThroughItsClicksEndsInThisState()
{
    QFETCH(QString, script);

    TBoard Board{};
    TTurn Turn = 1;
    FakeWindow window(Board);

    // Tokens must be parted by exactly one space: split() keeps empty parts, and an empty token
    // would be read as cell 0.
    for (const QString &token : script.split(QLatin1Char(' '))) {
        if (token == QLatin1String("N")) {
            NewGame(Board, Turn, window);
        } else if (token == QLatin1String("A")) {
            ActivationReset(Board, window);
        } else {
            const int n = token.toInt();
            // Read before the click, since proc changes the code. Locked cells count as taken, so
            // clicks after a win are checked as well; a cell with a glyph but code 0 does not,
            // because a click there passes the turn.
            const bool taken = Board[std::size_t(n - 1)] != 0;
            const QString codesBefore = codesOf(Board), glyphsBefore = glyphsOf(window);
            const QString litBefore = litOf(window);
            const int turnBefore = Turn;
            const qsizetype boxesBefore = window.boxes.size();
            proc(Board, Turn, n, window);
            if (taken) {
                QCOMPARE(codesOf(Board), codesBefore);
                QCOMPARE(glyphsOf(window), glyphsBefore);
                QCOMPARE(int(Turn), turnBefore);
                QCOMPARE(litOf(window), litBefore);
                QCOMPARE(window.boxes.size(), boxesBefore);
            }
        }
    }

    QTEST(codesOf(Board), "codes");
    QTEST(glyphsOf(window), "glyphs");
    QTEST(int(Turn), "turn");
    QTEST(litOf(window), "lit");
    QTEST(window.boxes, "boxes");
    // keys() comes sorted, so this also shows that the rules switched no button other than the two
    // indicators.
    QCOMPARE(window.enabled.keys(), (QList<int>{NoughtIndicator, CrossIndicator}));
    QVERIFY2(!window.lockedWhileBoxOpen, "the board was locked before the box was closed");
    // A placed mark brings a caption with its kind, which proc takes away.
    for (int n = 1; n <= 9; ++n) {
        if (window.glyphs[std::size_t(n - 1)] != CellGlyph::Empty)
            QVERIFY2(window.captions[std::size_t(n - 1)].isEmpty(),
                     qPrintable(QStringLiteral("cell %1 shows a caption").arg(n)));
    }
}

void BoardRules::aBoardIsCheckedNoughtsFirstAndLockedAfterOneBox_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("boxes");

    // Alternating play stops at the first line and cannot reach this board. Crosses stand in the
    // upper row, so the result shows that noughts are looked for first, not whichever line comes
    // first.
    QTest::newRow("noughts are announced when both sides hold a line")
        << "xxx ooo ..."
        << "### ### ###" << QStringList{noughtsBox};
    QTest::newRow("two lines of crosses give one box") << "xxx x.. x.."
                                                       << "### ### ###" << QStringList{crossesBox};
    // Locked cells hold equal codes that are not zero, so comparing three cells with each other is
    // not enough to find a line.
    QTest::newRow("a locked board holds no line") << "### ### ###"
                                                  << "### ### ###" << QStringList();
    QTest::newRow("a full board without a line is left as it is") << "oxo oxx xoo"
                                                                  << "oxo oxx xoo" << QStringList();
    QTest::newRow("a line of mixed marks is no line") << "oxo ... ..."
                                                      << "oxo ... ..." << QStringList();
}

void BoardRules::aBoardIsCheckedNoughtsFirstAndLockedAfterOneBox()
{
    QFETCH(QString, codes);

    TBoard Board = boardFrom(codes);
    FakeWindow window(Board);

    // Called without a click. The window's glyphs are all empty here, so the result can come from
    // the codes alone.
    proverka(Board, window);

    QTEST(codesOf(Board), "after");
    QTEST(window.boxes, "boxes");
    QVERIFY(!window.lockedWhileBoxOpen);
}

void BoardRules::theWinnersLineIsMarkedBeforeTheBoxUntilANewGame_data()
{
    // Tokens: 1..9 click that cell, N new game. "marked": what is marked at the end.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QStringList>("markedWhenBoxShown");

    QTest::newRow("noughts' top row") << "1 4 2 5 3"
                                      << "*** ... ..." << QStringList{"*** ... ..."};
    QTest::newRow("crosses' left column") << "2 1 3 4 9 7"
                                          << "*.. *.. *.." << QStringList{"*.. *.. *.."};
    QTest::newRow("the rising diagonal") << "3 1 5 2 7"
                                         << "..* .*. *.." << QStringList{"..* .*. *.."};
    // The last nought in cell 1 completes 1-2-3 and 1-4-7 together; the mark is the union of both
    // lines, five cells.
    QTest::newRow("both lines a move completes") << "2 5 3 6 4 8 7 9 1"
                                                 << "*** *.. *.." << QStringList{"*** *.. *.."};
    QTest::newRow("clicks on the locked board keep the mark")
        << "1 4 2 5 3 6 7 1"
        << "*** ... ..." << QStringList{"*** ... ..."};
    // The two columns differ on purpose: the line was marked when the box opened, and the new game
    // cleared it afterwards.
    QTest::newRow("a new game takes the mark away") << "1 4 2 5 3 N"
                                                    << "... ... ..." << QStringList{"*** ... ..."};
    QTest::newRow("the next game's line is marked alone")
        << "1 4 2 5 3 N 7 1 8 2 9"
        << "... ... ***" << QStringList{"*** ... ...", "... ... ***"};
    QTest::newRow("a full board without a line marks nothing") << "1 2 3 5 4 6 8 7 9"
                                                               << "... ... ..." << QStringList();
}

void BoardRules::theWinnersLineIsMarkedBeforeTheBoxUntilANewGame()
{
    QFETCH(QString, script);

    TBoard Board{};
    TTurn Turn = 1;
    FakeWindow window(Board);
    for (const QString &token : script.split(QLatin1Char(' '))) {
        if (token == QLatin1String("N"))
            NewGame(Board, Turn, window);
        else
            proc(Board, Turn, token.toInt(), window);
    }

    QTEST(markedOf(window.marked), "marked");
    // Had the rules marked the line only after the box, the entry would read "... ... ..."
    // although the final mark was right.
    QTEST(window.markedWhenBoxShown, "markedWhenBoxShown");
}

void BoardRules::marksAreTakenBackOneByOneToTheStartButNotAfterAWin_data()
{
    // Tokens: 1..9 click that cell, N new game, A activation reset, Z take the last mark back.
    // "takenBack": what each Z answered, '+' a mark taken back, '-' nothing to take.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("glyphs");
    QTest::addColumn<int>("turn");
    QTest::addColumn<QString>("lit");
    // One sign for each Z in the script, in order.
    QTest::addColumn<QString>("takenBack");

    QTest::newRow("a cross taken back gives crosses the move again") << "5 1 Z"
                                                                     << "... .o. ..."
                                                                     << "??? ?O? ???" << 0 << "X"
                                                                     << "+";
    QTest::newRow("a nought taken back gives noughts the move again") << "5 1 9 Z"
                                                                      << "x.. .o. ..."
                                                                      << "X?? ?O? ???" << 1 << "O"
                                                                      << "+";
    QTest::newRow("taken back one by one to the start of the game") << "5 1 9 Z Z Z"
                                                                    << "... ... ..."
                                                                    << "??? ??? ???" << 1 << "O"
                                                                    << "+++";
    QTest::newRow("nothing is left to take back at the start") << "5 Z Z Z"
                                                               << "... ... ..."
                                                               << "??? ??? ???" << 1 << "O"
                                                               << "+--";
    QTest::newRow("a mark taken back lets the cell be played again") << "5 1 Z 1 Z 9"
                                                                     << "... .o. ..x"
                                                                     << "??? ?O? ??X" << 1 << "O"
                                                                     << "++";
    // Had the second click been recorded, Z would undo that empty move and the nought would stay
    // on the board.
    QTest::newRow("a click on a taken cell is no mark to take back") << "5 5 Z"
                                                                     << "... ... ..."
                                                                     << "??? ??? ???" << 1 << "O"
                                                                     << "+";
    QTest::newRow("a won game is not taken back") << "1 4 2 5 3 Z Z"
                                                  << "### ### ###"
                                                  << "OOO XX? ???" << 0 << "X"
                                                  << "--";
    QTest::newRow("a full board without a line is taken back") << "1 2 3 5 4 6 8 7 9 Z"
                                                               << "oxo oxx xo."
                                                               << "OXO OXX XO?" << 1 << "O"
                                                               << "+";
    QTest::newRow("a new game starts with nothing to take back") << "1 2 N Z"
                                                                 << "... ... ..."
                                                                 << "??? ??? ???" << 1 << "O"
                                                                 << "-";
    QTest::newRow("a new game after a win takes back its own marks only")
        << "1 4 2 5 3 N 7 Z Z"
        << "... ... ..."
        << "??? ??? ???" << 1 << "O"
        << "+-";
    // The nought stays visible but can no longer be taken back, since the reset empties the
    // history along with the codes.
    QTest::newRow("an activation reset starts with nothing to take back")
        << "1 A Z"
        << "... ... ..."
        << "O?? ??? ???" << 0 << "O"
        << "-";
    // Before the 5, Turn is 0 while the nought indicator is lit. Taking the cross back restores
    // that very pair; indicators worked out from Turn would give "X".
    QTest::newRow("after an activation reset the indicators come back as they were")
        << "1 A 5 Z"
        << "... ... ..."
        << "O?? ??? ???" << 0 << "O"
        << "+";
    // Noughts mark 3, then the click on 1 passes the turn from 0 to 1. Z restores the turn from
    // before the mark, 1; merely flipping the current turn would give 0.
    QTest::newRow("a passed turn is no mark: the mark before it takes it back too")
        << "1 2 A 3 1 Z"
        << "... ... ..."
        << "OX? ??? ???" << 1 << "O"
        << "+";
}

void BoardRules::marksAreTakenBackOneByOneToTheStartButNotAfterAWin()
{
    QFETCH(QString, script);

    TBoard Board{};
    TTurn Turn = 1;
    // The same history must go to every call, so that marks are recorded, and a new game or a
    // reset can empty it.
    TMoves moves;
    FakeWindow window(Board);
    QString takenBack;
    for (const QString &token : script.split(QLatin1Char(' '))) {
        if (token == QLatin1String("N")) {
            NewGame(Board, Turn, window, moves);
        } else if (token == QLatin1String("A")) {
            ActivationReset(Board, window, moves);
        } else if (token == QLatin1String("Z")) {
            // Codes, glyphs, indicators and turn in one string, so a refused Z is shown to change
            // none of them.
            const QString before =
                codesOf(Board) + glyphsOf(window) + litOf(window) + QString::number(Turn);
            const bool taken = takeBack(Board, Turn, window, moves);
            takenBack += taken ? QLatin1Char('+') : QLatin1Char('-');
            if (!taken)
                QCOMPARE(codesOf(Board) + glyphsOf(window) + litOf(window) + QString::number(Turn),
                         before);
        } else {
            proc(Board, Turn, token.toInt(), window, moves);
        }
    }

    QTEST(codesOf(Board), "codes");
    QTEST(glyphsOf(window), "glyphs");
    QTEST(int(Turn), "turn");
    QTEST(litOf(window), "lit");
    QTEST(takenBack, "takenBack");
    // Empty cells are exempt: setting a glyph in FakeWindow brings a caption even when the glyph
    // is Empty, as when a mark is taken back.
    for (int n = 1; n <= 9; ++n)
        QVERIFY2(window.captions[std::size_t(n - 1)].isEmpty()
                     || window.glyphs[std::size_t(n - 1)] == CellGlyph::Empty,
                 qPrintable(QStringLiteral("cell %1 shows a caption").arg(n)));
}

// Runs with a core application only, so the rules must work here without widgets or a display.
QTEST_GUILESS_MAIN(BoardRules)
#include "tst_rules.moc"
