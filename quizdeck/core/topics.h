// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rule behind the chooser's nine open buttons.
#pragma once

#include "content.h"

#include <QString>

#include <array>

namespace quiz {

struct TTopic {
    int number; // 1..9, panels read row by row
    // Names of the controls and handler that carry the topic in the chooser window.
    const char *panel;
    const char *titleMemo;
    const char *promptLabel;
    const char *radio1;
    const char *radio2;
    const char *openButton;
    const char *clickHandler;
    const QuestionWindowContent *window;

    bool radio1Checked = false;
    bool radio1Enabled = true;
    bool radio2Checked = false;
    bool radio2Enabled = true;
    bool openEnabled = true;

    bool operator==(const TTopic &) const = default;
};

// What the rule needs of the window system; the chooser window supplies the real ones.
class TopicOperations
{
public:
    virtual ~TopicOperations() = default;
    virtual void ShowMessageBox(const QString &text, const QString &caption) = 0;
    virtual void ShowQuestionWindow(const QuestionWindowContent &window) = 0;
    virtual void ShowQuestion(const QuestionWindowContent &window, int k) = 0;
};

using TTopics = std::array<TTopic, 9>;

// Every topic as it is when the program starts.
TTopics initialTopics();

// The user's click on radio button k (1 or 2) of a topic; ignored when that button is disabled.
void Select(TTopics &Topics, int topic, int k);

// The body of a topic's click handler.
void OpenTopicQuestion(TTopics &Topics, int topic, TopicOperations &operations);

extern const char *const WarningText;
extern const char *const WarningCaption;

} // namespace quiz
