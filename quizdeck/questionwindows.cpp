// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionwindows.h"

#include "content.h"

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

void prepareQuestionWindows()
{
    prepareFrom(firstForm);
}
