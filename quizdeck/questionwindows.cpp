// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionwindows.h"

#include "content.h"

#include "memo.h"
#include "unit1.h"

#include <QElapsedTimer>
#include <QFileInfo>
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
    const QuestionWindowArray windows = allQuestionWindows();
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

QuestionWindowArray allQuestionWindows()
{
    QuestionWindowArray windows{};
    std::size_t next = 0;
    visitQuestionWindows([&](QuestionWindow *window) { windows[next++] = window; });
    return windows;
}

QuestionWindow *questionWindow(int form)
{
    return allQuestionWindows()[form - firstForm];
}

QuestionWindow *windowOfTopic(int topic)
{
    return questionWindow(quiz::topicContent(topic).window.form);
}

quiz::QuizReading readQuizWithPictures(const QString &path, quiz::QuizImages *images)
{
    quiz::QuizReading reading = quiz::readQuizFile(path);
    if (!reading.quiz)
        return reading;
    QSize most;
    for (QuestionWindow *window : allQuestionWindows()) {
        if (!window)
            continue;
        for (const Memo *memo : {window->Memo1, window->Memo2})
            most = most.expandedTo(memo->size() * window->devicePixelRatioF());
    }
    quiz::PicturesLoading loading = quiz::loadPictures(*reading.quiz, QFileInfo(path).absolutePath(), most);
    if (!loading.errors.isEmpty()) {
        reading.quiz.reset();
        reading.errors = std::move(loading.errors);
        return reading;
    }
    *images = std::move(loading.images);
    return reading;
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
