// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launch.h"
#include "quizjobs.h"
#include "startup.h"

namespace {

const formkit::ProgramInfo program{
    "quizdeck",
    "Quiz board for a maths lesson: shows each topic's questions in large type for the room.",
    "Табло викторины для урока математики: вопросы по разделам крупным шрифтом для класса.",
    &quizFileArguments,
};

} // namespace

int main(int argc, char *argv[])
{
    formkit::CommandLine line;
    if (const std::optional<int> early = formkit::launch(argc, argv, program, &line))
        return *early;
    if (line.action == formkit::CommandLine::Job)
        return runQuizJob(line, argc, argv);
    // Only now is the program to run: help, a wrong option or no display need no fonts.
    QuizStartUp startUp;
    startUp.file = line.file;
    return runQuiz(argc, argv, startUp);
}
