// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's own start-up, then games won by real clicks: prints the time from each winning
// click to the win box's frame on the screen, and whether the winning cell was painted first.
//   gamewin [GAMES]
#include "bitbtn.h"
#include "clicker.h"
#include "startup.h"
#include "translation.h"
#include "unit1.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int settleMs = 300;

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    formkit::loadQtTranslation();
    initGridApplication();
    TForm1 form;
    Form1 = &form;
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;

    Clicker clicker;
    FrameWatch watch(clicker);
    watch.arm([&form](QWidget *window) { return window == &form; });
    form.show();
    if (!spinUntil([&] { return watch.done(); }))
        return 1;
    spinUntil([] { return false; }, settleMs);

    // Noughts on 1, 2, 3; crosses on 4 and 5.
    formkit::TBitBtn *const moves[] = {form.BitBtn1, form.BitBtn4, form.BitBtn2, form.BitBtn5,
                                       form.BitBtn3};
    for (int game = 1; game <= games; ++game) {
        for (formkit::TBitBtn *cell : moves) {
            const bool winning = cell == form.BitBtn3;
            long long clicked = 0;
            if (winning) {
                watch.arm(
                    [](QWidget *window) { return qobject_cast<QMessageBox *>(window) != nullptr; },
                    [] {
                        QTimer::singleShot(0, [] {
                            if (QWidget *box = QApplication::activeModalWidget())
                                box->close();
                        });
                    });
            }
            clicked = winning ? clicker.clickAsAUser(cell) : clicker.click(cell);
            // From the release on: the pointer's arrival and the press repaint the cell before it.
            if (winning)
                watch.watchPaint(cell);
            if (!spinUntil([&] {
                    return cell->kind() != formkit::bkHelp && (!winning || watch.done());
                })) {
                std::fprintf(stderr, "gamewin: game %d did not go as played\n", game);
                return 1;
            }
            if (winning) {
                spinUntil([] { return QApplication::activeModalWidget() == nullptr; });
                const long long painted = watch.paintedAt();
                std::printf("winbox game=%d ms=%.3f cell_first=%d\n", game,
                            (watch.flushedAt() - clicked) / 1e6,
                            painted && painted < watch.flushedAt() ? 1 : 0);
            }
        }
        clicker.click(form.BitBtn11);
        spinUntil([&] { return form.BitBtn3->kind() == formkit::bkHelp; });
        spinUntil([] { return false; }, 30);
    }
    Form1 = nullptr;
    return 0;
}
