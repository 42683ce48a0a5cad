// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window as the players meet it, driven through the platform's input.
#include "bitbtn.h"
#include "boardtext.h"
#include "boxcloser.h"
#include "unit1.h"

#include <QAccessible>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

using formkit::TBitBtn;

namespace {

// Expected entries of BoxCloser::shown, which joins a box's text and its title with " / "; they
// have to match the win texts and WinCaption in rules.cpp.
const QString noughtsBox = QStringLiteral("Победили нолики / Победа!!!");
const QString crossesBox = QStringLiteral("Победили крестики / Победа!!!");

// Kinds of the nine cells: '?' bkHelp, 'O' bkRetry, 'X' bkAbort.
QString kindsOf(const TForm1 &form)
{
    // Listed in number order because boardText asks for cells 1 to 9 and the lambda reads index n
    // - 1. A kind that no cell should have turns into '!', so a comparison fails and the odd cell
    // can be found in the output.
    TBitBtn *const cells[] = {form.BitBtn1, form.BitBtn2, form.BitBtn3, form.BitBtn4, form.BitBtn5,
                              form.BitBtn6, form.BitBtn7, form.BitBtn8, form.BitBtn9};
    return boardText([&](int n) {
        switch (cells[n - 1]->kind()) {
        case formkit::bkHelp: return '?';
        case formkit::bkRetry: return 'O';
        case formkit::bkAbort: return 'X';
        default: return '!';
        }
    });
}

// In number order, so that button n is at index n - 1: the nine cells, then the four toolbar
// buttons. cell() and the expected caption list in
// theLayoutsCaptionsAreClearedWhenTheWindowFirstShows rely on this order.
QList<TBitBtn *> buttonsOf(const TForm1 &form)
{
    return {form.BitBtn1, form.BitBtn2, form.BitBtn3, form.BitBtn4, form.BitBtn5,
            form.BitBtn6, form.BitBtn7, form.BitBtn8, form.BitBtn9, form.BitBtn10,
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

TBitBtn *cell(const TForm1 &form, int n)
{
    return buttonsOf(form).at(n - 1);
}

// Takes cell numbers separated by spaces and clicks them in that order. A click that completes a
// line does not return until the win box is closed, so a caller whose cells include one needs a
// living BoxCloser first.
void clickCells(const TForm1 &form, const QString &cells)
{
    for (const QString &n : cells.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        QTest::mouseClick(cell(form, n.toInt()), Qt::LeftButton);
}

} // namespace

// init gives each test and each data row a fresh window, shown and active; the test then sends
// clicks or keys and mostly compares the one-line result of stateOf with an expected line. Board
// and Turn live outside the window, so init has to reset them as well, or one test would start
// from the position the previous one left.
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
    // Last: each row runs the application's event loop until the window closes.
    void theDoorButtonAndTheCloseKeyEndTheProgram_data();
    void theDoorButtonAndTheCloseKeyEndTheProgram();

private:
    // Owns the window under test from init to cleanup; Form1 points at the same object in between
    // and owns nothing.
    std::unique_ptr<TForm1> form;
};

void GameWindow::init()
{
    // As when the program starts; the unit-level state outlives each test's window.
    Board = {};
    Turn = 1;
    form = std::make_unique<TForm1>();
    // Set before the window is shown, the same order as in main().
    Form1 = form.get();
    form->show();
    // Key clicks and the checks on the focus widget need an active window, so no test body starts
    // before that.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void GameWindow::cleanup()
{
    // Cleared before the window is destroyed, so that the global does not point at a deleted form.
    Form1 = nullptr;
    form.reset();
}

void GameWindow::theWindowIsAFixedSkyBlueFormWithItsCaptionOnly()
{
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Крестики/Нолики"));
    // This is the corner of the frame, title bar included, whereas size() below measures the area
    // inside the frame.
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(316, 218));
    QCOMPARE(form->size(), QSize(321, 347));
    // Equal minimum and maximum are what make the window fixed in size.
    QCOMPARE(form->minimumSize(), QSize(321, 347));
    QCOMPARE(form->maximumSize(), QSize(321, 347));
    const Qt::WindowFlags flags = form->windowFlags();
    // The title bar is wanted, but without a system menu or any of the three buttons; the way out
    // is BitBtn12 or the system's close key, which theDoorButtonAndTheCloseKeyEndTheProgram
    // covers.
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(166, 202, 240));
}

void GameWindow::everyControlSitsWhereTheLayoutPutsIt_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");

