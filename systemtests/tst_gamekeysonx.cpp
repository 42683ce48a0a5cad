// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real gridgame on an X server of its own, played at the keyboard by real X keys (XTest) and
// read back through the screen reader's view and from the screen: the digits, the arrows, Ctrl+Z
// and the line drawn through a won game's cells.
#include "designed.h"
#include "xuser.h"

#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace xuser;

namespace {

const QString noughtsTurn = QStringLiteral("Ход ноликов");
const QString crossesTurn = QStringLiteral("Ход крестиков");
const QString emptyBoard = QStringLiteral(".../.../...");

// Cell n sits in row (n - 1) / 3 and column (n - 1) % 3 of this grid.
constexpr int cellLefts[] = {8, 111, 214};
constexpr int cellTops[] = {38, 141, 244};
constexpr QSize cellSize(100, 100);
constexpr QRect newGameButton(80, 2, 80, 25);

QRect cellOf(int n)
{
    return {QPoint(cellLefts[(n - 1) % 3], cellTops[(n - 1) / 3]), cellSize};
}

// Keys written as "1 KP_7 ctrl+z Down": X's names, a modifier joined by '+'.
QList<QStringList> keysOf(const QString &keys)
{
    QList<QStringList> presses;
    for (const QString &token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QStringList press = token.split(QLatin1Char('+'));
        if (press.size() > 1 && press.first() == QLatin1String("ctrl"))
            press.first() = QStringLiteral("Control_L");
        presses << press;
    }
    return presses;
}

// The board as the screen reader hears it, "O.X/.../...", then which indicators are lit ("O", "X").
struct Heard {
    QString board;
    QString lit;
    int focusedCell = 0;
    int boxes = 0;
};

Heard hear(const Tree &tree)
{
    Heard heard;
    heard.board = emptyBoard;
    heard.board.fill(QLatin1Char('?'));
    for (int i : {3, 7})
        heard.board[i] = QLatin1Char('/');
    for (int n = 1; n <= 9; ++n) {
        for (const auto &[holds, mark] :
             {std::pair{"пусто", '.'}, std::pair{"нолик", 'O'}, std::pair{"крестик", 'X'}}) {
            const Node *cell =
                tree.named(QStringLiteral("Клетка %1: %2").arg(n).arg(QString::fromUtf8(holds)));
            if (!cell)
                continue;
            heard.board[(n - 1) + (n - 1) / 3] = QLatin1Char(mark);
            if (cell->has("focused"))
                heard.focusedCell = n;
        }
    }
    const Node *noughts = tree.named(noughtsTurn);
    const Node *crosses = tree.named(crossesTurn);
    if (noughts && noughts->has("enabled"))
        heard.lit += QLatin1Char('O');
    if (crosses && crosses->has("enabled"))
        heard.lit += QLatin1Char('X');
    for (const Node &window : tree.windows())
        heard.boxes += window.name == winTitle;
    return heard;
}

QString describe(const Heard &heard)
{
    return QStringLiteral("%1 lit \"%2\" focus on %3, %4 boxes")
        .arg(heard.board, heard.lit)
        .arg(heard.focusedCell)
        .arg(heard.boxes);
}

// Pixels of the winning line's dark blue in an image of the window.
int linePixels(const QImage &image, QRect within = {})
{
    const QImage picture = image.convertToFormat(QImage::Format_RGB32);
    if (within.isEmpty())
        within = picture.rect();
    int count = 0;
    for (int y = within.top(); y <= within.bottom() && y < picture.height(); ++y) {
        for (int x = within.left(); x <= within.right() && x < picture.width(); ++x) {
            const QColor c = QColor::fromRgb(picture.pixel(x, y));
            count += c.red() < 40 && c.green() < 40 && c.blue() > 90 && c.blue() < 170;
        }
    }
    return count;
}

} // namespace

class GameKeysOnXTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void digitsMarkTheirCellOnTheNumberRowAndAsTheKeypadLies_data();
    void digitsMarkTheirCellOnTheNumberRowAndAsTheKeypadLies();
    void arrowsMoveOverTheBoardAndStopAtItsEdges();
    void ctrlZTakesMovesBackToTheStartButNotAWonGame();
    void theWinningLineShowsWithTheBoxAndAfterItUntilANewGame_data();
    void theWinningLineShowsWithTheBoxAndAfterItUntilANewGame();

