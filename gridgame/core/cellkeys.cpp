// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cellkeys.h"

namespace gridgame {

namespace {

// The keypad's bottom row is 1 2 3, its top row 7 8 9: upside down from reading order.
constexpr int keypadCells[9] = {7, 8, 9, 4, 5, 6, 1, 2, 3};

} // namespace

int cellOfDigitKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key < Qt::Key_1 || key > Qt::Key_9)
        return 0;
    const int digit = key - Qt::Key_0;
    // Some layouts (the French one) give the number row's digits with Shift.
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)
        return digit;
    if (modifiers == Qt::KeypadModifier)
        return keypadCells[digit - 1];
    return 0;
}

// Stops at the edges rather than wrapping round: on three cells a row, a pupil pressing Right at
// the right edge means "further right", not "back to the left".
int cellTowards(int n, int key)
{
    const int row = (n - 1) / 3, column = (n - 1) % 3;
    switch (key) {
    case Qt::Key_Left: return column > 0 ? n - 1 : n;
    case Qt::Key_Right: return column < 2 ? n + 1 : n;
    case Qt::Key_Up: return row > 0 ? n - 3 : n;
    case Qt::Key_Down: return row < 2 ? n + 3 : n;
    default: return 0;
    }
}

} // namespace gridgame
