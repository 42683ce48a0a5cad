// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionwindows.h"

#include "content.h"

#include "unit1.h"

#include <QElapsedTimer>
#include <QPointer>

namespace {

constexpr int firstForm = 2;

// Each preparation (a new quiz) starts the round anew; one still going stops.
int preparation = 0;
// Where preparing takes so long, the pointer over the chooser says the program is at work.
constexpr int busyAfterMs = 500;

bool preparing = false;

void showBusy(bool busy)
{
    if (!Form1)
        return;
    if (busy)
        Form1->setCursor(Qt::BusyCursor);
    else
        Form1->unsetCursor();
}

// One question a turn, so that a click or a key that comes meanwhile waits for one question's
// preparation at most.
void prepareFrom(int form, int round, QElapsedTimer clock)
{
    const QuestionWindows windows = questionWindows();
    if (round != preparation)
        return;
    if (form - firstForm >= int(windows.size()) || !windows[form - firstForm]) {
        preparing = false;
        showBusy(false);
        return;
    }
    QPointer<QuestionWindow> window = windows[form - firstForm];
    QMetaObject::invokeMethod(
        window,
        [window, form, round, clock] {
            if (round != preparation)
                return;
            const bool done = window->prepareNext();
            if (clock.hasExpired(busyAfterMs))
                showBusy(true);
            prepareFrom(done ? form + 1 : form, round, clock);
        },
        Qt::QueuedConnection);
}

} // namespace

QuestionWindows questionWindows()
{
    QuestionWindows windows{};
    std::size_t next = 0;
    visitQuestionWindows([&](QuestionWindow *window) { windows[next++] = window; });
    return windows;
}

QuestionWindow *questionWindow(int form)
{
    return questionWindows()[form - firstForm];
}

QuestionWindow *windowOfTopic(int topic)
{
    return questionWindow(quiz::topicContent(topic).window.form);
}

void prepareQuestionWindows()
{
    QElapsedTimer clock;
    clock.start();
    preparing = true;
    prepareFrom(firstForm, ++preparation, clock);
}

bool preparingQuestionWindows()
{
    return preparing;
}
