// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launch.h"
#include "quizjobs.h"
#include "startup.h"
#include "translation.h"
#include "unit1.h"
#include "warmup.h"

#include <QApplication>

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
    // Only once the program is to run: help, a wrong option or no display need no fonts.
    startQuizWarmUp();
    QApplication application(argc, argv);
    formkit::loadQtTranslation();
    initQuizApplication();
    QuizWindows windows;
    if (!line.file.isEmpty())
        Form1->startWithQuizFile(line.file);
    Form1->show();
    return application.exec();
}
