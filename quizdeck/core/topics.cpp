// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "topics.h"

namespace quiz {

// Keeps the state of the nine topics and decides what a click on a radio button or an open button
// does. The table starts with nothing chosen; Select records a choice, and OpenTopicQuestion reads
// it, shows the question through TopicOperations and disables that question's radio button.
// Callers count topics from 1, so a row's place in the array must stay its number less one.
const char *const WarningText = "Выбери номер вопроса!";
const char *const WarningCaption = "Внимательно!";

TTopics initialTopics()
{
    // The control numbering is irregular (no Button8; topic 7 has Button1): this table alone binds
    // each panel's controls to its row, as each topic's content alone names its window.
    auto row = [](int n, const char *panel, const char *memo, const char *label, const char *radio1,
                  const char *radio2, const char *button, const char *handler) {
        // The window pointer is borrowed, so the topic content must outlive the table. The five
        // flags left out take their defaults: nothing checked, everything enabled.
        return TTopic{
            n, panel, memo, label, radio1, radio2, button, handler, &topicContent(n).window};
    };
    return {{
        row(1, "Panel1", "Memo1", "Label1", "RadioButton1", "RadioButton2", "Button2",
            "Button2Click"),
        row(2, "Panel2", "Memo2", "Label2", "RadioButton3", "RadioButton4", "Button3",
            "Button3Click"),
        row(3, "Panel3", "Memo3", "Label3", "RadioButton5", "RadioButton6", "Button4",
            "Button4Click"),
        row(4, "Panel4", "Memo4", "Label6", "RadioButton11", "RadioButton12", "Button5",
            "Button5Click"),
        row(5, "Panel5", "Memo5", "Label4", "RadioButton7", "RadioButton8", "Button6",
            "Button6Click"),
        row(6, "Panel6", "Memo6", "Label5", "RadioButton9", "RadioButton10", "Button7",
            "Button7Click"),
        row(7, "Panel7", "Memo7", "Label9", "RadioButton17", "RadioButton18", "Button1",
            "Button1Click"),
        row(8, "Panel8", "Memo8", "Label7", "RadioButton13", "RadioButton14", "Button9",
            "Button9Click"),
        row(9, "Panel9", "Memo9", "Label8", "RadioButton15", "RadioButton16", "Button10",
            "Button10Click"),
    }};
}

void Select(TTopics &Topics, int topic, int k)
{
    // Topic 9 is index 8; at() throws std::out_of_range for 0 or 10.
    TTopic &t = Topics.at(std::size_t(topic - 1));
    // Both flags change together, so at most one is checked; any k but 1 or 2 changes nothing.
    if (k == 1 && t.radio1Enabled) {
        t.radio1Checked = true;
        t.radio2Checked = false;
    } else if (k == 2 && t.radio2Enabled) {
        t.radio2Checked = true;
        t.radio1Checked = false;
    }
}

void OpenTopicQuestion(TTopics &Topics, int topic, TopicOperations &operations)
{
    TTopic &t = Topics.at(std::size_t(topic - 1));
    // Equal flags mean no choice was made; returning here leaves the topic unchanged.
    if (t.radio1Checked == t.radio2Checked) {
        operations.ShowMessageBox(QString::fromUtf8(WarningText),
                                  QString::fromUtf8(WarningCaption));
        return;
    }
    operations.ShowQuestionWindow(*t.window);
    if (t.radio1Checked) {
        operations.ShowQuestion(*t.window, 1);
        // Only the enabled flag drops: the choice stays checked, so opening again before Select
        // picks question 2 shows question 1 again.
        t.radio1Enabled = false;
    } else if (t.radio2Checked) {
        operations.ShowQuestion(*t.window, 2);
        t.radio2Enabled = false;
    }
    // Opening 1, then 2, clears both flags, and only then is the open button disabled.
    if (!t.radio1Enabled && !t.radio2Enabled)
        t.openEnabled = false;
}

} // namespace quiz
