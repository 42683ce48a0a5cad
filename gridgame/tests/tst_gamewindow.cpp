// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window as the players meet it, driven through the platform's input.
#include "bitbtn.h"
#include "boardtext.h"
#include "boxcloser.h"
#include "unit1.h"
#include "winningline.h"

#include <QAccessible>
#include <QMap>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

using formkit::TBitBtn;

namespace {

// Entries as BoxCloser lists them in `shown`. Tests compare the whole list, so a missing box, a
// second box or a box for the wrong side all fail.
const QString noughtsBox = QStringLiteral("Победили нолики / Победа!!!");
const QString crossesBox = QStringLiteral("Победили крестики / Победа!!!");

// Kinds of the nine cells: '?' bkHelp, 'O' bkRetry, 'X' bkAbort.
QString kindsOf(const TForm1 &form)
{
    // Index 0 holds BitBtn1, so cell n is read at n - 1.
    TBitBtn *const cells[] = {form.BitBtn1, form.BitBtn2, form.BitBtn3, form.BitBtn4, form.BitBtn5,
                              form.BitBtn6, form.BitBtn7, form.BitBtn8, form.BitBtn9};
    // boardText must ask for n from 1 to 9 only. A kind outside the three known ones becomes '!',
    // which matches no expected string, so a wrong picture fails the comparison instead of passing
    // for an empty cell.
    return boardText([&](int n) {
        switch (cells[n - 1]->kind()) {
        case formkit::bkHelp: return '?';
        case formkit::bkRetry: return 'O';
        case formkit::bkAbort: return 'X';
        default: return '!';
        }
    });
}

// The order is part of the contract: BitBtn n sits at index n - 1. cell() indexes by it, and the
// layout caption test lists its expected texts in the same order.
QList<TBitBtn *> buttonsOf(const TForm1 &form)
{
    return {form.BitBtn1,  form.BitBtn2,  form.BitBtn3, form.BitBtn4, form.BitBtn5,
            form.BitBtn6,  form.BitBtn7,  form.BitBtn8, form.BitBtn9, form.BitBtn10,
            form.BitBtn11, form.BitBtn12, form.BitBtn13};
}

// Everything a player could see or the rules hold, on one line.
QString stateOf(const TForm1 &form)
{
    return QStringLiteral("%1 | %2 | turn %3 | lit %4%5")
        .arg(codesOf(Board), kindsOf(form))
        .arg(Turn)
        .arg(form.BitBtn10->isEnabled() ? QStringLiteral("O") : QString(),
             form.BitBtn13->isEnabled() ? QStringLiteral("X") : QString());
}

// Counts from 1 in reading order, so n = 4 is the first cell of the second row. Zero is out of
// range, because it would ask the list for index -1.
TBitBtn *cell(const TForm1 &form, int n)
{
    return buttonsOf(form).at(n - 1);
}

// Clicks cells in the order written: "5 1" marks 5 for the side to move, then 1 for the other. A
// sequence that wins opens a box while the clicks are still being sent, so the caller must have a
// BoxCloser alive before calling. Tokens must be numbers, since toInt() gives 0 for anything else;
// "N" in the Ctrl+Z rows is therefore handled by that test itself.
void clickCells(const TForm1 &form, const QString &cells)
{
    for (const QString &n : cells.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        QTest::mouseClick(cell(form, n.toInt()), Qt::LeftButton);
}

} // namespace

// Plays the real form with synthetic mouse, key and window-system events, then mostly compares the
// one line from stateOf(). Qt Test runs the slots in declaration order, takes rows from the
// matching _data slot, and calls init() and cleanup() around each row, so no row inherits a window
// or a position from the one before.
class GameWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theWindowIsAFixedSkyBlueFormWithItsCaptionOnly();
    void everyControlSitsWhereTheLayoutPutsIt_data();
    void everyControlSitsWhereTheLayoutPutsIt();
    void theLayoutsCaptionsAreClearedWhenTheWindowFirstShows();
    void atStartNineQuestionMarksWaitAndNoughtsAreToMove();
    void tabRunsThroughTheCellsThenTheToolbar();
    void clicksOnTheCellsPlayAWholeGame_data();
    void clicksOnTheCellsPlayAWholeGame();
    void theIndicatorsDoNothingWhenClicked_data();
    void theIndicatorsDoNothingWhenClicked();
    void enterPressesTheFocusedButtonElseTheNewGameButton_data();
    void enterPressesTheFocusedButtonElseTheNewGameButton();
    void aWonBoardStaysLockedAfterTheBoxAndAfterLeavingTheProgram_data();
    void aWonBoardStaysLockedAfterTheBoxAndAfterLeavingTheProgram();
    void screenReadersHearWhatEachCellHoldsAndWhoseTurnItIs();
    void aDigitClicksItsCellOnTheNumberRowAndTheKeypad_data();
    void aDigitClicksItsCellOnTheNumberRowAndTheKeypad();
    void theArrowsMoveTheFocusOverTheBoardAndStopAtItsEdges_data();
    void theArrowsMoveTheFocusOverTheBoardAndStopAtItsEdges();
    void ctrlZTakesMarksBackToTheStartButNotAfterAWin_data();
    void ctrlZTakesMarksBackToTheStartButNotAfterAWin();
    void theWinningLineIsDrawnWhileTheBoxShowsAndUntilANewGame_data();
    void theWinningLineIsDrawnWhileTheBoxShowsAndUntilANewGame();
    // Last: each row runs the application's event loop until the window closes.
    void theDoorButtonAndTheCloseKeyEndTheProgram_data();
    void theDoorButtonAndTheCloseKeyEndTheProgram();

private:
    // Owns the window. The global Form1 merely points at the same object between init() and
    // cleanup().
    std::unique_ptr<TForm1> form;
};

