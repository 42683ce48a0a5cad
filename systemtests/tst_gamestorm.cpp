// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Long random sequences of cell clicks, digit keys, Ctrl+Z, new games, clicks on the indicators
// and trips of the focus to another program through the game's real window, each event checked
// against a small model of what the window must show.
#include "storm.h"

#include "application.h"
#include "bitbtn.h"
#include "glyphs.h"
#include "unit1.h"

#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <array>
#include <memory>
#include <optional>

using formkit::TBitBtn;

namespace {

constexpr int newGameButton = 11;
constexpr int noughtIndicator = 10;
constexpr int crossIndicator = 13;

const QString winCaption = QStringLiteral("Победа!!!");
const QString noughtsWin = QStringLiteral("Победили нолики");
const QString crossesWin = QStringLiteral("Победили крестики");

// A click on button 1..13 of the window (the cells, then the toolbar, never the door, 12), with
// button 0 the focus going to another program and coming back, or one of the keys below.
struct Event {
    int button;
    std::optional<int> behind = {}; // clicked while a box is open
};

constexpr int focusRoundTrip = 0;
// Keys: Ctrl+Z, and the digits d of the number row (rowDigit + d) and of the keypad (keypadDigit +
// d).
constexpr int takeBack = 14;
constexpr int rowDigit = 20;
constexpr int keypadDigit = 30;

// The cell a digit key names: the keypad's 7 is top left.
int cellOfDigit(int event)
{
    if (event > keypadDigit)
        return (2 - (event - keypadDigit - 1) / 3) * 3 + (event - keypadDigit - 1) % 3 + 1;
    return event - rowDigit;
}

QString describeButton(int button)
{
    if (button <= 9)
        return QStringLiteral("cell %1").arg(button);
    if (button == newGameButton)
        return QStringLiteral("new game");
    return button == noughtIndicator ? QStringLiteral("the noughts' indicator")
                                     : QStringLiteral("the crosses' indicator");
}

QString describe(const Event &event)
{
    if (event.button == focusRoundTrip)
        return QStringLiteral("give the focus to another program and back");
    if (event.button == takeBack)
        return QStringLiteral("press Ctrl+Z");
    if (event.button > keypadDigit)
        return QStringLiteral("press %1 on the keypad").arg(event.button - keypadDigit);
    if (event.button > rowDigit)
        return QStringLiteral("press %1").arg(event.button - rowDigit);
    return QStringLiteral("click ") + describeButton(event.button)
           + (event.behind ? QStringLiteral(", clicking ") + describeButton(*event.behind)
                                 + QStringLiteral(" while a box is open")
                           : QString());
}

// One roll from 0 to 99 picks the group: 0 to 81 a cell, 82 to 89 a new game, 90 to 93 the
// noughts' indicator, 94 to 99 the crosses'. A roll of 91, for example, gives button 10. The upper
// bound of bounded(1, 10) is exclusive, so cells come out as 1 to 9.
int randomButton(QRandomGenerator &random)
{
    const int roll = random.bounded(100);
    if (roll < 82)
        return random.bounded(1, 10);
    if (roll < 90)
        return newGameButton;
    return roll < 94 ? noughtIndicator : crossIndicator;
}

Event randomEvent(QRandomGenerator &random)
{
    const int roll = random.bounded(100);
    if (roll < 4)
        return {focusRoundTrip};
    if (roll < 14)
        return {takeBack};
    if (roll < 24)
        return {(random.bounded(2) ? rowDigit : keypadDigit) + random.bounded(1, 10)};
    Event event{randomButton(random)};
    if (event.button <= 9 && random.bounded(4) == 0)
        event.behind = randomButton(random);
    return event;
}

enum class Glyph { Empty, Nought, Cross };

// What the window must show, and the two unit-level variables behind it.
struct GameState {
    // 0 for a free cell, 1 for a nought, 2 for a cross, and 100 in all nine once a game is won.
    // The defaults here are the state of a new game, which GameModel relies on when it resets.
    std::array<int, 9> codes{};
    std::array<Glyph, 9> glyphs{};
    // 1 when noughts move next, 0 when crosses do.
    int turn = 1;
    bool noughtLit = true;
    bool crossLit = false;

