// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the quiz does with a file from its command line without opening a window.
#pragma once

#include "launch.h"
#include "quiz.h"

#include <QString>
#include <QStringList>

// The options that ask for them, for the command line's help.
extern const formkit::FileArguments quizFileArguments;

// Runs the job the command line asked for; returns the program's exit status.
int runQuizJob(const formkit::CommandLine &line, int argc, char **argv);

// What a teacher should shorten, each at its line of the file: the texts of the board's quiz,
// shown from it, that do not fit their boxes in the size they were designed for, the questions
// also with their answers shown. Needs the quiz's windows.
QStringList textsThatDoNotFit(const quiz::Quiz &quiz);