void GameWindow::init()
{
    // As when the program starts; the unit-level state outlives each test's window.
    Board = {};
    // 1 means noughts are to move and 0 crosses. A row that stopped after an odd number of marks
    // leaves 0 behind.
    Turn = 1;
    form = std::make_unique<TForm1>();
    // Set before show(), so that anything reached through the global while the window is shown and
    // activated finds this window and not a null pointer.
    Form1 = form.get();
    form->show();
    // Activation arrives through the event loop, and focus and key tests depend on it. If the wait
    // fails here in init(), Qt Test skips the test function for that row.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void GameWindow::cleanup()
{
    // Cleared before the window is destroyed, so the global does not point at a dead form even for
    // a moment.
    Form1 = nullptr;
    form.reset();
}

void GameWindow::theWindowIsAFixedSkyBlueFormWithItsCaptionOnly()
{
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Крестики/Нолики"));
    // The position is that of the outer frame, while the sizes below are those of the area inside
    // it.
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(316, 218));
    QCOMPARE(form->size(), QSize(321, 347));
    // Minimum and maximum equal to the size are what stop the window from being resized.
    QCOMPARE(form->minimumSize(), QSize(321, 347));
    QCOMPARE(form->maximumSize(), QSize(321, 347));
    // A title without a system menu or any of the three title-bar buttons. Ending the program is
    // left to the door button and the system's close key, which the last test covers.
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(166, 202, 240));
}

void GameWindow::everyControlSitsWhereTheLayoutPutsIt_data()
{
    // The row's tag is the control's object name, and `place` is relative to the parent named
    // here, not to the window.
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");

    QTest::newRow("ToolBar1") << "Form1" << QRect(0, 0, 321, 29);
    // Cells are 100 wide with gaps of 3: the first ends at 108 and the next starts at 111. For n =
    // 6, (6 - 1) % 3 = 2 picks left 214 and (6 - 1) / 3 = 1 picks top 141.
    const int lefts[] = {8, 111, 214};
    const int tops[] = {38, 141, 244};
    for (int n = 1; n <= 9; ++n) {
        QTest::addRow("BitBtn%d", n)
            << "Form1" << QRect(lefts[(n - 1) % 3], tops[(n - 1) / 3], 100, 100);
    }
    // Four buttons of 80 take 320 of the toolbar's 321, and 2 + 25 stays within its height of 29.
    QTest::newRow("BitBtn10") << "ToolBar1" << QRect(0, 2, 80, 25);
    QTest::newRow("BitBtn11") << "ToolBar1" << QRect(80, 2, 80, 25);
    QTest::newRow("BitBtn12") << "ToolBar1" << QRect(160, 2, 80, 25);
    QTest::newRow("BitBtn13") << "ToolBar1" << QRect(240, 2, 80, 25);
}

void GameWindow::everyControlSitsWhereTheLayoutPutsIt()
{
    QFETCH(QString, parent);
    QFETCH(QRect, place);

    // A control whose name differs from the tag gives null here and fails on the next line, before
    // it is used.
    auto *control = form->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    // Geometry alone would not tell a button in the toolbar from one placed at the same numbers
    // directly on the form.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), place);
    QVERIFY(control->isVisible());
}

void GameWindow::theLayoutsCaptionsAreClearedWhenTheWindowFirstShows()
{
    // A second window never shown keeps the captions its layout gave it.
    TForm1 unshown;
    // Texts in buttonsOf() order: nine cells, then the noughts' indicator, new game, close and the
    // crosses' indicator.
    QStringList layout;
    for (TBitBtn *button : buttonsOf(unshown))
        layout << button->text();
    QStringList expected(9, QStringLiteral("&"));
    expected << TBitBtn::defaultCaption(formkit::bkRetry) << QStringLiteral("New")
             << TBitBtn::defaultCaption(formkit::bkClose)
             << TBitBtn::defaultCaption(formkit::bkAbort);
    QCOMPARE(layout, expected);

    // This window was shown by init(), so its captions must be gone already.
    for (TBitBtn *button : buttonsOf(*form))
        QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
}

