// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz's own start-up, then every question opened by real clicks: for each topic, question
// 2 (the window's first opening), question 2 again and question 1 (reopenings), each window
// closed in between. Prints the time from each click to the window's frame on the screen, and
// the peak resident memory at the first frame and after all 18 questions. With a quiz file, that
// quiz is shown instead of the built-in one, as when the program is started with it.
//   quizopen [FILE]
#include "clicker.h"
#include "firstframe.h"
#include "questionwindows.h"
#include "startup.h"
#include "topics.h"
#include "unit1.h"

#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

namespace {

// How long a user takes at least before the first click, after the chooser appears.
constexpr int settleMs = 300;
// And from a number to its topic's button, which is the pointer's way across the panel.
constexpr int pickToButtonMs = 150;

// Once the program's windows are made: the file's quiz on the board, if one is given, the
// chooser shown, then the clicks.
int openEveryQuestion(const QString &file)
{
    Clicker clicker;
    FrameWatch watch(clicker);
    watch.arm([](QWidget *window) { return window == Form1; });
    if (!file.isEmpty())
        Form1->startWithQuizFile(file);
    Form1->show();
    if (!spinUntil([&] { return watch.done(); }))
        return 1;
    const long firstFrameKb = peakRssKb();
    spinUntil([] { return false; }, settleMs);

    for (const quiz::TTopic &topic : quiz::initialTopics()) {
        auto *radio1 = Form1->findChild<QRadioButton *>(QString::fromLatin1(topic.radio1));
        auto *radio2 = Form1->findChild<QRadioButton *>(QString::fromLatin1(topic.radio2));
        auto *button = Form1->findChild<QPushButton *>(QString::fromLatin1(topic.openButton));
        QuestionWindow *window = questionWindow(topic.window->form);
        const struct {
            QRadioButton *pick;
            const char *kind;
        } openings[] = {{radio2, "first"}, {nullptr, "reopen"}, {radio1, "reopen"}};
        const char *failed = nullptr;
        for (const auto &opening : openings) {
            if (opening.pick) {
                // A click can fall between a window manager's moves of the window; once more then.
                for (int attempt = 0; attempt < 3 && !opening.pick->isChecked(); ++attempt) {
                    clicker.click(opening.pick);
                    spinUntil([&] { return opening.pick->isChecked(); }, 2000);
                }
                if (!opening.pick->isChecked()) {
                    failed = "the click on its number was not taken";
                    break;
                }
                spinUntil([] { return false; }, pickToButtonMs);
            }
            watch.arm([window](QWidget *shown) { return shown == window; });
            const long long clicked = clicker.clickAsAUser(button);
            if (!spinUntil([&] { return watch.done(); })) {
                failed =
                    window->isVisible() ? "its window showed no frame" : "its window did not open";
                break;
            }
            std::printf("open topic=%d window=%s kind=%s ms=%.3f\n", topic.number,
                        qPrintable(window->objectName()), opening.kind,
                        (watch.flushedAt() - clicked) / 1e6);
            window->close();
            spinUntil([] { return false; }, 30);
        }
        if (failed) {
            std::fprintf(stderr, "quizopen: topic %d: %s\n", topic.number, failed);
            return 1;
        }
    }
    std::printf("memory first_kb=%ld all_kb=%ld\n", firstFrameKb, peakRssKb());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QuizStartUp startUp;
    // Read once the application has taken its own options out of argv.
    startUp.instead = [&] {
        return openEveryQuestion(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    };
    return runQuiz(argc, argv, startUp);
}
