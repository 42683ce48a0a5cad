// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's own start-up, as in its main.cpp, up to the window's first frame.
#include "firstframe.h"
#include "launch.h"
#include "startup.h"
#include "translation.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const std::optional<int> early = formkit::launch(argc, argv, {"gamestart", "", ""}))
        return *early;
    QApplication application(argc, argv);
    formkit::loadQtTranslation();
    const long long applicationMade = monotonicNow();
    initGridApplication();
    TForm1 form;
    Form1 = &form;
    const long long windowsMade = monotonicNow();
    FirstFrameProbe probe(&form);
    probe.mark("application", applicationMade);
    probe.mark("windows", windowsMade);
    form.show();
    const int result = application.exec();
    Form1 = nullptr;
    return result;
}
