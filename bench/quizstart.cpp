// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz's own start-up, as its main.cpp runs it, up to the chooser's first frame; with a quiz
// file given, with that quiz on the board.
#include "firstframe.h"
#include "launch.h"
#include "quizjobs.h"
#include "startup.h"
#include "unit1.h"

int main(int argc, char *argv[])
{
    const long long entered = monotonicNow();
    formkit::CommandLine line;
    if (const std::optional<int> early =
            formkit::launch(argc, argv, {"quizstart", "", "", &quizFileArguments}, &line))
        return *early;
    const long long launched = monotonicNow();
    long long qapp = 0;
    long long applicationMade = 0;
    QuizStartUp startUp;
    startUp.file = line.file;
    startUp.stepTaken = [&](QuizStartStep step) {
        const long long now = monotonicNow();
        switch (step) {
        case QuizStartStep::ApplicationMade: qapp = now; break;
        case QuizStartStep::Translated: applicationMade = now; break;
        case QuizStartStep::WindowsMade: {
            // The chooser's child: it goes with the windows.
            auto *probe = new FirstFrameProbe(Form1);
            probe->mark("main", entered);
            probe->mark("launched", launched);
            probe->mark("qapp", qapp);
            probe->mark("application", applicationMade);
            probe->mark("windows", now);
            break;
        }
        }
    };
    return runQuiz(argc, argv, startUp);
}
