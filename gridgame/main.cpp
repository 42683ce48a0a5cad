// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launch.h"
#include "startup.h"
#include "translation.h"
#include "unit1.h"

#include <QApplication>

namespace {

// Laid out as the options above them, so that a message box reads them the same way.
constexpr const char *keysEnglish =
    "Keys:\n"
    "  1 ... 9         Put a mark in the cell of that number, row by row (1 top left).\n"
    "  Keypad 1 ... 9  The same, as the keypad's keys lie (7 top left).\n"
    "  Arrows          Move over the board; at its edge they stop.\n"
    "  Space, Enter    Put a mark in the cell with the focus.\n"
    "  Ctrl+Z          Take the last move back, again and again to the start of\n"
    "                  the game; not once the game is won.\n"
    "  Tab             Go on to the toolbar: new game, exit.\n";
// Holds the same entries in the same order as keysEnglish, so a changed key has to be changed in
// both. Descriptions start after 19 characters here, against 18 in the English text, and
// continuation lines are indented to match.
constexpr const char *keysRussian =
    "Клавиши:\n"
    "  1 … 9            Ход в клетку с этим номером, по строкам (1 — слева вверху).\n"
    "  Цифровой блок    То же, как лежат его клавиши 1 … 9 (7 — слева вверху).\n"
    "  Стрелки          Переход по полю; у края поля остаются на месте.\n"
    "  Пробел, Enter    Ход в клетку, на которой стоит выделение.\n"
    "  Ctrl+Z           Отменить последний ход, и ещё раз — до начала игры; выигранную\n"
    "                   игру отменить нельзя.\n"
    "  Tab              Переход к кнопкам вверху: новая игра, выход.\n";

// Designated initialisers must follow the order in which ProgramInfo declares its fields.
const formkit::ProgramInfo program{
    .name = "gridgame",
    .summaryEnglish = "Noughts and crosses for two players at one window.",
    .summaryRussian = "Крестики-нолики для двух игроков за одним окном.",
    .keysEnglish = keysEnglish,
    .keysRussian = keysRussian,
};

} // namespace

int main(int argc, char *argv[])
{
    // A value here is an exit code: the program ends with it before any application object or
    // window exists. An empty optional lets the start go on.
    if (const std::optional<int> early = formkit::launch(argc, argv, program))
        return *early;
    // Must exist before the form, as Qt allows no widget without it. Being declared first, it is
    // also destroyed last, after the form.
    QApplication Application(argc, argv);
    formkit::loadQtTranslation();
    initGridApplication();

    // The only window, and so the main one: closing it ends the event loop.
    TForm1 form;
    // Form1 points to a local object, so it is valid only while main is running the event loop.
    Form1 = &form;
    form.show();
    const int result = Application.exec();
    // Cleared while the form is still alive; the form is destroyed on return, and the pointer
    // would dangle from then on.
    Form1 = nullptr;
    return result;
}
