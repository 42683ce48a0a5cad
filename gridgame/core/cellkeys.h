// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which cell a key means: the digits name cells, the arrows move over the board.
#pragma once

#include <Qt>

namespace gridgame {

// The cell a digit key names: on the number row in reading order (1 top left), on the keypad as
// its keys lie (7 top left); 0 for any other key or with Ctrl, Alt or Meta.
int cellOfDigitKey(int key, Qt::KeyboardModifiers modifiers);

// The cell an arrow key takes the focus to from cell n (1..9): its neighbour that way, or n
// itself at the board's edge; 0 for a key that is no arrow.
int cellTowards(int n, int key);

} // namespace gridgame
