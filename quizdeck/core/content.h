// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz's built-in texts and the display attributes that belong to them.
#pragma once

#include "quiz.h"

#include <QString>

#include <array>
#include <span>

namespace quiz {

struct Box {
    int left, top, width, height;
};

struct TitleContent {
    std::span<const char *const> lines; // UTF-8
    int fontHeight;
    Box box; // in the topic's panel
};

struct QuestionContent {
    const char *memo;
    Box box; // in the question window's client area
    int fontHeight;
    bool readOnly;
    std::span<const char *const> lines; // UTF-8, spaces significant
    int trailingEmpty;
};

struct QuestionWindowContent {
    int form; // the window is Form<form>, of class TForm<form>
    const char *caption;
    int left, top; // frame on the screen
    int clientWidth, clientHeight;
    std::array<QuestionContent, 2> questions;

    QString name() const { return QStringLiteral("Form%1").arg(form); }
    QString className() const { return QStringLiteral("TForm%1").arg(form); }
};

struct TopicContent {
    TitleContent title;
    QuestionWindowContent window;
};

// Indexed by topic number - 1.
extern const std::array<TopicContent, 9> Content;

const TopicContent &topicContent(int topic);

// The memo's rows as its text: the lines, then the empty lines, one row each.
QString memoText(std::span<const char *const> lines, int trailingEmpty = 0);
inline QString memoText(const QuestionContent &q)
{
    return memoText(q.lines, q.trailingEmpty);
}
inline QString memoText(const TitleContent &t)
{
    return memoText(t.lines);
}

// The built-in quiz, as the board shows it without a file.
Quiz builtInQuiz();

} // namespace quiz
