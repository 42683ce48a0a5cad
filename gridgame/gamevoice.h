// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game heard through a screen reader: each press, a take-back and a new game are announced once
// the rules have dealt with them, without anything new on the board.
#pragma once

#include "announcements.h"

#include <functional>

class QWidget;

namespace formkit {
class Announcer;
}

class GameVoice
{
public:
    GameVoice(QWidget *window, const gridgame::TBoard &board, const gridgame::TTurn &turn,
              const gridgame::GameOperations &game);

    // rules: what the press on cell n does.
    void press(int n, const std::function<void()> &rules);
    void newGame(const std::function<void()> &rules);
    // rules: Ctrl+Z's taking back, true where a mark was taken back.
    void takeBack(const std::function<bool()> &rules);

private:
    gridgame::Position now() const;

    formkit::Announcer *m_announcer;
    const gridgame::TBoard &m_board;
    const gridgame::TTurn &m_turn;
    const gridgame::GameOperations &m_game;
};