void GameWindow::atStartNineQuestionMarksWaitAndNoughtsAreToMove()
{
    QCOMPARE(stateOf(*form), QStringLiteral("... ... ... | ??? ??? ??? | turn 1 | lit O"));
    QCOMPARE(form->BitBtn10->kind(), formkit::bkRetry);
    QCOMPARE(form->BitBtn11->kind(), formkit::bkYes);
    QCOMPARE(form->BitBtn12->kind(), formkit::bkClose);
    QCOMPARE(form->BitBtn13->kind(), formkit::bkAbort);
    // Being the default button is what lets Enter start a new game when no other button has the
    // focus.
    QVERIFY(form->BitBtn11->isDefault());
    for (TBitBtn *button : buttonsOf(*form)) {
        QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
        QCOMPARE(button->iconSize(), QSize(18, 18));
        // With the texts empty, the picture is all that a sighted player has to tell the buttons
        // apart.
        QVERIFY(!button->icon().isNull());
    }
}

void GameWindow::tabRunsThroughTheCellsThenTheToolbar()
{
    // The focus chain is a ring through all the window's widgets, so the walk ends when it is back
    // at its start. It also passes the form and the toolbar, which the cast filters out.
    QWidget *chain = form->BitBtn1;
    QStringList order;
    do {
        if (dynamic_cast<TBitBtn *>(chain))
            order << chain->objectName();
        chain = chain->nextInFocusChain();
    } while (chain != form->BitBtn1);
    QStringList expected;
    // All thirteen are expected here, since a disabled button keeps its place in the ring even
    // though Tab skips it.
    for (int n = 1; n <= 13; ++n)
        expected << QStringLiteral("BitBtn%1").arg(n);
    QCOMPARE(order, expected);

    // Through the keys, the greyed cross indicator is passed over.
    QCOMPARE(QApplication::focusWidget(), form->BitBtn1);
    QStringList focused;
    // Twelve presses from BitBtn1 reach BitBtn2 to BitBtn12 in eleven steps and wrap to BitBtn1
    // with the twelfth.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        focused << QApplication::focusWidget()->objectName();
    }
    // mid(1, 11) drops BitBtn1, where the focus already is, and BitBtn13, which is disabled while
    // noughts are to move.
    expected = expected.mid(1, 11);
    expected << QStringLiteral("BitBtn1");
    QCOMPARE(focused, expected);
}

void GameWindow::clicksOnTheCellsPlayAWholeGame_data()
{
    // Cell numbers in the order they are clicked, as clickCells() takes them.
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("marks alternate from noughts")
        << "5 1 9"
        << "x.. .o. ..o | X?? ?O? ??O | turn 0 | lit X" << QStringList();
    // The second click on 5 must not pass the turn either: 1 still gets the cross. Two marks in
    // four clicks leave noughts to move.
    QTest::newRow("a click on a marked cell is absorbed")
        << "5 5 1 1"
        << "x.. .o. ... | X?? ?O? ??? | turn 1 | lit O" << QStringList();
    // Noughts take 1, 2 and 3. A win turns all nine codes to '#', empty cells included, while the
    // pictures stay; the turn still passes, hence turn 0.
    QTest::newRow("noughts win and the board locks")
        << "1 4 2 5 3"
        << "### ### ### | OOO XX? ??? | turn 0 | lit X" << QStringList{noughtsBox};
    QTest::newRow("crosses win and the board locks")
        << "1 4 2 5 9 6"
        << "### ### ### | OO? XXX ??O | turn 1 | lit O" << QStringList{crossesBox};
    // 6 and 7 are empty to the eye but their codes are locked, so the three late clicks change
    // nothing and the list still holds a single box.
    QTest::newRow("clicks on a won board place nothing and show nothing")
        << "1 4 2 5 3 6 7 1"
        << "### ### ### | OOO XX? ??? | turn 0 | lit X" << QStringList{noughtsBox};
    // Nine marks, five of them noughts, so the turn ends at 0. The codes stay as marks and are not
    // turned to '#', because only a win locks the board.
    QTest::newRow("a full board without a line shows nothing")
        << "1 2 3 5 4 6 8 7 9"
        << "oxo oxx xoo | OXO OXX XOO | turn 0 | lit X" << QStringList();
}

