// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick: an empty QWidget of the given client size, e.g. "barewindow 894x654"; with
// "label", one line of text in it, to tell what loading the fonts alone costs.
#include "firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const long long applicationMade = monotonicNow();
    int width = 0;
    int height = 0;
    const bool label = argc == 3 && qstrcmp(argv[2], "label") == 0;
    if ((argc != 2 && !label) || std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: barewindow WIDTHxHEIGHT [label]\n");
        return 2;
    }
    QWidget window;
    window.resize(width, height);
    if (label)
        new QLabel(QStringLiteral("Выберите задание"), &window);
    const long long windowsMade = monotonicNow();
    FirstFrameProbe probe(&window);
    probe.mark("application", applicationMade);
    probe.mark("windows", windowsMade);
    window.show();
    return application.exec();
}
