// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz's own start-up, as in its main.cpp, up to the chooser's first frame; with a quiz
// file given, with that quiz on the board.
#include "firstframe.h"
#include "launch.h"
#include "quizjobs.h"
#include "startup.h"
#include "translation.h"
#include "unit1.h"
#include "warmup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const long long entered = monotonicNow();
    formkit::CommandLine line;
    if (const std::optional<int> early = formkit::launch(argc, argv, {"quizstart", "", "", &quizFileArguments}, &line))
        return *early;
    const long long launched = monotonicNow();
    startQuizWarmUp();
    QApplication application(argc, argv);
    const long long qapp = monotonicNow();
    formkit::loadQtTranslation();
    const long long applicationMade = monotonicNow();
    initQuizApplication();
    QuizWindows windows;
    if (!line.file.isEmpty())
        Form1->startWithQuizFile(line.file);
    const long long windowsMade = monotonicNow();
    FirstFrameProbe probe(Form1);
    probe.mark("main", entered);
    probe.mark("launched", launched);
    probe.mark("qapp", qapp);
    probe.mark("application", applicationMade);
    probe.mark("windows", windowsMade);
    Form1->show();
    return application.exec();
}
