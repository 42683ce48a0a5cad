// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real gridgame on an X server under storms of every kind of input, read back through
// the screen reader's view of it and judged by the game's rules.
#include "designed.h"
#include "xstorm.h"

#include <QRegularExpression>
#include <QTest>

using namespace xstorm;

namespace {

const QString newGame = QStringLiteral("Новая игра");

// Rounds of acts per seed: about 10,000 X events and screen-reader actions over the seeds.
constexpr int rounds = 3;
constexpr int actsPerRound = 150;

// The board as "OX./.../...", then how many win boxes are open and what they say.
struct GameState {
    QString board;
    int boxes = 0;
    QString said;

    static GameState parse(const QString &text)
    {
        const QStringList parts = text.split(QLatin1Char('|'));
        return {parts.value(0), parts.value(1).toInt(), parts.value(2)};
    }
};

QString cellName(int n, QChar holds)
{
    const char *what = holds == QLatin1Char('O')   ? "нолик"
                       : holds == QLatin1Char('X') ? "крестик"
                                                   : "пусто";
    return QStringLiteral("Клетка %1: %2").arg(n).arg(QString::fromUtf8(what));
}

QString readGame(const Tree &tree, QString *error)
{
    QString board(9, QLatin1Char('?'));
    static const QRegularExpression cell(QStringLiteral("^Клетка (\\d): (пусто|нолик|крестик)$"));
    QStringList boxes;
    for (const Node &node : tree.nodes) {
        const QRegularExpressionMatch match = cell.match(node.name);
        if (match.hasMatch()) {
            const int n = match.captured(1).toInt();
            const QString holds = match.captured(2);
            if (n >= 1 && n <= 9)
                board[n - 1] = holds == QStringLiteral("нолик")     ? QLatin1Char('O')
                               : holds == QStringLiteral("крестик") ? QLatin1Char('X')
                                                                    : QLatin1Char('.');
        }
    }
    QString said;
    for (const Node &window : tree.windows()) {
        if (window.name != winTitle)
            continue;
        boxes << window.path;
        for (const Node &node : tree.nodes) {
            if (node.path.startsWith(window.path + QLatin1Char('.'))
                && node.role == QLatin1String("label"))
                said += node.name;
        }
    }
    if (board.contains(QLatin1Char('?'))) {
        *error = QStringLiteral("not every cell was found");
        return {};
    }
    return QStringLiteral("%1|%2|%3").arg(board).arg(boxes.size()).arg(said);
}

QChar winnerOf(const QString &board)
{
    static constexpr int lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                        {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    for (const auto &line : lines) {
        const QChar c = board[line[0]];
        if (c != QLatin1Char('.') && board[line[1]] == c && board[line[2]] == c)
            return c;
    }
    return {};
}

// What any input may do to the game, the rules say: place the next mark on an empty cell,
// announce a line in one box that blocks the board while it is open, and start a new game.
QString judgeGame(const QString &beforeText, const QString &afterText)
{
    const GameState before = GameState::parse(beforeText), after = GameState::parse(afterText);
    const qsizetype noughts = after.board.count(QLatin1Char('O')),
                    crosses = after.board.count(QLatin1Char('X'));
    if (noughts - crosses < 0 || noughts - crosses > 1)
        return QStringLiteral("noughts and crosses did not take turns");
    if (after.boxes > 1)
        return QStringLiteral("%1 win boxes are open at once").arg(after.boxes);
    // A mark only ever goes away with all the others, in a new game; the screen reader may see
    // the new game's first moves along with it.
    bool cleared = false;
    for (int i = 0; i < 9; ++i)
        cleared =
            cleared || (before.board[i] != QLatin1Char('.') && after.board[i] != before.board[i]);
    if (before.boxes == 1 && after.boxes == 1 && after.board != before.board)
        return QStringLiteral("the board changed while the win box was open");
    if (!winnerOf(before.board).isNull() && after.board != before.board && !cleared)
        return QStringLiteral("a mark went onto a board that was won");
    if (after.boxes == 1) {
        const QChar winner = winnerOf(after.board);
        if (winner.isNull())
            return QStringLiteral("a win box is open with no line on the board");
        const QString expected = winner == QLatin1Char('O') ? QStringLiteral("Победили нолики")
                                                            : QStringLiteral("Победили крестики");
        if (after.said != expected)
            return QStringLiteral("the box says \"%1\" for a line of %2").arg(after.said, winner);
        if (before.boxes == 0 && !winnerOf(before.board).isNull())
            return QStringLiteral("a second box announced the same line");
    }
    return {};
}

const Node *findNode(const Tree &tree, const QString &name)
{
    return tree.named(name);
}

bool seen(ScreenReader &reader, const std::function<bool(const GameState &)> &condition,
          int timeout = waitTimeout)
{
    return xstorm::seen<GameState>(reader, readGame, condition, timeout);
}

// Any box closed by a real click on its button; the game window brought back on screen; a new
// game by a real click where the board is over; then a real click on an empty cell must place
// the next mark.
QString probeGame(Input &input, ScreenReader &reader, XSession &session)
{
    // Each click once more if the screen reader saw no effect of it: on a busy machine it may
    // have come before the program took input.
    auto clickSeen = [&](const auto &click,
                         const std::function<bool(const GameState &)> &condition) {
        return actUntil(
            [&] {
                click();
                return true;
            },
            [&] { return seen(reader, condition, 0); });
    };
    if (!clickSeen([&] { clickButtonsOf(input, reader.tree(true), winTitle); },
                   [](const GameState &s) { return s.boxes == 0; }))
        return QStringLiteral("the win box did not close on a click on its button");
    if (!session.restoreAt(gameTitle, QPoint(200, 150)))
        return QStringLiteral("the game window could not be brought back");
    Tree tree = reader.settledTree();
    QString error;
    GameState state = GameState::parse(readGame(tree, &error));
    if (!error.isEmpty())
        return error;
    if (!winnerOf(state.board).isNull() || !state.board.contains(QLatin1Char('.'))) {
        const Node *button = findNode(tree, newGame);
        if (!button)
            return QStringLiteral("no new-game button");
        const QPoint at = button->extents.center();
        if (!clickSeen([&] { input.click(at); },
                       [](const GameState &s) {
                           return !s.board.contains(QLatin1Char('O'))
                                  && !s.board.contains(QLatin1Char('X'));
                       }))
            return QStringLiteral("a click on the new-game button started no new game");
        tree = reader.tree(true);
        state = GameState::parse(readGame(tree, &error));
    }
    const int empty = int(state.board.indexOf(QLatin1Char('.')));
    const Node *cell = findNode(tree, cellName(empty + 1, QLatin1Char('.')));
    if (!cell)
        return QStringLiteral("no empty cell to click");
    const QPoint at = cell->extents.center();
    if (!clickSeen([&] { input.click(at); },
                   [&](const GameState &s) { return s.board[empty] != QLatin1Char('.'); }))
        return QStringLiteral("a click on empty cell %1 placed nothing").arg(empty + 1);
    // A win it made is closed again, so that the storm goes on from a plain board.
    tree = reader.tree(true);
    clickButtonsOf(input, tree, winTitle);
    return {};
}

Program gridgame()
{
    return {QStringLiteral(GRIDGAME),
            QStringLiteral("gridgame"),
            gameTitle,
            readGame,
            judgeGame,
            probeGame};
}

} // namespace

class GameXStormTest : public QObject
{
    Q_OBJECT

private slots:
    void screenReaderActionsBehindTheWinBoxChangeNothing();
    void aCloseByTheScreenReaderJustBeforeTheProbeIsAClose();
    void aScreenReadersWinningPressIsAnsweredAtOnce();
    void stormsOfEveryKindOfInputKeepTheRules_data();
    void stormsOfEveryKindOfInputKeepTheRules();
};

// Noughts win with real clicks on 1, 4, 2, 5, 3; while the box is open, a screen reader presses
// cells 6 to 9 and the new-game button, which must change nothing and open no second box.
void GameXStormTest::screenReaderActionsBehindTheWinBoxChangeNothing()
{
    Storm storm(gridgame());
    QString error;
    QVERIFY2(storm.start(&error), qPrintable(error));
    QList<Act> acts;
    QList<QPoint> cells(10);
    // The cells' places, as the screen reader reports them on a fresh game.
    {
        ScreenReader reader(storm.session(), QStringLiteral("gridgame"));
        QProcess *game = storm.session().launch(QStringLiteral(GRIDGAME));
        QVERIFY(game);
        QVERIFY(waitUntil([&] { return reader.tree(false).named(gameTitle) != nullptr; }));
        const Tree tree = reader.tree(true);
        for (int n = 1; n <= 9; ++n) {
            const Node *cell = tree.named(cellName(n, QLatin1Char('.')));
            QVERIFY(cell);
            cells[n] = cell->extents.center();
        }
        game->terminate();
        QVERIFY(game->waitForFinished(10000));
    }
    for (int n : {1, 4, 2, 5, 3})
        acts << Act{Kind::Click, cells[n], {}, 0, 0, {}, {}, {}};
    // Paths as the tree gives them: the game window first, its cells after the toolbar.
    for (int n : {6, 7, 8, 9})
        acts << Act{Kind::Accessible,       {}, {}, 0, 0, {}, QStringLiteral("0.%1").arg(n),
                    QStringLiteral("Press")};
    acts << Act{Kind::Accessible,       {}, {}, 0, 0, {}, QStringLiteral("0.0.1"),
                QStringLiteral("Press")};
    const storm::Replay replay = storm.play(acts);
    QVERIFY2(replay.mismatch.isEmpty(),
             qPrintable(QStringLiteral("after act %1 (%2): %3\n%4")
                            .arg(replay.failedAt + 1)
                            .arg(replay.failedAt >= 0 ? describe(acts[replay.failedAt]) : QString())
                            .arg(replay.mismatch,
                                 storm.session().diagnostics(QStringLiteral("gamexstorm-box")))));
}

// The screen reader presses «Выход» as the last act of a burst: the program answers the press
// at once and ends a moment later, while the probe looks for its windows. That is a program
// closed as a user closes it, not one that stopped taking input.
void GameXStormTest::aCloseByTheScreenReaderJustBeforeTheProbeIsAClose()
{
    Storm storm(gridgame());
    QString error;
    QVERIFY2(storm.start(&error), qPrintable(error));
    const QList<Act> acts = {
        Act{Kind::Accessible, {}, {}, 0, 0, {}, QStringLiteral("0.0.2"), QStringLiteral("Press")}};
    for (int attempt = 0; attempt < 3; ++attempt) {
        const storm::Replay replay = storm.play(acts);
        QVERIFY2(replay.mismatch.isEmpty(),
                 qPrintable(QStringLiteral("attempt %1: %2\n%3")
                                .arg(attempt + 1)
                                .arg(replay.mismatch, storm.session().diagnostics(
                                                          QStringLiteral("gamexstorm-close")))));
    }
}

// Two games won by a screen reader's presses, noughts then crosses: the winning press opens the
// win box and is answered while the box is open (the storm counts a press left unanswered as a
// failure), as is a press on a cell behind it. Return closes the box, as a user does.
void GameXStormTest::aScreenReadersWinningPressIsAnsweredAtOnce()
{
    Storm storm(gridgame());
    QString error;
    QVERIFY2(storm.start(&error), qPrintable(error));
    auto press = [](const QString &path) {
        return Act{Kind::Accessible, {}, {}, 0, 0, {}, path, QStringLiteral("Press")};
    };
    const Act closeBox{Kind::Keys, {}, {}, 0, 0, {QStringLiteral("Return")}, {}, {}};
    QList<Act> acts;
    // Paths as the tree gives them: the game window first, its cells after the toolbar.
    for (const QList<int> &game : {QList<int>{1, 4, 2, 5, 3}, QList<int>{4, 1, 5, 2, 7, 3}}) {
        acts << press(QStringLiteral("0.0.1"));
        for (int n : game)
            acts << press(QStringLiteral("0.%1").arg(n));
        acts << press(QStringLiteral("0.9")) << closeBox;
    }
    const storm::Replay replay = storm.play(acts);
    QVERIFY2(replay.mismatch.isEmpty(),
             qPrintable(QStringLiteral("after act %1 (%2): %3\n%4")
                            .arg(replay.failedAt + 1)
                            .arg(replay.failedAt >= 0 ? describe(acts[replay.failedAt]) : QString())
                            .arg(replay.mismatch, storm.session().diagnostics(
                                                      QStringLiteral("gamexstorm-answered")))));
}

void GameXStormTest::stormsOfEveryKindOfInputKeepTheRules_data()
{
    storm::addSeedRows();
}

void GameXStormTest::stormsOfEveryKindOfInputKeepTheRules()
{
    QFETCH(quint32, seed);
    Storm storm(gridgame());
    QString error;
    QVERIFY2(storm.start(&error), qPrintable(error));
    const QString failure = run(storm, seed, rounds, actsPerRound);
    qInfo("seed %u: %d X events and screen-reader actions sent", seed, storm.eventsSent());
    QVERIFY2(failure.isEmpty(),
             qPrintable(failure + QLatin1Char('\n')
                        + storm.session().diagnostics(QStringLiteral("gamexstorm-%1").arg(seed))));
}

QTEST_GUILESS_MAIN(GameXStormTest)
#include "tst_gamexstorm.moc"
