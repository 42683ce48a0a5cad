// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick: an empty QWidget of the given client size, e.g. "barewindow 894x654"; with
// "label", one line of text in it in the default font, to tell what loading the fonts alone
// costs; with "title", the line in the quiz titles' face and size (P052 Bold, 32 px), the
// fairest measure for a window that must show text in that face.
#include "firstframe.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    const long long entered = monotonicNow();
    QApplication application(argc, argv);
    const long long applicationMade = monotonicNow();
    int width = 0;
    int height = 0;
    const bool label = argc == 3 && qstrcmp(argv[2], "label") == 0;
    const bool title = argc == 3 && qstrcmp(argv[2], "title") == 0;
    if ((argc != 2 && !label && !title) || std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: barewindow WIDTHxHEIGHT [label|title]\n");
        return 2;
    }
    QWidget window;
    window.resize(width, height);
    if (label || title) {
        auto *line = new QLabel(QStringLiteral("Выберите задание"), &window);
        if (title) {
            QFont font(QStringLiteral("P052"));
            font.setBold(true);
            font.setPixelSize(32);
            line->setFont(font);
            line->adjustSize();
        }
    }
    const long long windowsMade = monotonicNow();
    FirstFrameProbe probe(&window);
    probe.mark("main", entered);
    probe.mark("application", applicationMade);
    probe.mark("windows", windowsMade);
    window.show();
    return application.exec();
}
