// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A quiz's texts, as the file holds them and the board shows them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace quiz {

// A question's picture: its name as the file gives it, relative to the file's folder; empty for
// none.
struct QuestionPicture {
    QString name;
    int line = 0; // where its line stands in the file

    friend bool operator==(const QuestionPicture &, const QuestionPicture &) = default;
};

// The texts of one topic, markup as written (markup.h).
struct TopicText {
    QStringList title;                    // the title's rows on the board
    QString caption;                      // the question window's caption, plain text
    std::array<QStringList, 2> questions; // each question's rows, spaces significant
    std::array<QStringList, 2> answers; // each question's answer, kept from the class; empty: none
    std::array<QuestionPicture, 2> pictures;
    int line = 0;                       // where "Тема:" stands in the file; 0 when built in
    std::array<int, 2> questionLines{}; // where "№1" and "№2" stand; 0 when built in

    friend bool operator==(const TopicText &, const TopicText &) = default;
};

// One to nine topics, in board order.
struct Quiz {
    QList<TopicText> topics;

    friend bool operator==(const Quiz &, const Quiz &) = default;
};

} // namespace quiz