void GameWindow::clicksOnTheCellsPlayAWholeGame()
{
    QFETCH(QString, cells);

    // Has to exist before the first click, since a winning click opens its box during
    // clickCells().
    BoxCloser closer;
    clickCells(*form, cells);

    QTEST(stateOf(*form), "state");
    QTEST(closer.shown, "boxes");
    for (TBitBtn *button : buttonsOf(*form))
        QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));

    // A new game then empties the board for noughts, whoever moved last.
    QTest::mouseClick(form->BitBtn11, Qt::LeftButton);
    QCOMPARE(stateOf(*form), QStringLiteral("... ... ... | ??? ??? ??? | turn 1 | lit O"));
    for (TBitBtn *button : buttonsOf(*form))
        QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
    // One more mark shows that a new game really unlocks a won board and gives noughts the first
    // move, beyond merely looking empty.
    clickCells(*form, QStringLiteral("7"));
    QCOMPARE(stateOf(*form), QStringLiteral("... ... o.. | ??? ??? O?? | turn 0 | lit X"));
}

void GameWindow::theIndicatorsDoNothingWhenClicked_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("indicator");

    // The cells are chosen so that the indicator under test is lit: two marks give the turn back
    // to noughts, one gives it to crosses.
    QTest::newRow("the nought indicator") << "1 2"
                                          << "BitBtn10";
    QTest::newRow("the cross indicator") << "1"
                                         << "BitBtn13";
}

void GameWindow::theIndicatorsDoNothingWhenClicked()
{
    QFETCH(QString, cells);
    QFETCH(QString, indicator);

    clickCells(*form, cells);
    const QString before = stateOf(*form);
    auto *button = form->findChild<TBitBtn *>(indicator);
    // A disabled button ignores clicks anyway, so without this check the test could pass without
    // proving anything.
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(stateOf(*form), before);
    // The click must not close the window either.
    QVERIFY(form->isVisible());
}

void GameWindow::enterPressesTheFocusedButtonElseTheNewGameButton_data()
{
    QTest::addColumn<QString>("focus"); // empty: no control has the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("state");

    // Each row starts from a nought on 1 and a cross on 2.
    const QString newGame = QStringLiteral("... ... ... | ??? ??? ??? | turn 1 | lit O");
    const QString unchanged = QStringLiteral("ox. ... ... | OX? ??? ??? | turn 1 | lit O");
    QTest::newRow("Return with no control focused starts a new game")
        << "" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << newGame;
    // Qt gives the keypad's Enter a key code of its own, separate from Return, so it needs its own
    // row.
    QTest::newRow("keypad Enter with no control focused starts a new game")
        << "" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << newGame;
    // The toolbar can hold the focus but is not a button, so the key has to go on to the default
    // button.
    QTest::newRow("Return on the toolbar itself starts a new game")
        << "ToolBar1" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << newGame;
    // Two marks are down, so the cell gets a nought. An empty board here would mean that the
    // default button had taken the key.
    QTest::newRow("Return on a focused cell clicks that cell")
        << "BitBtn5" << int(Qt::Key_Return) << Qt::KeyboardModifiers()
        << "ox. .o. ... | OX? ?O? ??? | turn 0 | lit X";
    // The cell does nothing with the press, yet must still consume it; otherwise the key would
    // reach the default button and wipe the board.
    QTest::newRow("Return on a focused marked cell is absorbed there")
        << "BitBtn1" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << unchanged;
    QTest::newRow("Return on the focused lit indicator does nothing")
        << "BitBtn10" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << unchanged;
    QTest::newRow("Return on the focused new-game button starts a new game")
        << "BitBtn11" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << newGame;
    QTest::newRow("Ctrl+Return with no control focused does nothing")
        << "" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << unchanged;
}

void GameWindow::enterPressesTheFocusedButtonElseTheNewGameButton()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    clickCells(*form, QStringLiteral("1 2"));
    if (focus.isEmpty()) {
        // The window itself stays active, so keys still arrive but find no focused control.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        QCOMPARE(QApplication::focusWidget(), nullptr);
    } else {
        auto *target = form->findChild<QWidget *>(focus);
        target->setFocus();
        // setFocus() does nothing visible on a widget that refuses focus, so the starting point is
        // confirmed before the key is sent.
        QCOMPARE(QApplication::focusWidget(), target);
    }

    // Sent to the window and not to a widget, so that Qt routes the key by focus and default
    // button as it does for a real one.
    QTest::keyClick(form->windowHandle(), Qt::Key(key), modifiers);

    QTEST(stateOf(*form), "state");
    QVERIFY(form->isVisible());
}

void GameWindow::aWonBoardStaysLockedAfterTheBoxAndAfterLeavingTheProgram_data()
{
    QTest::addColumn<bool>("leaveAndReturn");

    QTest::newRow("after the win box closes") << false;
    QTest::newRow("after switching to another program and back") << true;
}