private:
    // The game on a screen of that size, at that scale, under a screen reader; false with why.
    bool start(QSize screen = {1280, 1024}, const QString &scale = QStringLiteral("1"));
    // Real key presses, one after the other, handled by the server before it returns.
    void type(const QString &keys);
    // Waits until the screen reader hears what condition asks for; m_lastHeard says what it heard.
    bool heard(const std::function<bool(const Heard &)> &condition);
    bool heardBoard(const QString &board, const QString &lit)
    {
        return heard(
            [&](const Heard &h) { return h.board == board && h.lit == lit && h.boxes == 0; });
    }

    std::unique_ptr<XSession> m_x;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<ScreenReader> m_reader;
    QProcess *m_program = nullptr;
    quint64 m_game = 0;
    QString m_error;
    QString m_lastHeard;
};

bool GameKeysOnXTest::start(QSize screen, const QString &scale)
{
    m_x = std::make_unique<XSession>();
    m_x->setScreenSize(screen);
    m_x->setProgramVariable(QStringLiteral("QT_SCALE_FACTOR"), scale);
    if (!m_x->start() || !m_x->startAccessibility()) {
        m_error = m_x->error();
        return false;
    }
    m_input = std::make_unique<Input>(m_x->display());
    if (!m_input->isOpen()) {
        m_error = QStringLiteral("cannot open %1 for XTest").arg(m_x->display());
        return false;
    }
    m_reader = std::make_unique<ScreenReader>(*m_x, QStringLiteral("gridgame"));
    m_program = m_x->launch(QStringLiteral(GRIDGAME));
    m_game = m_program ? m_x->waitForWindow(gameTitle) : 0;
    if (!m_game || !m_x->activate(m_game) || !m_x->parkPointer()) {
        m_error = QStringLiteral("the game window did not come up");
        return false;
    }
    // The first cell takes the focus as the window comes up.
    if (!heard([](const Heard &h) {
            return h.board == emptyBoard && h.lit == QLatin1String("O") && h.focusedCell == 1;
        })) {
        m_error = QStringLiteral("the fresh game was not heard: ") + m_lastHeard;
        return false;
    }
    return true;
}

void GameKeysOnXTest::cleanup()
{
    if (QTest::currentTestFailed() && m_x)
        qInfo("%s",
              qPrintable(m_x->diagnostics(QString::fromLatin1(QTest::currentTestFunction()))));
    m_reader.reset();
    m_input.reset();
    m_x.reset();
    m_program = nullptr;
    m_game = 0;
}

void GameKeysOnXTest::type(const QString &keys)
{
    for (const QStringList &press : keysOf(keys)) {
        m_input->keys(press);
        m_input->sync();
        // A key held for no time at all may reach the program after the next one's press.
        QTest::qWait(30);
    }
}

bool GameKeysOnXTest::heard(const std::function<bool(const Heard &)> &condition)
{
    return waitUntil([&] {
        const Tree tree = m_reader->tree(false);
        const Heard now = hear(tree);
        m_lastHeard = tree.error.isEmpty() ? describe(now) : tree.error;
        return tree.error.isEmpty() && condition(now);
    });
}

void GameKeysOnXTest::digitsMarkTheirCellOnTheNumberRowAndAsTheKeypadLies_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("lit");

    QTest::newRow("the number row, row by row from the top left") << "1 5 9 3"
                                                                  << "O.X/.X./..O"
                                                                  << "O";
    // With Num Lock on, the keypad gives digits; its 7 is top left.
    QTest::newRow("the keypad as it lies") << "Num_Lock KP_7 KP_5 KP_3 KP_9"
                                           << "O.X/.X./..O"
                                           << "O";
    QTest::newRow("a digit on a marked cell is absorbed") << "5 5 2"
                                                          << ".X./.O./..."
                                                          << "O";
}

