// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A quiz as a teacher writes it in a text file, and the built-in quiz in the same form.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace quiz {

// The texts of one topic, markup as written: x^2, x^{n+1}, a_1, a_{10}; \^ \_ \\ for the
// characters themselves.
struct TopicText {
    QStringList title;                     // the title's rows on the board
    QString caption;                       // the question window's caption, plain text
    std::array<QStringList, 2> questions;  // each question's rows, spaces significant
    int line = 0;                          // where "Тема:" stands in the file; 0 when built in

    friend bool operator==(const TopicText &, const TopicText &) = default;
};

// One to nine topics, in board order.
struct Quiz {
    QList<TopicText> topics;

    friend bool operator==(const Quiz &, const Quiz &) = default;
};

// The built-in quiz, as the board shows it without a file.
Quiz builtInQuiz();

// Either a quiz or every problem found in the file, each a sentence in Russian that says where
// and what to do; never both, never neither.
struct QuizReading {
    std::optional<Quiz> quiz;
    QStringList errors;
};

constexpr qint64 maxQuizFileBytes = 1024 * 1024;

// Reads a file's bytes: UTF-8 with or without a BOM, UTF-16 with a BOM, else Windows-1251. A
// byte that breaks UTF-8 after characters beyond ASCII read as UTF-8 is a damaged UTF-8 file,
// refused with its line.
QuizReading readQuiz(const QByteArray &bytes);
// Reads the file at path; a missing, unreadable, too large or binary file, or a folder, is
// refused with its reason.
QuizReading readQuizFile(const QString &path);

// The syntax, the line escape («\» at a line's start) included, is set out at the top of
// quizfile.cpp and in the comment lines writeQuiz heads a file with.
// The quiz in the file syntax, headed by comment lines that explain it: UTF-8 with a BOM and
// CRLF line ends, which Notepad shows right on every Windows. Reading it back gives the quiz.
QByteArray writeQuiz(const Quiz &quiz);
// Writes writeQuiz(quiz) to path, all or nothing: an existing file is replaced only once the new
// one is complete. On failure, false and, in *error when given, the reason in Russian.
bool writeQuizFile(const QString &path, const Quiz &quiz, QString *error);

// The caption a topic's question window has when the file gives no «Окно:»: the title's
// rows, each trimmed and with its markup taken out, the non-empty ones joined by one space.
QString defaultCaption(const QStringList &title);

// A plain text as markup that shows it as it is: \ ^ _ written \\ \^ \_.
QString escapeMarkup(QStringView plain);

// A count of topics in Russian with the noun agreeing: «1 тема», «3 темы», «5 тем», «12 тем»,
// «21 тема».
QString topicCount(int topics);
// What a check of a good file says: «Ошибок нет: 9 тем».
QString noErrorsMessage(int topics);

// One piece of a row of markup: on the baseline, raised or lowered.
struct MarkupRun {
    enum Shift { Baseline, Raised, Lowered };
    QString text;
    Shift shift = Baseline;

    friend bool operator==(const MarkupRun &, const MarkupRun &) = default;
};
// A row of markup in pieces, neighbours of one shift merged. ^ raises and _ lowers what
// follows it: a group in braces (x^{n+1}), a number with its sign (2^10, 10^-3), or else one
// character (x^n); \^ \_ \\ are the characters themselves, and so is a ^ or _ before a space or
// the row's end, and a run of two or more (a blank «____» to fill in). A brace with nothing to
// close it raises or lowers the rest of the row, and braces inside a group are matched and shown
// as they stand (the reader refuses both).
QList<MarkupRun> parseMarkup(QStringView row);
// The characters a reader reads: the markup taken out.
QString plainText(QStringView markup);

} // namespace quiz