void GameWindow::aWonBoardStaysLockedAfterTheBoxAndAfterLeavingTheProgram()
{
    QFETCH(bool, leaveAndReturn);

    // FormActivate would clear this and flip the indicators back to noughts.
    form->BitBtn11->setText(QStringLiteral("probe"));

    BoxCloser closer;
    clickCells(*form, QStringLiteral("1 4 2 5 3"));
    QCOMPARE(closer.shown, QStringList{noughtsBox});
    // The box must really have taken the focus. Only then does closing it activate the form again,
    // which is the moment this test is about.
    QCOMPARE(closer.hadFocus, QList<bool>{true});
    // The focus may not come back by itself once the box is gone, so the window is activated here
    // if needed.
    if (QGuiApplication::focusWindow() != form->windowHandle())
        form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    if (leaveAndReturn) {
        // A null window means that no window of this program is active, as when the player
        // switches away. Synchronous delivery handles the event before the call returns, so the
        // focus can be checked at once.
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            nullptr);
        QCOMPARE(QGuiApplication::focusWindow(), nullptr);
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            form->windowHandle());
        QCOMPARE(QGuiApplication::focusWindow(), form->windowHandle());
    }

    // Noughts on 1, 2 and 3, crosses on 4 and 5, and all codes locked. Reactivation must leave
    // every part of this line as it is.
    const QString won = QStringLiteral("### ### ### | OOO XX? ??? | turn 0 | lit X");
    QCOMPARE(stateOf(*form), won);
    QCOMPARE(form->BitBtn11->text(), QStringLiteral("probe"));

    // With the codes reset, these would pass the turn and then place a cross on 6.
    clickCells(*form, QStringLiteral("1 6 7"));
    QCOMPARE(stateOf(*form), won);
    QCOMPARE(closer.shown, QStringList{noughtsBox});
}

void GameWindow::screenReadersHearWhatEachCellHoldsAndWhoseTurnItIs()
{
    // Asks the accessibility interface, as a screen reader would. A widget without one yields an
    // empty string, so the comparison fails with a readable message.
    auto spoken = [](QWidget *w) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        return face ? face->text(QAccessible::Name) : QString();
    };
    auto unavailable = [](QWidget *w) {
        return QAccessible::queryAccessibleInterface(w)->state().disabled;
    };
    QCOMPARE(spoken(form->BitBtn5), QStringLiteral("Клетка 5: пусто"));
    QCOMPARE(spoken(form->BitBtn10), QStringLiteral("Ход ноликов"));
    QCOMPARE(spoken(form->BitBtn11), QStringLiteral("Новая игра"));
    QCOMPARE(spoken(form->BitBtn12), QStringLiteral("Выход"));
    QCOMPARE(spoken(form->BitBtn13), QStringLiteral("Ход крестиков"));
    // The turn is spoken through the indicators' state: their names stay the same, and the side
    // not to move is reported as disabled.
    QVERIFY(!unavailable(form->BitBtn10));
    QVERIFY(unavailable(form->BitBtn13));

    clickCells(*form, QStringLiteral("5 1"));
    QCOMPARE(spoken(form->BitBtn5), QStringLiteral("Клетка 5: нолик"));
    QCOMPARE(spoken(form->BitBtn1), QStringLiteral("Клетка 1: крестик"));
    QCOMPARE(spoken(form->BitBtn9), QStringLiteral("Клетка 9: пусто"));
    QVERIFY(!unavailable(form->BitBtn10));
    // A third mark passes the turn to crosses, so the two indicators must swap.
    clickCells(*form, QStringLiteral("9"));
    QVERIFY(unavailable(form->BitBtn10));
    QVERIFY(!unavailable(form->BitBtn13));

    form->BitBtn11->click();
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(spoken(cell(*form, n)), QStringLiteral("Клетка %1: пусто").arg(n));
    // Nothing a sighted player sees changes: the buttons still carry no text.
    for (TBitBtn *b : buttonsOf(*form))
        QVERIFY(b->text().isEmpty());
}

