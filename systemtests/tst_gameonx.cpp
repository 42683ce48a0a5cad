// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real gridgame on an X server of its own, driven by real pointer and key events and read
// back from the screen.
#include "designed.h"
#include "screenink.h"
#include "xsession.h"

#include <QTest>

#include <memory>

namespace {

const QString otherProgramTitle = QStringLiteral("another program");

// Cell n sits in row (n - 1) / 3 and column (n - 1) % 3 of this grid.
constexpr int cellLefts[] = {8, 111, 214};
constexpr int cellTops[] = {38, 141, 244};
constexpr QSize cellSize(100, 100);

QRect cellOf(int n)
{
    return {QPoint(cellLefts[(n - 1) % 3], cellTops[(n - 1) / 3]), cellSize};
}

// The toolbar's buttons 10..13 along the top.
QRect toolButtonOf(int button)
{
    return {(button - 10) * 80, 2, 80, 25};
}

constexpr int noughtIndicator = 10;
constexpr int newGameButton = 11;
constexpr int doorButton = 12;
constexpr int crossIndicator = 13;

// The board as a player reads it: '.' the question mark of an empty cell, 'O' the nought's green
// arrows, 'X' the cross's red X, rows separated by '/'.
QString boardOf(const QImage &window)
{
    QString board;
    for (int n = 1; n <= 9; ++n) {
        switch (screenink::glyphColour(window.copy(cellOf(n)))) {
        case screenink::GlyphColour::Cyan: board += QLatin1Char('.'); break;
        case screenink::GlyphColour::Green: board += QLatin1Char('O'); break;
        case screenink::GlyphColour::Red: board += QLatin1Char('X'); break;
        case screenink::GlyphColour::None: board += QLatin1Char('-'); break; // no glyph we know
        }
        if (n % 3 == 0 && n < 9)
            board += QLatin1Char('/');
    }
    return board;
}

// Which indicators are drawn in colour rather than greyed: "O", "X", both or none.
QString litIndicatorsOf(const QImage &window)
{
    QString lit;
    if (screenink::glyphColour(window.copy(toolButtonOf(noughtIndicator)))
        == screenink::GlyphColour::Green)
        lit += QLatin1Char('O');
    if (screenink::glyphColour(window.copy(toolButtonOf(crossIndicator)))
        == screenink::GlyphColour::Red)
        lit += QLatin1Char('X');
    return lit;
}

const QString emptyBoard = QStringLiteral(".../.../...");

} // namespace

class GameOnXTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholeGameEndsInTheWinBoxAndShowsItsLastPosition_data();
    void wholeGameEndsInTheWinBoxAndShowsItsLastPosition();
    void wonBoardStaysLockedAfterTheFocusVisitsAnotherProgram();
    void theDoorButtonEndsTheProgram();

private:
    QImage shot() { return m_x->grabWindow(m_game); }
    bool clickCell(int n) { return m_x->click(m_game, cellOf(n).center()); }
    // Whether the board and the indicators read as given, the pointer off them; m_lastRead says
    // what they read.
    bool readsBoard(const QString &board, const QString &lit);
    // Waits until the board and the indicators read as given; false with what they read if not.
    bool showsBoard(const QString &board, const QString &lit);
    // Clicks at a point of the window until the board and the indicators read as given.
    bool clickUntilBoard(QPoint point, const QString &board, const QString &lit)
    {
        return m_x->clickUntil(m_game, point, [&] { return readsBoard(board, lit); });
    }
    // Plays moves (cell numbers), each until its mark shows, the last until the win box is up.
    bool play(const QList<int> &moves);
    bool closeWinBox();

    std::unique_ptr<XSession> m_x;
    QProcess *m_program = nullptr;
    quint64 m_game = 0;
    QString m_lastRead;
};

void GameOnXTest::init()
{
    m_x = std::make_unique<XSession>();
    QVERIFY2(m_x->start(), qPrintable(m_x->error()));
    m_program = m_x->launch(QStringLiteral(GRIDGAME));
    QVERIFY(m_program);
    m_game = m_x->waitForWindow(gameTitle);
    if (!m_game || m_x->clientArea(m_game).size() != gameSize) {
        qInfo("%s",
              qPrintable(m_x->diagnostics(QString::fromLatin1(QTest::currentTestFunction()))));
        QFAIL("the game window did not come up");
    }
    QVERIFY(m_x->parkPointer());
    QVERIFY2(showsBoard(emptyBoard, QStringLiteral("O")), qPrintable(m_lastRead));
}

void GameOnXTest::cleanup()
{
    if (QTest::currentTestFailed())
        qInfo("%s",
              qPrintable(m_x->diagnostics(QString::fromLatin1(QTest::currentTestFunction()))));
    m_x.reset();
    m_program = nullptr;
    m_game = 0;
}

bool GameOnXTest::readsBoard(const QString &board, const QString &lit)
{
    if (!m_x->parkPointer())
        return false;
    const QImage window = shot();
    const QString read = boardOf(window), readLit = litIndicatorsOf(window);
    m_lastRead = QStringLiteral("expected %1 lit \"%2\", the screen shows %3 lit \"%4\"")
                     .arg(board, lit, read, readLit);
    return read == board && readLit == lit;
}

bool GameOnXTest::showsBoard(const QString &board, const QString &lit)
{
    return waitUntil([&] { return readsBoard(board, lit); });
}

