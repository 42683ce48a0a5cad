// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readywindow.h"

#include "questionwindow.h"

#include <utility>

// Hands readiness from one question window to the next: which() is asked when the armed callback
// runs, not at the pick, and drop and clear take readiness back with setReady(0).
void ReadyWindow::afterPick(QWidget *widget, std::function<QuestionWindow *()> which, int k)
{
    m_afterPick.arm(widget, [this, which = std::move(which), k] {
        QuestionWindow *window = which();
        if (!window)
            return;
        // Picking the same window again skips this and only passes on the new question.
        if (m_window && m_window != window)
            m_window->setReady(0);
        m_window = window;
        window->setReady(k);
    });
}

void ReadyWindow::drop(QuestionWindow *window)
{
    if (m_window && m_window == window)
        clear();
}

void ReadyWindow::clear()
{
    if (m_window) {
        m_window->setReady(0);
        m_window = nullptr;
    }
}