    // The row's name doubles as the object name that the test looks up, so it must match the
    // control exactly.
    QTest::newRow("ToolBar1") << "Form1" << QRect(0, 0, 321, 29);
    const int lefts[] = {8, 111, 214};
    const int tops[] = {38, 141, 244};
    for (int n = 1; n <= 9; ++n) {
        // The column is the remainder and the row the quotient of (n - 1) by 3. For n = 6 that is
        // column 2, row 1, hence QRect(214, 141, 100, 100). The steps of 103 leave 3 pixels
        // between cells.
        QTest::addRow("BitBtn%d", n) << "Form1" << QRect(lefts[(n - 1) % 3], tops[(n - 1) / 3], 100, 100);
    }
    // Places here are relative to the toolbar, not to the form. Four buttons of 80 pixels end at
    // 320, within the bar's 321.
    QTest::newRow("BitBtn10") << "ToolBar1" << QRect(0, 2, 80, 25);
    QTest::newRow("BitBtn11") << "ToolBar1" << QRect(80, 2, 80, 25);
    QTest::newRow("BitBtn12") << "ToolBar1" << QRect(160, 2, 80, 25);
    QTest::newRow("BitBtn13") << "ToolBar1" << QRect(240, 2, 80, 25);
}

void GameWindow::everyControlSitsWhereTheLayoutPutsIt()
{
    QFETCH(QString, parent);
    QFETCH(QRect, place);

    auto *control = form->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    // geometry() is relative to the parent, so the place below means something only with the right
    // parent.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), place);
    QVERIFY(control->isVisible());
}

void GameWindow::theLayoutsCaptionsAreClearedWhenTheWindowFirstShows()
{
    // A second window never shown keeps the captions its layout gave it.
    TForm1 unshown;
    QStringList layout;
    for (TBitBtn *button : buttonsOf(unshown))
        layout << button->text();
    // Nine cells first, then buttons 10 to 13, following buttonsOf.
    QStringList expected(9, QStringLiteral("&"));
    expected << TBitBtn::defaultCaption(formkit::bkRetry) << QStringLiteral("New")
             << TBitBtn::defaultCaption(formkit::bkClose) << TBitBtn::defaultCaption(formkit::bkAbort);
    QCOMPARE(layout, expected);

    // init has already shown this window, so its captions must be gone, unlike those of the
    // unshown one.
    for (TBitBtn *button : buttonsOf(*form))
        QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
}

void GameWindow::atStartNineQuestionMarksWaitAndNoughtsAreToMove()
{
    // Empty codes, nine bkHelp glyphs, a nought to move, and of the two indicators only the
    // noughts' one enabled.
    QCOMPARE(stateOf(*form), QStringLiteral("... ... ... | ??? ??? ??? | turn 1 | lit O"));
    QCOMPARE(form->BitBtn10->kind(), formkit::bkRetry);
    QCOMPARE(form->BitBtn11->kind(), formkit::bkYes);
    QCOMPARE(form->BitBtn12->kind(), formkit::bkClose);
    QCOMPARE(form->BitBtn13->kind(), formkit::bkAbort);
    // The default button is the one Enter presses when no other button has the focus; the Enter
    // test further down depends on it.
    QVERIFY(form->BitBtn11->isDefault());
    for (TBitBtn *button : buttonsOf(*form)) {
        QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
        QCOMPARE(button->iconSize(), QSize(18, 18));
        QVERIFY(!button->icon().isNull());
    }
}

void GameWindow::tabRunsThroughTheCellsThenTheToolbar()
{
    // The focus chain is a ring, so the walk ends when it comes back to its start. It also passes
    // through widgets that are not buttons, which the cast leaves out, and through disabled ones,
    // so BitBtn13 is counted here although Tab skips it.
    QWidget *chain = form->BitBtn1;
    QStringList order;
    do {
        if (dynamic_cast<TBitBtn *>(chain))
            order << chain->objectName();
        chain = chain->nextInFocusChain();
    } while (chain != form->BitBtn1);
    QStringList expected;
    for (int n = 1; n <= 13; ++n)
        expected << QStringLiteral("BitBtn%1").arg(n);
    QCOMPARE(order, expected);

    // Through the keys, the greyed cross indicator is passed over.
    QCOMPARE(QApplication::focusWidget(), form->BitBtn1);
    QStringList focused;
    // Twelve presses from BitBtn1: eleven reach BitBtn2 to BitBtn12, and the twelfth skips the
    // disabled BitBtn13 and wraps round to BitBtn1.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        focused << QApplication::focusWidget()->objectName();
    }
    // mid(1, 11) drops BitBtn1 at the front and BitBtn13 at the end, leaving BitBtn2 to BitBtn12.
    expected = expected.mid(1, 11);
    expected << QStringLiteral("BitBtn1");
    QCOMPARE(focused, expected);
}

