// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamevoice.h"

#include "spoken.h"

// Wraps each game action so that its result is spoken: the rules run as a callback, and the text
// is worked out from the state around them. The board, turn and game are kept by reference, so
// they must outlive this object, and now() reads whatever the rules have just changed.
GameVoice::GameVoice(QWidget *window, const gridgame::TBoard &board, const gridgame::TTurn &turn,
                     const gridgame::GameOperations &game)
    : m_announcer(new formkit::Announcer(window))
    , m_board(board)
    , m_turn(turn)
    , m_game(game)
{ }

void GameVoice::press(int n, const std::function<void()> &rules)
{
    // Has to be taken before rules() runs, since the live board is overwritten there.
    const gridgame::Position before = now();
    rules();
    m_announcer->announce(gridgame::pressAnnouncement(n, before, now()));
}

void GameVoice::newGame(const std::function<void()> &rules)
{
    rules();
    m_announcer->announce(gridgame::newGameAnnouncement(now()));
}

void GameVoice::takeBack(const std::function<bool()> &rules)
{
    const gridgame::Position before = now();
    const bool taken = rules();
    m_announcer->announce(gridgame::takeBackAnnouncement(taken, before, now()));
}

gridgame::Position GameVoice::now() const
{
    return gridgame::positionOf(m_board, m_turn, m_game);
}
