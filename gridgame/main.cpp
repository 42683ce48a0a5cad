// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication Application(argc, argv);
    initGridApplication();

    // The only window, and so the main one: closing it ends the event loop.
    TForm1 form;
    Form1 = &form;
    form.show();
    const int result = Application.exec();
    Form1 = nullptr;
    return result;
}