void GameWindow::clicksOnTheCellsPlayAWholeGame_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("boxes");

    // Noughts on 5 and 9 with a cross on 1 between them; three moves leave the turn with crosses.
    QTest::newRow("marks alternate from noughts")
        << "5 1 9" << "x.. .o. ..o | X?? ?O? ??O | turn 0 | lit X" << QStringList();
    // proc passes the turn only if the cell's code is 0, so the repeated clicks neither place a
    // mark nor cost a turn.
    QTest::newRow("a click on a marked cell is absorbed")
        << "5 5 1 1" << "x.. .o. ... | X?? ?O? ??? | turn 1 | lit O" << QStringList();
    // Noughts take 1, 2 and 3, crosses 4 and 5. The turn has passed before the line is found, so
    // it stays at 0 with the cross indicator lit.
    QTest::newRow("noughts win and the board locks")
        << "1 4 2 5 3" << "### ### ### | OOO XX? ??? | turn 0 | lit X" << QStringList{noughtsBox};
    QTest::newRow("crosses win and the board locks")
        << "1 4 2 5 9 6" << "### ### ### | OO? XXX ??O | turn 1 | lit O" << QStringList{crossesBox};
    // The locked code 100 is neither empty nor a mark, so later clicks place nothing and proverka
    // finds no line to announce again: one box in total.
    QTest::newRow("clicks on a won board place nothing and show nothing")
        << "1 4 2 5 3 6 7 1" << "### ### ### | OOO XX? ??? | turn 0 | lit X" << QStringList{noughtsBox};
    // The nine moves end as "oxo oxx xoo", where none of the eight lines holds three equal marks.
    // Nothing locks, so the codes keep their marks.
    QTest::newRow("a full board without a line shows nothing")
        << "1 2 3 5 4 6 8 7 9" << "oxo oxx xoo | OXO OXX XOO | turn 0 | lit X" << QStringList();
}

void GameWindow::clicksOnTheCellsPlayAWholeGame()
{
    QFETCH(QString, cells);

    // Has to exist before the clicks: its timer presses OK while the winning click is still
    // waiting on the box.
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
    // A first mark on 7 shows that noughts really begin, also after the rows that ended with
    // crosses to move.
    clickCells(*form, QStringLiteral("7"));
    QCOMPARE(stateOf(*form), QStringLiteral("... ... o.. | ??? ??? O?? | turn 0 | lit X"));
}

void GameWindow::theIndicatorsDoNothingWhenClicked_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("indicator");

    // The cells are chosen to light the indicator under test: two moves bring the turn back to
    // noughts, one move gives it to crosses.
    QTest::newRow("the nought indicator") << "1 2" << "BitBtn10";
    QTest::newRow("the cross indicator") << "1" << "BitBtn13";
}

void GameWindow::theIndicatorsDoNothingWhenClicked()
{
    QFETCH(QString, cells);
    QFETCH(QString, indicator);

    clickCells(*form, cells);
    const QString before = stateOf(*form);
    auto *button = form->findChild<TBitBtn *>(indicator);
    // A disabled button would ignore the click anyway, and the test would then prove nothing.
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(stateOf(*form), before);
    QVERIFY(form->isVisible());
}