    bool operator==(const GameState &) const = default;
};

QString describe(const GameState &s)
{
    QString cells;
    for (int i = 0; i < 9; ++i) {
        cells += s.glyphs[i] == Glyph::Empty    ? QLatin1Char('?')
                 : s.glyphs[i] == Glyph::Nought ? QLatin1Char('O')
                                                : QLatin1Char('X');
        if (i % 3 == 2 && i < 8)
            cells += QLatin1Char('/');
    }
    QStringList codes;
    for (int code : s.codes)
        codes << QString::number(code);
    return QStringLiteral("glyphs %1, codes %2, turn %3, lit: %4%5")
        .arg(cells, codes.join(QLatin1Char(' ')))
        .arg(s.turn)
        .arg(s.noughtLit ? "noughts " : "", s.crossLit ? "crosses" : "");
}

// The game as its design describes it, written apart from the program's own rules.
struct GameModel {
    GameState state;
    // The marks placed since the game began, each with the state just before it.
    QList<std::pair<int, GameState>> placed;

    static constexpr int lines[8][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 4, 7},
                                        {2, 5, 8}, {3, 6, 9}, {1, 5, 9}, {3, 5, 7}};

    bool holdsLine(int code) const
    {
        for (const auto &line : lines) {
            if (state.codes[line[0] - 1] == code && state.codes[line[1] - 1] == code
                && state.codes[line[2] - 1] == code)
                return true;
        }
        return false;
    }

    // Returns the boxes the click must show.
    QList<storm::Box> click(int button)
    {
        if (button == focusRoundTrip)
            return {}; // only a window of the program's own counts as an activation
        if (button == newGameButton) {
            state = GameState{};
            placed.clear();
            return {};
        }
        if (button == takeBack) {
            // Not once the game is won: every code is 100 then.
            if (!placed.isEmpty() && state.codes[placed.last().first] != 100) {
                const int cell = placed.last().first;
                const GameState before = placed.takeLast().second;
                state.codes[cell] = 0;
                state.glyphs[cell] = Glyph::Empty;
                state.turn = before.turn;
                state.noughtLit = before.noughtLit;
                state.crossLit = before.crossLit;
            }
            return {};
        }
        if (button > rowDigit)
            button = cellOfDigit(button); // a digit is a click on its cell
        if (button > 9)
            return {}; // the indicators do nothing
        const int cell = button - 1;
        if (state.codes[cell] == 0 && state.glyphs[cell] == Glyph::Empty)
            placed.append({cell, state});
        if (state.codes[cell] == 0) {
            const bool nought = state.turn == 1;
            state.turn = nought ? 0 : 1;
            state.noughtLit = !nought;
            state.crossLit = nought;
            if (state.glyphs[cell] == Glyph::Empty) {
                state.codes[cell] = nought ? 1 : 2;
                state.glyphs[cell] = nought ? Glyph::Nought : Glyph::Cross;
            }
        }
        QString text;
        if (holdsLine(1))
            text = noughtsWin;
        else if (holdsLine(2))
            text = crossesWin;
        if (text.isEmpty())
            return {};
        state.codes.fill(100);
        return {{winCaption, text, true}};
    }
};

TBitBtn *buttonOf(TForm1 &form, int button)
{
    TBitBtn *const buttons[] = {form.BitBtn1, form.BitBtn2,  form.BitBtn3,  form.BitBtn4,
                                form.BitBtn5, form.BitBtn6,  form.BitBtn7,  form.BitBtn8,
                                form.BitBtn9, form.BitBtn10, form.BitBtn11, form.BitBtn12,
                                form.BitBtn13};
    return buttons[button - 1];
}