// Each digit marks the cell it names, in turn, as a click there would.
void GameKeysOnXTest::digitsMarkTheirCellOnTheNumberRowAndAsTheKeypadLies()
{
    QFETCH(QString, keys);
    QFETCH(QString, board);
    QFETCH(QString, lit);

    QVERIFY2(start(), qPrintable(m_error));
    type(keys);
    QVERIFY2(heardBoard(board, lit), qPrintable(m_lastHeard));
}

// From the first cell: Down, Right go over the board as it lies; at the edges the focus stays;
// Space marks the cell it has reached.
void GameKeysOnXTest::arrowsMoveOverTheBoardAndStopAtItsEdges()
{
    QVERIFY2(start(), qPrintable(m_error));
    const struct {
        const char *key;
        int focused;
    } steps[] = {{"Up", 1},    {"Left", 1},  {"Down", 4}, {"Down", 7}, {"Down", 7}, {"Right", 8},
                 {"Right", 9}, {"Right", 9}, {"Up", 6},   {"Left", 5}, {"Up", 2},   {"Up", 2}};
    for (const auto &step : steps) {
        type(QString::fromLatin1(step.key));
        QVERIFY2(
            heard([&](const Heard &h) { return h.focusedCell == step.focused; }),
            qPrintable(
                QStringLiteral("after %1: %2").arg(QString::fromLatin1(step.key), m_lastHeard)));
    }
    type(QStringLiteral("space Down Down space"));
    QVERIFY2(heardBoard(QStringLiteral(".O./.../.X."), QStringLiteral("O")),
             qPrintable(m_lastHeard));
}

// Ctrl+Z takes the moves back one by one, the turn with them, to an empty board and no further;
// a won game stays as it is.
void GameKeysOnXTest::ctrlZTakesMovesBackToTheStartButNotAWonGame()
{
    QVERIFY2(start(), qPrintable(m_error));
    type(QStringLiteral("5 1 9"));
    QVERIFY2(heardBoard(QStringLiteral("X../.O./..O"), QStringLiteral("X")),
             qPrintable(m_lastHeard));
    type(QStringLiteral("ctrl+z"));
    QVERIFY2(heardBoard(QStringLiteral("X../.O./..."), QStringLiteral("O")),
             qPrintable(m_lastHeard));
    type(QStringLiteral("ctrl+z"));
    QVERIFY2(heardBoard(QStringLiteral(".../.O./..."), QStringLiteral("X")),
             qPrintable(m_lastHeard));
    type(QStringLiteral("ctrl+z ctrl+z ctrl+z"));
    QVERIFY2(heardBoard(emptyBoard, QStringLiteral("O")), qPrintable(m_lastHeard));

    // Noughts win on the top row; the box closes with Return.
    type(QStringLiteral("1 4 2 5 3"));
    QVERIFY2(heard([](const Heard &h) { return h.boxes == 1; }), qPrintable(m_lastHeard));
    const quint64 box = m_x->waitForWindow(winTitle);
    QVERIFY(box);
    QVERIFY(m_x->activate(box));
    type(QStringLiteral("Return"));
    const QString won = QStringLiteral("OOO/XX./...");
    QVERIFY2(heardBoard(won, QStringLiteral("X")), qPrintable(m_lastHeard));
    QVERIFY(m_x->activate(m_game));
    // Tab after Ctrl+Z shows when the program has handled it.
    const int focusedBefore = [&] {
        heard([](const Heard &h) { return h.focusedCell > 0; });
        return hear(m_reader->tree(false)).focusedCell;
    }();
    QVERIFY(focusedBefore > 0 && focusedBefore < 9);
    type(QStringLiteral("ctrl+z ctrl+z Tab"));
    QVERIFY2(heard([&](const Heard &h) { return h.focusedCell == focusedBefore + 1; }),
             qPrintable(m_lastHeard));
    QVERIFY2(heardBoard(won, QStringLiteral("X")), qPrintable(m_lastHeard));
    QCOMPARE(m_program->state(), QProcess::Running);
}