namespace {

// Keys written as "1 kp7 !5 ^z Left": a digit on the number row, one on the keypad, one with
// Shift, Ctrl with a letter, or a key by its name.
void typeKeys(QWindow *window, const QString &keys)
{
    // Looked up before the other forms, so a key's name is not taken for a number.
    static const QMap<QString, Qt::Key> named{{"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},
                                              {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},
                                              {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return},
                                              {"Tab", Qt::Key_Tab}};
    // Examples: "kp7" sends Key_7 with the keypad modifier, "!5" sends Key_5 with Shift, and "^z"
    // sends Key_A + 25, which is Key_Z, with Ctrl. An unknown token falls to the last branch,
    // where toInt() gives 0 and the key sent is 0.
    for (const QString &token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (named.contains(token))
            QTest::keyClick(window, named.value(token));
        else if (token.startsWith(QLatin1String("kp")))
            QTest::keyClick(window, Qt::Key(Qt::Key_0 + token.mid(2).toInt()), Qt::KeypadModifier);
        else if (token.startsWith(QLatin1Char('^')))
            QTest::keyClick(window, Qt::Key(Qt::Key_A + (token.at(1).toLatin1() - 'a')),
                            Qt::ControlModifier);
        else if (token.startsWith(QLatin1Char('!')))
            QTest::keyClick(window, Qt::Key(Qt::Key_0 + token.mid(1).toInt()), Qt::ShiftModifier);
        else
            QTest::keyClick(window, Qt::Key(Qt::Key_0 + token.toInt()));
    }
}

} // namespace

void GameWindow::aDigitClicksItsCellOnTheNumberRowAndTheKeypad_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("the number row in reading order")
        << "BitBtn1"
        << "1 5 9"
        << "o.. .x. ..o | O?? ?X? ??O | turn 0 | lit X" << QStringList();
    // The keypad has 7 at the top and the board has 1 there, so kp7 is cell 1, kp5 is cell 5 and
    // kp3 is cell 9.
    QTest::newRow("the keypad as it lies, 7 top left")
        << "BitBtn1"
        << "kp7 kp5 kp3"
        << "o.. .x. ..o | O?? ?X? ??O | turn 0 | lit X" << QStringList();
    // kp1 is cell 7 and kp2 is cell 8. Taken as plain digits they would mark the top row.
    QTest::newRow("the keypad's bottom row is the board's")
        << "BitBtn1"
        << "kp1 kp2"
        << "... ... ox. | ??? ??? OX? | turn 1 | lit O" << QStringList();
    // Cell 5 has the same number on both layouts, so all three keys hit it and only the first one
    // counts.
    QTest::newRow("a digit on a marked cell is absorbed as a click is")
        << "BitBtn1"
        << "5 5 kp5"
        << "... .o. ... | ??? ?O? ??? | turn 0 | lit X" << QStringList();
    QTest::newRow("digits win a game and the board locks")
        << "BitBtn1"
        << "1 4 2 5 3 6 7"
        << "### ### ### | OOO XX? ??? | turn 0 | lit X" << QStringList{noughtsBox};
    // The keys fall on cells 2, 1, 3, 4, 9 and 7 in turn. Crosses get 1, 4 and 7, the left column.
    QTest::newRow("the keypad wins the crosses a game")
        << "BitBtn1"
        << "kp8 kp7 kp9 kp4 kp3 kp1"
        << "### ### ### | XOO X?? X?O | turn 1 | lit O" << QStringList{crossesBox};
    // The digits act for the whole window, wherever the focus is; the focused new-game button must
    // not swallow them.
    QTest::newRow("digits reach the board from the toolbar")
        << "BitBtn11"
        << "2 8"
        << ".o. ... .x. | ?O? ??? ?X? | turn 1 | lit O" << QStringList();
    QTest::newRow("and with no control focused")
        << ""
        << "3"
        << "..o ... ... | ??O ??? ??? | turn 0 | lit X" << QStringList();
    QTest::newRow("0 places nothing")
        << "BitBtn1"
        << "0 kp0"
        << "... ... ... | ??? ??? ??? | turn 1 | lit O" << QStringList();
    QTest::newRow("Shift with a digit, as some layouts give it, is that digit")
        << "BitBtn1"
        << "!5"
        << "... .o. ... | ??? ?O? ??? | turn 0 | lit X" << QStringList();
}

// A digit is a click on its cell: the rules decide what it does.
void GameWindow::aDigitClicksItsCellOnTheNumberRowAndTheKeypad()
{
    QFETCH(QString, focus);
    QFETCH(QString, keys);

    if (focus.isEmpty()) {
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
    } else {
        // The focus only sets where typing starts; the keys below go to the window.
        form->findChild<QWidget *>(focus)->setFocus();
    }
    BoxCloser closer;
    typeKeys(form->windowHandle(), keys);

    QTEST(stateOf(*form), "state");
    QTEST(closer.shown, "boxes");
    for (TBitBtn *button : buttonsOf(*form))
        QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
}

void GameWindow::theArrowsMoveTheFocusOverTheBoardAndStopAtItsEdges_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focused"); // after each key
    QTest::addColumn<QString>("state");

    const QString fresh = QStringLiteral("... ... ... | ??? ??? ??? | turn 1 | lit O");
    // 6 is the next cell in the Tab order, whereas 8 is the one below. The arrows have to follow
    // the grid.
    QTest::newRow("Down from 5 goes to 8, not to 6") << "BitBtn5"
                                                     << "Down"
                                                     << "8" << fresh;
    QTest::newRow("round the board") << "BitBtn1"
                                     << "Right Right Down Down Left Left Up Up"
                                     << "2 3 6 9 8 7 4 1" << fresh;
    // Up and Left leave 1 alone, Right from 3 does not run on to 4, and Down from 9 stays on 9.
    QTest::newRow("the edges stop the focus") << "BitBtn1"
                                              << "Up Left Right Right Right Down Down Down"
                                              << "1 1 2 3 3 6 9 9" << fresh;
    // The focus moves to 4 and then 5, where Space places a nought; one step right, Space places a
    // cross on 6. Space itself leaves the focus where it was.
    QTest::newRow("Space marks the cell the arrows reached")
        << "BitBtn1"
        << "Down Right Space Right Space"
        << "4 5 5 6 6"
        << "... .ox ... | ??? ?OX ??? | turn 1 | lit O";
}

