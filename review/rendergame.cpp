// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the game window, in the states worth reviewing, to PNG files.
//   rendergame OUTDIR [SCALE]
#include "bitbtn.h"
#include "render.h"
#include "startup.h"
#include "unit1.h"

#include <QTimer>

using review::save;

namespace {

// Clicks a cell; a win box that comes up is closed at once.
void play(formkit::TBitBtn *cell)
{
    QTimer::singleShot(100, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    cell->click();
}

} // namespace

int main(int argc, char *argv[])
{
    if (!review::parseArguments(argc, argv, "rendergame"))
        return 2;
    QApplication application(argc, argv);
    initGridApplication();

    TForm1 form;
    Form1 = &form;
    save(&form, QStringLiteral("gridgame-fresh"));
    for (formkit::TBitBtn *cell : {form.BitBtn5, form.BitBtn1})
        play(cell);
    save(&form, QStringLiteral("gridgame-noughts-to-move"));
    for (formkit::TBitBtn *cell : {form.BitBtn3, form.BitBtn9, form.BitBtn7})
        play(cell);
    save(&form, QStringLiteral("gridgame-noughts-won"));
    // The line through a column, and the two lines one move can make.
    const struct {
        const char *name;
        std::initializer_list<formkit::TBitBtn *> moves;
    } games[] = {
        {"gridgame-crosses-won-column",
         {form.BitBtn1, form.BitBtn2, form.BitBtn3, form.BitBtn5, form.BitBtn4, form.BitBtn8}},
        {"gridgame-noughts-won-two-lines",
         {form.BitBtn2, form.BitBtn5, form.BitBtn3, form.BitBtn6, form.BitBtn4, form.BitBtn8,
          form.BitBtn7, form.BitBtn9, form.BitBtn1}},
    };
    for (const auto &game : games) {
        form.BitBtn11->click();
        for (formkit::TBitBtn *cell : game.moves)
            play(cell);
        save(&form, QString::fromLatin1(game.name));
    }
    Form1 = nullptr;
    return 0;
}
