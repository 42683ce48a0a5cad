// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Creates every window the quiz will ever have, in start-up order, and owns them for the run.
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QuizWindows
{
public:
    QuizWindows();
    ~QuizWindows();

    QuizWindows(const QuizWindows &) = delete;
    QuizWindows &operator=(const QuizWindows &) = delete;

private:
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

// Set-up of the application object, before the windows are created.
void initQuizApplication();
