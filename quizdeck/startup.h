// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Creates every window the quiz will ever have, in start-up order, and owns them for the run.
#pragma once

#include <QImage>
#include <QString>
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

// Prepares the question windows again for a new quiz, one at a time, each in an event loop turn
// of its own, from the next turn on: after the chooser has painted the quiz's titles.
void prepareQuestionWindowsAhead();

// Set-up of the application object, before the windows are created.
void initQuizApplication();

// First thing in main: starts, on a thread of its own, what the chooser's first frame needs
// and would otherwise wait for on the user-interface thread: the font configuration and the
// decoded background picture. The windows take them from it; it is joined before either is
// used, and at exit if nothing used it.
void startQuizWarmUp();

// The background picture as decoded ahead; a null image (and the reason) if it could not be.
// Decodes it now if the warm-up was not started.
QImage takeBackgroundPicture(QString *error);
// The bytes it is decoded from.
QByteArray backgroundJpeg();