void GameWindow::theArrowsMoveTheFocusOverTheBoardAndStopAtItsEdges()
{
    QFETCH(QString, from);
    QFETCH(QString, keys);

    form->findChild<QWidget *>(from)->setFocus();
    QStringList focused;
    // Sent one at a time, because the focus has to be read after each key.
    for (const QString &key : keys.split(QLatin1Char(' '))) {
        typeKeys(form->windowHandle(), key);
        const QWidget *now = QApplication::focusWidget();
        // mid(6) cuts off "BitBtn", leaving "9" of "BitBtn9". A lost focus is written as "none"
        // and so shows in the comparison.
        focused << (now ? now->objectName().mid(6) : QStringLiteral("none"));
    }
    QTEST(focused.join(QLatin1Char(' ')), "focused");
    QTEST(stateOf(*form), "state");
}

void GameWindow::ctrlZTakesMarksBackToTheStartButNotAfterAWin_data()
{
    QTest::addColumn<QString>("cells"); // clicked first
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("state");

    const QString fresh = QStringLiteral("... ... ... | ??? ??? ??? | turn 1 | lit O");
    // Taking a mark back also takes back the turn: the cross on 1 goes, and turn is 0 again.
    QTest::newRow("the last cross comes off and crosses move again")
        << "5 1"
        << "^z"
        << "... .o. ... | ??? ?O? ??? | turn 0 | lit X";
    QTest::newRow("the last nought comes off and noughts move again")
        << "5 1 9"
        << "^z"
        << "x.. .o. ... | X?? ?O? ??? | turn 1 | lit O";
    QTest::newRow("again and again back to the start") << "5 1 9"
                                                       << "^z ^z ^z" << fresh;
    // One mark and three presses: the two extra ones find nothing to undo and must not flip the
    // turn.
    QTest::newRow("and no further") << "5"
                                    << "^z ^z ^z" << fresh;
    QTest::newRow("a taken-back cell takes a click again")
        << "5 1"
        << "^z 9"
        << "... .o. ..x | ??? ?O? ??X | turn 1 | lit O";
    // A draw is not locked, so the ninth mark, the nought on 9, can still be taken back.
    QTest::newRow("a full board without a line") << "1 2 3 5 4 6 8 7 9"
                                                 << "^z"
                                                 << "oxo oxx xo. | OXO OXX XO? | turn 1 | lit O";
    // After the win the codes stay '#', and neither press removes the nought that won.
    QTest::newRow("not after a win") << "1 4 2 5 3"
                                     << "^z ^z"
                                     << "### ### ### | OOO XX? ??? | turn 0 | lit X";
    QTest::newRow("a new game has nothing to take back") << "1 2 N"
                                                         << "^z" << fresh;
}

void GameWindow::ctrlZTakesMarksBackToTheStartButNotAfterAWin()
{
    QFETCH(QString, cells);
    QFETCH(QString, keys);

    BoxCloser closer;
    for (const QString &n : cells.split(QLatin1Char(' '))) {
        // "N" presses the new-game button between clicks; the rest are cell numbers.
        if (n == QLatin1String("N"))
            QTest::mouseClick(form->BitBtn11, Qt::LeftButton);
        else
            clickCells(*form, n);
    }
    typeKeys(form->windowHandle(), keys);

    QTEST(stateOf(*form), "state");
    for (TBitBtn *button : buttonsOf(*form))
        QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
    // What a screen reader hears follows the board.
    for (int n = 1; n <= 9; ++n) {
        // The expected word comes from the cell's picture, so this checks that picture and spoken
        // name agree after an undo, whatever the row.
        const QString holds = cell(*form, n)->kind() == formkit::bkRetry ? QStringLiteral("нолик")
                              : cell(*form, n)->kind() == formkit::bkAbort
                                  ? QStringLiteral("крестик")
                                  : QStringLiteral("пусто");
        QCOMPARE(cell(*form, n)->accessibleName(),
                 QStringLiteral("Клетка %1: %2").arg(n).arg(holds));
    }
}

