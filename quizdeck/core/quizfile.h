// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A quiz as a teacher writes it in a text file.
#pragma once

#include "quiz.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quiz {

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
// quizlines_p.h and in the comment lines writeQuiz heads a file with.
// The quiz in the file syntax, headed by comment lines that explain it: UTF-8 with a BOM and
// CRLF line ends, which Notepad shows right on every Windows. Reading it back gives the quiz.
QByteArray writeQuiz(const Quiz &quiz);
// Writes writeQuiz(quiz) to path, all or nothing: an existing file is replaced only once the new
// one is complete. On failure, false and, in *error when given, the reason in Russian.
bool writeQuizFile(const QString &path, const Quiz &quiz, QString *error);

// Whether a picture's name, as a question's «Рисунок:» line gives it, stays inside the quiz file's
// folder as written: not absolute, no drive, no «..» («/» and «\» both separate folders). Links
// leading out are the loading's to refuse (questionpictures.h).
bool pictureNameStaysInFolder(QStringView name);

// The caption a topic's question window has when the file gives no «Окно:»: the title's
// rows, each trimmed and with its markup taken out, the non-empty ones joined by one space.
QString defaultCaption(const QStringList &title);

// A count of topics in Russian with the noun agreeing: «1 тема», «3 темы», «5 тем», «12 тем»,
// «21 тема».
QString topicCount(int topics);
// What a check of a good file says: «Ошибок нет: 9 тем», and how many answers it holds where it
// has any: «Ошибок нет: 9 тем, ответов: 14».
QString noErrorsMessage(int topics, int answers = 0);
// The questions of the quiz that have an answer.
int answerCount(const Quiz &quiz);

} // namespace quiz
