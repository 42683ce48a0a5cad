// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launch.h"
#include "startup.h"
#include "translation.h"
#include "unit1.h"

#include <QApplication>

namespace {

const formkit::ProgramInfo program{
    "quizdeck",
    "Quiz board for a maths lesson: shows each topic's questions in large type for the room.",
    "Табло викторины для урока математики: вопросы по разделам крупным шрифтом для класса.",
};

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> early = formkit::launch(argc, argv, program))
        return *early;
    // Only once the program is to run: help, a wrong option or no display need no fonts.
    startQuizWarmUp();
    QApplication application(argc, argv);
    formkit::loadQtTranslation();
    initQuizApplication();
    QuizWindows windows;
    Form1->show();
    return application.exec();
}
