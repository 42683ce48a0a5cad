// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which cell the digit keys name and where the arrow keys lead.
#include "cellkeys.h"

#include <QTest>

using namespace gridgame;

// Checks the two functions that map keys to cells, using tables that cover each of the nine cells
// as well as keys that must be refused. Each _data slot fills the rows for the slot of the same
// name, which runs once per row. The declaration here lets a modifier set be stored in a table
// column.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class CellKeys : public QObject
{
    Q_OBJECT

private slots:
    void digitsNameCellsInReadingOrderAndOnTheKeypadAsItLies_data();
    void digitsNameCellsInReadingOrderAndOnTheKeypadAsItLies();
    void arrowsLeadToTheNeighbourAndStopAtTheEdge_data();
    void arrowsLeadToTheNeighbourAndStopAtTheEdge();
};

void CellKeys::digitsNameCellsInReadingOrderAndOnTheKeypadAsItLies_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("cell");

    const Qt::KeyboardModifiers row = Qt::NoModifier, keypad = Qt::KeypadModifier;
    // Written out again rather than shared with the code under test, so that a slip in either
    // table makes a row fail. Keypad 7 is the top left key and names cell 1; keypad 1 names cell
    // 7.
    const int keypadCells[] = {7, 8, 9, 4, 5, 6, 1, 2, 3};
    for (int digit = 1; digit <= 9; ++digit) {
        QTest::addRow("number row %d", digit) << int(Qt::Key_0) + digit << row << digit;
        QTest::addRow("keypad %d", digit)
            << int(Qt::Key_0) + digit << keypad << keypadCells[digit - 1];
    }
    // Key_0 lies just below the accepted range of Key_1 to Key_9, so this row guards its lower
    // end.
    QTest::newRow("0 names no cell") << int(Qt::Key_0) << row << 0;
    QTest::newRow("keypad 0 names no cell") << int(Qt::Key_0) << keypad << 0;
    QTest::newRow("a letter names no cell") << int(Qt::Key_A) << row << 0;
    // Shift alone is accepted and still means the number row, hence cell 5.
    QTest::newRow("Shift+5, as a layout that shifts its digits gives it")
        << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 5;
    QTest::newRow("Ctrl+1 is no digit")
        << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    QTest::newRow("Alt+5 is no digit")
        << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::AltModifier) << 0;
    // The modifiers are compared as a whole set, so Ctrl added to the keypad flag matches none of
    // the accepted cases, and the answer is 0 rather than cell 1.
    QTest::newRow("Ctrl with keypad 7 is no digit")
        << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier) << 0;
    // Keypad 7 without Num Lock is Home: no digit.
    QTest::newRow("keypad Home names no cell") << int(Qt::Key_Home) << keypad << 0;
}

void CellKeys::digitsNameCellsInReadingOrderAndOnTheKeypadAsItLies()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    // QTEST compares the result with the column named in its second argument, so "cell" needs no
    // QFETCH.
    QTEST(cellOfDigitKey(key, modifiers), "cell");
}

void CellKeys::arrowsLeadToTheNeighbourAndStopAtTheEdge_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    // For each cell: Left, Right, Up, Down.
    const int towards[9][4] = {
        {1, 2, 1, 4}, {1, 3, 2, 5}, {2, 3, 3, 6}, {4, 5, 1, 7}, {4, 6, 2, 8},
        {5, 6, 3, 9}, {7, 8, 4, 7}, {7, 9, 5, 8}, {8, 9, 6, 9},
    };
    // Listed in the same order as the columns of towards, because the index a is used for both.
    const struct {
        Qt::Key key;
        const char *name;
    } arrows[] = {{Qt::Key_Left, "Left"},
                  {Qt::Key_Right, "Right"},
                  {Qt::Key_Up, "Up"},
                  {Qt::Key_Down, "Down"}};
    // Nine cells by four arrows give 36 rows. From cell 1, in row 0 and column 0, Left and Up stay
    // at 1, Right gives 2 and Down gives 4.
    for (int n = 1; n <= 9; ++n) {
        for (int a = 0; a < 4; ++a)
            QTest::addRow("%s from %d", arrows[a].name, n)
                << n << int(arrows[a].key) << towards[n - 1][a];
    }
    // A key that is no arrow gives 0, which differs from an arrow at the edge: that one gives the
    // starting cell back.
    QTest::newRow("Tab is no arrow") << 5 << int(Qt::Key_Tab) << 0;
    QTest::newRow("Home is no arrow") << 5 << int(Qt::Key_Home) << 0;
}

void CellKeys::arrowsLeadToTheNeighbourAndStopAtTheEdge()
{
    QFETCH(int, from);
    QFETCH(int, key);

    QTEST(cellTowards(from, key), "to");
}

// Runs with a QCoreApplication only, as key codes can be tested without a window.
QTEST_GUILESS_MAIN(CellKeys)
#include "tst_cellkeys.moc"