void GameWindow::theWinningLineIsDrawnWhileTheBoxShowsAndUntilANewGame_data()
{
    QTest::addColumn<QString>("cells");
    // From the rows below, 0 is cells 1-2-3, 3 is 1-4-7, 4 is 2-5-8 and 7 is 3-5-7. The indices
    // must match those that isDrawn() takes.
    QTest::addColumn<QList<int>>("lines"); // indices in the order the lines are tested
    QTest::addColumn<QString>("description");

    QTest::newRow("noughts' top row")
        << "1 4 2 5 3" << QList<int>{0} << "Победная линия: клетки 1, 2, 3";
    QTest::newRow("crosses' middle column")
        << "1 2 3 5 4 8" << QList<int>{4} << "Победная линия: клетки 2, 5, 8";
    QTest::newRow("the rising diagonal")
        << "3 1 5 2 7" << QList<int>{7} << "Победная линия: клетки 3, 5, 7";
    // Noughts hold 2, 3, 4 and 7 before the last click, and 1 completes both the top row and the
    // left column. There is still one box, and the shared cell 1 is named once.
    QTest::newRow("two lines made by one nought")
        << "2 5 3 6 4 8 7 9 1" << QList<int>{0, 3} << "Победная линия: клетки 1, 2, 3, 4, 7";
}

void GameWindow::theWinningLineIsDrawnWhileTheBoxShowsAndUntilANewGame()
{
    QFETCH(QString, cells);
    QFETCH(QList<int>, lines);
    QFETCH(QString, description);

    auto *line = form->findChild<WinningLine *>();
    QVERIFY(line);
    // Counts a line only if the overlay itself is visible, since a line marked as drawn on a
    // hidden widget would not be seen.
    auto drawnLines = [line] {
        QList<int> drawn;
        for (int i = 0; i < 8; ++i) {
            if (line->isVisible() && line->isDrawn(i))
                drawn << i;
        }
        return drawn;
    };
    auto described = [this] {
        QStringList said;
        for (int n = 1; n <= 9; ++n)
            said << QAccessible::queryAccessibleInterface(cell(*form, n))
                        ->text(QAccessible::Description);
        return said;
    };
    // Starts with nine empty strings and gives the full sentence to the cells it names. From "…:
    // клетки 1, 2, 3" the digits after the colon fill entries 0, 1 and 2. Reading digit by digit
    // works because cell numbers have a single digit.
    QStringList expectedDescriptions(9);
    for (const QChar n : description.section(QLatin1Char(':'), 1)) {
        if (n.isDigit())
            expectedDescriptions[n.digitValue() - 1] = description;
    }

    // Filled by the closer's callback, which holds references to these two lists; they are
    // declared before it and so outlive it.
    QList<int> drawnWhileBoxShows;
    QStringList describedWhileBoxShows;
    BoxCloser closer([&] {
        drawnWhileBoxShows = drawnLines();
        describedWhileBoxShows = described();
    });
    QVERIFY(drawnLines().isEmpty());
    clickCells(*form, cells);
    QCOMPARE(closer.shown.size(), 1);
    QCOMPARE(drawnWhileBoxShows, lines);
    QCOMPARE(describedWhileBoxShows, expectedDescriptions);
    // The same again after the box has closed: the line and the descriptions must not go away with
    // it.
    QCOMPARE(drawnLines(), lines);
    QCOMPARE(described(), expectedDescriptions);
    // Lying over the cells, it lets clicks through to them.
    QVERIFY(line->testAttribute(Qt::WA_TransparentForMouseEvents));
    // (50, 50) is the middle of a 100 by 100 cell. Cell 5 is the centre of the board, which the
    // diagonal and the middle column cross.
    QCOMPARE(QApplication::widgetAt(cell(*form, 5)->mapToGlobal(QPoint(50, 50))), cell(*form, 5));

    QTest::mouseClick(form->BitBtn11, Qt::LeftButton);
    QVERIFY(drawnLines().isEmpty());
    // The descriptions go with the line, leaving nine empty strings.
    QCOMPARE(described(), QStringList(9));
}

void GameWindow::theDoorButtonAndTheCloseKeyEndTheProgram_data()
{
    QTest::addColumn<bool>("door");

    QTest::newRow("the door button") << true;
    QTest::newRow("the system's close key") << false;
}

void GameWindow::theDoorButtonAndTheCloseKeyEndTheProgram()
{
    QFETCH(bool, door);

    // A zero timer fires once the event loop runs, so the window closes from inside exec() and not
    // before it. With the form as context, the call is dropped if the form is destroyed first.
    QTimer::singleShot(0, form.get(), [this, door] {
        if (door)
            QTest::mouseClick(form->BitBtn12, Qt::LeftButton);
        else
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                form->windowHandle());
    });
    // Returns only when the last window has closed.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form->isVisible());
}

// Supplies main(): it creates the application object, then runs the tests of this class.
QTEST_MAIN(GameWindow)
#include "tst_gamewindow.moc"