void GameWindow::enterPressesTheFocusedButtonElseTheNewGameButton_data()
{
    QTest::addColumn<QString>("focus");  // empty: no control has the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("state");

    // Each row starts from a nought on 1 and a cross on 2.
    const QString newGame = QStringLiteral("... ... ... | ??? ??? ??? | turn 1 | lit O");
    // The position after the two opening clicks, for rows where the key must change nothing.
    const QString unchanged = QStringLiteral("ox. ... ... | OX? ??? ??? | turn 1 | lit O");
    QTest::newRow("Return with no control focused starts a new game")
        << "" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << newGame;
    QTest::newRow("keypad Enter with no control focused starts a new game")
        << "" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << newGame;
    QTest::newRow("Return on the toolbar itself starts a new game")
        << "ToolBar1" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << newGame;
    // It is noughts' turn after two moves, so the key places a nought on 5 and hands the turn to
    // crosses.
    QTest::newRow("Return on a focused cell clicks that cell")
        << "BitBtn5" << int(Qt::Key_Return) << Qt::KeyboardModifiers()
        << "ox. .o. ... | OX? ?O? ??? | turn 0 | lit X";
    // The focused cell takes the key even though its click has no effect; were it passed on to the
    // default button, the board would be emptied.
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
        // The opening clicks or the window's activation may have left the focus on a button, which
        // would then take the key instead of the default button.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        QCOMPARE(QApplication::focusWidget(), nullptr);
    } else {
        auto *target = form->findChild<QWidget *>(focus);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
    }

    // Sent to the window rather than to a widget, so that Qt itself decides who receives the key;
    // that choice is what the rows compare.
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
    // The box must have had the focus of its own accord; BoxCloser presses OK after its time limit
    // even without it and then records false.
    QCOMPARE(closer.hadFocus, QList<bool>{true});
    // The form needs to be active again before the next step, otherwise leaving the program would
    // not be a change of activation.
    if (QGuiApplication::focusWindow() != form->windowHandle())
        form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    if (leaveAndReturn) {
        // Activating no window stands for the user switching to another program. Synchronous
        // delivery means Qt has handled the change when the call returns, so the focus can be
        // checked on the next line.
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
        QCOMPARE(QGuiApplication::focusWindow(), nullptr);
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            form->windowHandle());
        QCOMPARE(QGuiApplication::focusWindow(), form->windowHandle());
    }

    const QString won = QStringLiteral("### ### ### | OOO XX? ??? | turn 0 | lit X");
    QCOMPARE(stateOf(*form), won);
    QCOMPARE(form->BitBtn11->text(), QStringLiteral("probe"));

    // With the codes reset, these would pass the turn and then place a cross on 6.
    clickCells(*form, QStringLiteral("1 6 7"));
    QCOMPARE(stateOf(*form), won);
    // Still the single box from the win, since the extra clicks find no line among locked codes.
    QCOMPARE(closer.shown, QStringList{noughtsBox});
}

void GameWindow::screenReadersHearWhatEachCellHoldsAndWhoseTurnItIs()
{
    // The buttons have no text, so their accessible names are what a screen reader can say.
    // Without an interface the result is an empty string, which fails the comparison instead of
    // crashing.
    auto spoken = [](QWidget *w) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        return face ? face->text(QAccessible::Name) : QString();
    };
    auto unavailable = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->state().disabled; };
    QCOMPARE(spoken(form->BitBtn5), QStringLiteral("Клетка 5: пусто"));
    QCOMPARE(spoken(form->BitBtn10), QStringLiteral("Ход ноликов"));
    QCOMPARE(spoken(form->BitBtn11), QStringLiteral("Новая игра"));
    QCOMPARE(spoken(form->BitBtn12), QStringLiteral("Выход"));
    QCOMPARE(spoken(form->BitBtn13), QStringLiteral("Ход крестиков"));
    QVERIFY(!unavailable(form->BitBtn10));
    QVERIFY(unavailable(form->BitBtn13));

    // A nought on 5, then a cross on 1, so the turn is back with noughts and BitBtn10 stays
    // available.
    clickCells(*form, QStringLiteral("5 1"));
    QCOMPARE(spoken(form->BitBtn5), QStringLiteral("Клетка 5: нолик"));
    QCOMPARE(spoken(form->BitBtn1), QStringLiteral("Клетка 1: крестик"));
    QCOMPARE(spoken(form->BitBtn9), QStringLiteral("Клетка 9: пусто"));
    QVERIFY(!unavailable(form->BitBtn10));
    // The third mark passes the turn to crosses, and the availability of the two indicators swaps.
    clickCells(*form, QStringLiteral("9"));
    QVERIFY(unavailable(form->BitBtn10));
    QVERIFY(!unavailable(form->BitBtn13));

    form->BitBtn11->click();
    // A new game has to reset the names together with the glyphs, also for the three cells that
    // were marked.
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(spoken(cell(*form, n)), QStringLiteral("Клетка %1: пусто").arg(n));
    // Nothing a sighted player sees changes: the buttons still carry no text.
    for (TBitBtn *b : buttonsOf(*form))
        QVERIFY(b->text().isEmpty());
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

    // Queued before exec() because exec() does not return while the window is open; the zero timer
    // fires once the event loop is running.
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

// Supplies a main() that creates the QApplication and runs the test slots in the order they are
// declared, which is why the tests that run the event loop are declared last. The program's own
// main(), with its translation and icon set-up, takes no part.
QTEST_MAIN(GameWindow)
#include "tst_gamewindow.moc"
