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
    "gridgame",
    "Noughts and crosses for two players at one window.",
    "Крестики-нолики для двух игроков за одним окном.",
};

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> early = formkit::launch(argc, argv, program))
        return *early;
    QApplication Application(argc, argv);
    formkit::loadQtTranslation();
    initGridApplication();

    // The only window, and so the main one: closing it ends the event loop.
    TForm1 form;
    Form1 = &form;
    form.show();
    const int result = Application.exec();
    Form1 = nullptr;
    return result;
}
