// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the reader says about a quiz file, each problem a sentence in Russian that says where and
// what to do; private to the file's units. A message about a line starts with that line's
// number.
#pragma once

#include "markup.h"
#include "quizlines_p.h"

#include <QSize>
#include <QString>
#include <QStringView>

namespace quiz::messages {

QString quoted(QStringView s);
// At most `most` characters of s, with an ellipsis where cut, at a word's end where one is near.
QString shortened(QStringView s, qsizetype most = 40);
QString atLine(int line);

// How a message names a topic: by its title, else by its line.
enum class TopicForm { AfterU, Nominative }; // «у темы «Дроби»», «тема «Дроби»»
QString topicName(const QString &title, int line, TopicForm form = TopicForm::AfterU);

// The file itself; name is the quoted path, or empty for bytes read from memory.
QString tooLarge(qint64 bytes, const QString &name = {});
QString isFolder(const QString &name);
QString notFound(const QString &name);
QString notRegularFile(const QString &name);
QString cannotOpen(const QString &name, bool readable, const QString &why);
QString cannotReadOn(const QString &name, const QString &why);
QString linkLoop(const QString &name);
QString pathTooLong(const QString &name);

// Its bytes as text; byte is the value of the bad byte, never ASCII.
QString damagedUtf8(int line, uchar byte);
QString truncatedUtf16();
QString damagedUtf16(int line);
QString controlCharacter(int line, char16_t code);
// A file of another kind: what it is, «рисунок» or «документ PDF».
QString notAQuiz(const QString &what);
// An 8-bit file in another code page than Windows-1251: its name, «KOI8-R».
QString otherEncoding(const QString &encoding);

// Its lines.
QString beforeFirstTopic(int line, Kind kind);
QString topicWithoutColonHint(int line);
// A keyword written wrong (misspeltKeyword): the line as written and how to write it.
QString misspeltKeyword(int line, QStringView written, const Misspelt &misspelt);
QString emptyWindow(int line);
QString secondWindow(int line, const QString &topic, int firstLine);
QString windowAfterQuestion(int line);
QString textAfterWindow(int line);
QString repeatedQuestion(int line, const QString &topic, int question, int firstLine);
QString question1AfterQuestion2(int line, const QString &topic, int question2Line);
QString pictureOutsideQuestion(int line);
QString pictureWithoutName(int line);
QString secondPicture(int line, int question, int firstLine);
QString pictureOutsideFolder(int line, const QString &name);

// Its pictures, as they are loaded; name as the line gives it.
QString pictureNotFound(int line, const QString &name);
QString pictureNotAFile(int line, const QString &name);
QString pictureLinkLeadsOut(int line, const QString &name);
QString pictureCannotOpen(int line, const QString &name, const QString &why);
QString pictureTooLarge(int line, const QString &name, qint64 bytes, qint64 most);
QString pictureTooManyPixels(int line, const QString &name, QSize size, qint64 most);
QString pictureUnknownFormat(int line, const QString &name);
// format: «GIF», where this build's Qt was made without its reader.
QString pictureFormatNotRead(int line, const QString &name, const QString &format);
QString pictureDamaged(int line, const QString &name, const QString &why);

// Its topics.
QString wordTooLong(int line, qsizetype longest, qsizetype most);
QString textTooLong(int line, qsizetype length, qsizetype most);
// from: the row from the ^{ or _{ on.
QString unclosedBrace(int line, QStringView from);
// What to write instead of a row's markup that goes wrong; row is the row as written.
QString markupProblem(int line, const MarkupProblem &problem, QStringView row);
QString noTitle(int line);
QString noQuestion(int line, const QString &topic, int question);
QString questionKeywordWithTextHint(int line, int question);
QString titleRowMayBeQuestionHint(int line, const QString &row);
QString emptyQuestion(int line, int question, const QString &topic);
QString answerBeforeQuestion(int line);
QString secondAnswer(int line, int question, const QString &topic, int firstLine);
QString emptyAnswer(int line, int question, const QString &topic);
QString noTopics();
QString tooManyTopics(int topics, int most, int line, const QString &header);

} // namespace quiz::messages