// A left click as the window system delivers it, so modality applies.
void systemClick(QWidget *widget)
{
    QWindow *window = widget->window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

GameState shownState(TForm1 &form, QStringList &oddities)
{
    GameState s;
    for (int n = 1; n <= 9; ++n) {
        s.codes[n - 1] = Board[n - 1];
        switch (buttonOf(form, n)->kind()) {
        case formkit::bkHelp: s.glyphs[n - 1] = Glyph::Empty; break;
        case formkit::bkRetry: s.glyphs[n - 1] = Glyph::Nought; break;
        case formkit::bkAbort: s.glyphs[n - 1] = Glyph::Cross; break;
        default:
            oddities << QStringLiteral("cell %1 shows a glyph of kind %2")
                            .arg(n)
                            .arg(buttonOf(form, n)->kind());
        }
    }
    s.turn = Turn;
    s.noughtLit = form.BitBtn10->isEnabled();
    s.crossLit = form.BitBtn13->isEnabled();
    for (int button = 1; button <= 13; ++button) {
        if (!buttonOf(form, button)->text().isEmpty())
            oddities << QStringLiteral("button %1 shows the caption \"%2\"")
                            .arg(button)
                            .arg(buttonOf(form, button)->text());
        const bool cellOrTool = button <= 9 || button == newGameButton || button == 12;
        if (cellOrTool && !buttonOf(form, button)->isEnabled())
            oddities << QStringLiteral("button %1 is greyed").arg(button);
    }
    const formkit::TBitBtnKind toolKinds[] = {formkit::bkRetry, formkit::bkYes, formkit::bkClose,
                                              formkit::bkAbort};
    for (int button = 10; button <= 13; ++button) {
        if (buttonOf(form, button)->kind() != toolKinds[button - 10])
            oddities << QStringLiteral("toolbar button %1 changed its glyph").arg(button);
    }
    if (!form.isVisible())
        oddities << QStringLiteral("the window is no longer shown");
    return s;
}

// Plays events on a fresh window; returns what first differed from the model, or nothing.
storm::Replay play(const QList<Event> &events)
{
    // As when the program starts: the unit-level state outlives each window.
    Board = {};
    Turn = 1;
    TForm1 form;
    Form1 = &form;
    const auto forget = qScopeGuard([] { Form1 = nullptr; });
    form.show();
    if (!QTest::qWaitForWindowActive(&form))
        return {QStringLiteral("the game window never became active"), 0};
    GameModel model;
    storm::BoxCloser closer;

    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event &event = events[i];
        const QList<storm::Box> expected = model.click(event.button);
        std::function<void()> behind;
        if (event.behind)
            behind = [&] { systemClick(buttonOf(form, *event.behind)); };
        const QList<storm::Box> seen = closer.during(
            [&] {
                if (event.button == takeBack)
                    return QTest::keyClick(form.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
                if (event.button > keypadDigit)
                    return QTest::keyClick(form.windowHandle(),
                                           Qt::Key(Qt::Key_0 + event.button - keypadDigit),
                                           Qt::KeypadModifier);
                if (event.button > rowDigit)
                    return QTest::keyClick(form.windowHandle(),
                                           Qt::Key(Qt::Key_0 + event.button - rowDigit));
                if (event.button != focusRoundTrip)
                    return systemClick(buttonOf(form, event.button));
                using Delivery = QWindowSystemInterface::SynchronousDelivery;
                QWindowSystemInterface::handleWindowActivated<Delivery>(nullptr);
                QWindowSystemInterface::handleWindowActivated<Delivery>(form.windowHandle());
            },
            behind);
        QCoreApplication::processEvents();

        QStringList differences;
        if (seen != expected)
            differences << QStringLiteral("boxes: expected %1, shown %2")
                               .arg(storm::describe(expected), storm::describe(seen));
        const GameState shown = shownState(form, differences);
        if (shown != model.state)
            differences << QStringLiteral("expected %1\n    shown %2")
                               .arg(describe(model.state), describe(shown));
        if (!differences.isEmpty())
            return {differences.join(QLatin1Char('\n')), i};
    }
    return {};
}

} // namespace

class GameStormTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowShowsWhatTheModelExpectsAfterEveryClick_data();
    void windowShowsWhatTheModelExpectsAfterEveryClick();
};

void GameStormTest::initTestCase()
{
    // Called once, before the data rows: installed a second time, the handler would have itself as
    // the previous one.
    storm::quietOffscreenNotices();
    formkit::initApplication(formkit::gridgameIcon());
}

void GameStormTest::windowShowsWhatTheModelExpectsAfterEveryClick_data()
{
    storm::addSeedRows();
}

// Each seed plays rounds on fresh windows: many games each, won, drawn and abandoned.
void GameStormTest::windowShowsWhatTheModelExpectsAfterEveryClick()
{
    QFETCH(quint32, seed);
    constexpr int rounds = 8, eventsPerRound = 300;
    const QString failure =
        storm::run<Event>(seed, rounds, eventsPerRound, randomEvent, play, [](const Event &event) {
            return event.behind ? QList<Event>{{event.button}} : QList<Event>{};
        });
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));
}

QTEST_MAIN(GameStormTest)
#include "tst_gamestorm.moc"
