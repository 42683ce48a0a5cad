// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's own start-up, as in its main.cpp, up to the window's first frame.
#include "firstframe.h"
#include "startup.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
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