void GameKeysOnXTest::theWinningLineShowsWithTheBoxAndAfterItUntilANewGame_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("scale");

    QTest::newRow("1280x1024") << QSize(1280, 1024) << QStringLiteral("1");
    QTest::newRow("a 1024x768 projector") << QSize(1024, 768) << QStringLiteral("1");
    QTest::newRow("1024x768 at 150 %") << QSize(1024, 768) << QStringLiteral("1.5");
    QTest::newRow("1920x1200 at 200 %") << QSize(1920, 1200) << QStringLiteral("2");
}

// Crosses take the middle column by keys: while the box is open and after it is closed, a dark
// line runs down that column and through no other, and the screen reader hears, on each of its
// three cells, that they won; a new game takes both away.
void GameKeysOnXTest::theWinningLineShowsWithTheBoxAndAfterItUntilANewGame()
{
    QFETCH(QSize, screen);
    QFETCH(QString, scale);

    QVERIFY2(start(screen, scale), qPrintable(m_error));
    const QString name =
        QStringLiteral("game line %1x%2 at %3").arg(screen.width()).arg(screen.height()).arg(scale);
    const double ratio = scale.toDouble();
    auto onScreen = [&](const QRect &designed) {
        return QRectF(QPointF(designed.topLeft()) * ratio, QSizeF(designed.size()) * ratio)
            .toAlignedRect();
    };
    const int wanted = int(200 * ratio * ratio);
    QCOMPARE(linePixels(m_x->grabWindow(m_game)), 0);

    type(QStringLiteral("1 2 3 5 4 8"));
    QVERIFY2(heard([](const Heard &h) { return h.boxes == 1; }), qPrintable(m_lastHeard));
    const quint64 box = m_x->waitForWindow(winTitle);
    QVERIFY(box);
    keepScreen(*m_x, name + QStringLiteral(" with the box"));
    // The box may cover part of the board, but not the whole column.
    QVERIFY(waitUntil([&] { return linePixels(m_x->grabWindow(m_game)) >= wanted; }));

    QVERIFY(m_x->activate(box));
    type(QStringLiteral("Return"));
    QVERIFY2(heardBoard(QStringLiteral("OXO/OX./.X."), QStringLiteral("O")),
             qPrintable(m_lastHeard));
    QVERIFY(m_x->parkPointer());
    keepScreen(*m_x, name + QStringLiteral(" after the box"));
    const QImage window = m_x->grabWindow(m_game);
    for (int n = 1; n <= 9; ++n) {
        const int pixels = linePixels(window, onScreen(cellOf(n)));
        if (n % 3 == 2)
            QVERIFY2(
                pixels >= wanted / 3,
                qPrintable(QStringLiteral("cell %1: %2 pixels of the line").arg(n).arg(pixels)));
        else
            QVERIFY2(
                pixels == 0,
                qPrintable(QStringLiteral("cell %1: %2 pixels of the line").arg(n).arg(pixels)));
    }

    const Tree tree = m_reader->tree(true);
    const char *const holds[] = {"нолик", "крестик", "нолик",   "нолик", "крестик",
                                 "пусто", "пусто",   "крестик", "пусто"};
    for (int n = 1; n <= 9; ++n) {
        const Node *cell =
            tree.named(QStringLiteral("Клетка %1: %2").arg(n).arg(QString::fromUtf8(holds[n - 1])));
        QVERIFY2(cell, qPrintable(QStringLiteral("cell %1").arg(n)));
        QCOMPARE(m_reader->description(cell->path),
                 n % 3 == 2 ? QStringLiteral("Победная линия: клетки 2, 5, 8") : QString());
    }

    // A real click on the new-game button, where it is drawn: the screen reader gives places
    // unscaled.
    QVERIFY(m_x->click(m_game, onScreen(newGameButton).center()));
    QVERIFY2(heardBoard(emptyBoard, QStringLiteral("O")), qPrintable(m_lastHeard));
    QVERIFY(m_x->parkPointer());
    QVERIFY(waitUntil([&] { return linePixels(m_x->grabWindow(m_game)) == 0; }));
    const Tree fresh = m_reader->tree(false);
    const Node *middle = fresh.named(QStringLiteral("Клетка 5: пусто"));
    QVERIFY(middle);
    QCOMPARE(m_reader->description(middle->path), QString());
}

QTEST_GUILESS_MAIN(GameKeysOnXTest)
#include "tst_gamekeysonx.moc"
