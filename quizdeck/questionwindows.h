// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The nine question windows as one table, in form order, and the window each topic shows its
// questions in: for the program and for its tests, renders and benchmarks alike.
#pragma once

#include "questionpictures.h"
#include "questionwindow.h"
#include "quizfile.h"
#include "unit10.h"
#include "unit2.h"
#include "unit3.h"
#include "unit4.h"
#include "unit5.h"
#include "unit6.h"
#include "unit7.h"
#include "unit8.h"
#include "unit9.h"

#include <array>

// Calls visit with each question window's global (TForm2 *&Form2 first), in form order; the
// one place they are listed.
template <typename Visit>
void visitQuestionWindows(Visit &&visit)
{
    visit(Form2);
    visit(Form3);
    visit(Form4);
    visit(Form5);
    visit(Form6);
    visit(Form7);
    visit(Form8);
    visit(Form9);
    visit(Form10);
}

using QuestionWindowArray = std::array<QuestionWindow *, 9>;

// The windows in form order, Form2 first; null before they are made.
QuestionWindowArray allQuestionWindows();
// Window Form<form>, form 2..10.
QuestionWindow *questionWindow(int form);
// The window in which topic 1..9 shows its questions.
QuestionWindow *windowOfTopic(int topic);

// The quiz file read, then its pictures, scaled down to the largest question box on this screen:
// an error in either refuses the whole, the pictures' at their lines.
quiz::QuizReading readQuizWithPictures(const QString &path, quiz::QuizImages *images);

// Prepares the windows' questions (see QuestionWindow::prepare) one at a time, each in an event
// loop turn of its own, from the next turn on; a round still going stops. Where it takes longer
// than half a second, the pointer over the chooser shows the program busy until it is done.
void prepareQuestionWindows();
bool preparingQuestionWindows();
