// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionwindows.h"

#include "content.h"

#include "memo.h"

#include <QFileInfo>
#include <QPointer>

namespace {

constexpr int firstForm = 2;

// One window a turn, so that a click that comes meanwhile waits for one window's preparation at
// most.
void prepareFrom(int form)
{
    const QuestionWindows windows = questionWindows();
    if (form - firstForm >= int(windows.size()) || !windows[form - firstForm])
        return;
    QPointer<QuestionWindow> window = windows[form - firstForm];
    QMetaObject::invokeMethod(
        window,
        [window, form] {
            window->prepare();
            prepareFrom(form + 1);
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

quiz::QuizReading readQuizWithPictures(const QString &path, quiz::QuizImages *images)
{
    quiz::QuizReading reading = quiz::readQuizFile(path);
    if (!reading.quiz)
        return reading;
    QSize most;
    for (QuestionWindow *window : questionWindows()) {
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
    prepareFrom(firstForm);
}
