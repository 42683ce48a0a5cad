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
    startQuizWarmUp();
    if (const std::optional<int> early = formkit::launch(argc, argv, program))
        return *early;
    QApplication application(argc, argv);
    formkit::loadQtTranslation();
    initQuizApplication();
    QuizWindows windows;
    Form1->show();
    return application.exec();
}