bool GameOnXTest::play(const QList<int> &moves)
{
    QString board = emptyBoard;
    for (qsizetype i = 0; i < moves.size(); ++i) {
        const bool nought = i % 2 == 0;
        const int n = moves[i];
        if (i + 1 == moves.size())
            return m_x->clickUntil(m_game, cellOf(n).center(),
                                   [&] { return m_x->windowsTitled(winTitle).size() == 1; });
        board[(n - 1) + (n - 1) / 3] = nought ? QLatin1Char('O') : QLatin1Char('X');
        if (!clickUntilBoard(cellOf(n).center(), board,
                             nought ? QStringLiteral("X") : QStringLiteral("O")))
            return false;
    }
    return true;
}

bool GameOnXTest::closeWinBox()
{
    const quint64 box = m_x->waitForWindow(winTitle);
    return box && m_x->keyUntil(box, QStringLiteral("Return"), [&] {
        return m_x->windowsTitled(winTitle).isEmpty();
    });
}

void GameOnXTest::wholeGameEndsInTheWinBoxAndShowsItsLastPosition_data()
{
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QString>("finalBoard");
    QTest::addColumn<QString>("litAfter");

    QTest::newRow("noughts complete the top row")
        << QList<int>{1, 4, 2, 5, 3} << QStringLiteral("OOO/XX./...") << QStringLiteral("X");
    QTest::newRow("crosses complete the left column")
        << QList<int>{2, 1, 3, 4, 9, 7} << QStringLiteral("XOO/X../X.O") << QStringLiteral("O");
    QTest::newRow("noughts take the rising diagonal")
        << QList<int>{3, 1, 5, 2, 7} << QStringLiteral("XXO/.O./O..") << QStringLiteral("X");
}

// Marks alternate from noughts on; the winning move brings up the box with its text, and once it
// is closed the window shows the finished game, the indicators as the last move left them.
void GameOnXTest::wholeGameEndsInTheWinBoxAndShowsItsLastPosition()
{
    QFETCH(QList<int>, moves);
    QFETCH(QString, finalBoard);
    QFETCH(QString, litAfter);

    QVERIFY(play(moves));
    const quint64 box = m_x->waitForWindow(winTitle);
    QVERIFY(box);
    // The text and the OK button's caption.
    QVERIFY(waitUntil([&] { return screenink::inkRows(m_x->grabWindow(box)) >= 2; }));
    QVERIFY(closeWinBox());
    QVERIFY(m_x->parkPointer());
    QVERIFY2(showsBoard(finalBoard, litAfter), qPrintable(m_lastRead));
    QCOMPARE(m_program->state(), QProcess::Running);
}

// After a win the focus goes to another X program and back; clicks on the empty cells then
// place nothing and bring up no box, until a new game. A press on a marked cell, drawn only once
// every click before it has been handled, tells when to look.
void GameOnXTest::wonBoardStaysLockedAfterTheFocusVisitsAnotherProgram()
{
    const QString won = QStringLiteral("OOO/XX./...");
    QVERIFY(play({1, 4, 2, 5, 3}));
    QVERIFY(closeWinBox());
    QVERIFY(m_x->parkPointer());
    QVERIFY2(showsBoard(won, QStringLiteral("X")), qPrintable(m_lastRead));

    QVERIFY(m_x->launch(QStringLiteral("xmessage"), {QStringLiteral("-title"), otherProgramTitle,
                                                     QStringLiteral("another program")}));
    const quint64 other = m_x->waitForWindow(otherProgramTitle);
    QVERIFY(other);
    QVERIFY(m_x->activate(other));
    QVERIFY(m_x->activate(m_game));

    for (int n : {6, 7, 8, 9})
        QVERIFY(clickCell(n));
    QVERIFY(m_x->parkPointer());
    const QImage released = shot().copy(cellOf(1));
    QVERIFY(m_x->pressButton(m_game, cellOf(1).center()));
    const bool pressedShown = waitUntil([&] { return shot().copy(cellOf(1)) != released; });
    QVERIFY(m_x->releaseButtonElsewhere());
    QVERIFY2(pressedShown, "the press on cell 1 never showed: is a box in the way?");

    QVERIFY(m_x->windowsTitled(winTitle).isEmpty());
    QVERIFY(m_x->parkPointer());
    const QImage window = shot();
    QCOMPARE(boardOf(window), won);
    QCOMPARE(litIndicatorsOf(window), QStringLiteral("X"));

    // Until a new game, which noughts open.
    QVERIFY2(clickUntilBoard(toolButtonOf(newGameButton).center(), emptyBoard, QStringLiteral("O")),
             qPrintable(m_lastRead));
    QVERIFY2(
        clickUntilBoard(cellOf(6).center(), QStringLiteral(".../..O/..."), QStringLiteral("X")),
        qPrintable(m_lastRead));
}

void GameOnXTest::theDoorButtonEndsTheProgram()
{
    QVERIFY2(
        clickUntilBoard(cellOf(5).center(), QStringLiteral(".../.O./..."), QStringLiteral("X")),
        qPrintable(m_lastRead));
    QVERIFY2(m_x->clickUntil(m_game, toolButtonOf(doorButton).center(),
                             [&] { return m_program->state() == QProcess::NotRunning; }),
             "the program did not end");
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
    QVERIFY(m_x->windowsTitled(gameTitle).isEmpty());
}

QTEST_GUILESS_MAIN(GameOnXTest)
#include "tst_gameonx.moc"
