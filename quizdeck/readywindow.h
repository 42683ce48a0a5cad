// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which question window the chooser's next click is most likely to open.
#pragma once

#include "nextframe.h"

#include <functional>

class QuestionWindow;

// The window of the topic whose number was picked last, while its button can open it. Kept
// ready (see QuestionWindow::setReady), it opens without waiting for its pixels or its text;
// one window at a time, as each holds them in memory.
class ReadyWindow
{
public:
    // Once the pick shown by widget is on the screen: the window which() then gives becomes the
    // ready one, with question k; none does where it gives null.
    void afterPick(QWidget *widget, std::function<QuestionWindow *()> which, int k);
    // The window is ready no more, if it was.
    void drop(QuestionWindow *window);
    // No window is ready any more.
    void clear();

private:
    QuestionWindow *m_window = nullptr;
    formkit::NextFrame m_afterPick;
};
