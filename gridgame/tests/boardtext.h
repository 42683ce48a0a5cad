// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Boards written as text, so a test states a whole position on one line.
#pragma once

#include "rules.h"

#include <QString>

// Nine cells row by row with a space between rows, e.g. "ox. .o. ...".
template <typename CharOf>
QString boardText(CharOf charOf)
{
    QString s;
    for (int n = 1; n <= 9; ++n) {
        if (n > 1 && (n - 1) % 3 == 0)
            s += QLatin1Char(' ');
        s += QChar(charOf(n));
    }
    return s;
}

// Codes: '.' 0, 'o' 1, 'x' 2, '#' 100.
inline QString codesOf(const gridgame::TBoard &board)
{
    return boardText([&](int n) {
        switch (board[std::size_t(n - 1)]) {
        case 0: return '.';
        case 1: return 'o';
        case 2: return 'x';
        case 100: return '#';
        default: return '?';
        }
    });
}

inline gridgame::TBoard boardFrom(const QString &codes)
{
    gridgame::TBoard board{};
    const QString cells = QString(codes).remove(QLatin1Char(' '));
    for (int i = 0; i < 9; ++i) {
        switch (cells.at(i).toLatin1()) {
        case 'o': board[std::size_t(i)] = 1; break;
        case 'x': board[std::size_t(i)] = 2; break;
        case '#': board[std::size_t(i)] = 100; break;
        default: board[std::size_t(i)] = 0; break;
        }
    }
    return board;
}
