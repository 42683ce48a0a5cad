// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The kinds of a quiz file's lines, which the reader reads by and the writer writes around;
// private to the two.
//
// The syntax, as the comment lines of a written file explain it:
// - «Тема: название» starts a topic; the rest of the line, less one space after the colon, is
//   the first row of the title; the lines after it up to «Окно:» or «№1» are further rows.
// - «Окно: заголовок» (optional, right after the title) is the question window's caption, plain
//   text, trimmed; without it the caption is defaultCaption(title).
// - «№1» and «№2» on lines of their own start the two questions; a question is every line up to
//   the next keyword line. Keywords: any case, spaces around them («тема :», «№ 1», «N1», «No1»).
// - «Ответ: …» after a question's text starts its answer, kept from the class until the host
//   shows it: the rest of the line, less one space after the colon, and the lines up to the next
//   keyword line.
// - «Рисунок: имя файла» (also «Рис.:», «Картинка:») inside a question puts that picture beside
//   its text; the name is relative to the quiz file's folder.
// - A line whose first character other than a space or tab is «#» is a comment, anywhere.
// - Blank lines (empty or spaces and tabs only) are dropped before and after a title and a
//   question; inside, every line stays as written, spaces included.
// - A line (or the rest of the «Тема:» line) that starts with «\» not followed by ^, _ or \ is
//   text as it stands after that «\»: never a keyword, a comment or a blank to drop. This is how
//   writeQuiz writes the rows that would otherwise be read as something else; the built-in quiz
//   needs it once, for topic 5 question 2's last row, a single space.
#pragma once

#include <QString>
#include <QStringView>

namespace quiz {

enum class Kind { Text, Comment, Topic, Window, Question1, Question2, Answer, Picture };

struct Line {
    Kind kind = Kind::Text;
    QStringView value; // a text line's row, a keyword's rest (Тема:, Окно:, Ответ:, Рисунок:)
    bool escaped = false; // a text row written with the line escape
};

Line classify(QStringView raw);

// Empty, or spaces and tabs only.
bool isBlank(QStringView s);
// Whether s opens with the line escape: a «\» that is not the start of \^ \_ \\.
bool startsWithLineEscape(QStringView s);

// The question keyword that a text row starts with, followed by more text on the same line
// («№1 Сократите дробь»): 1 or 2, else 0. Only for hints.
int questionKeywordWithText(QStringView row);
// Whether a line starts with the word «Тема» but lacks the colon that makes it a keyword.
bool looksLikeTopicWithoutColon(QStringView line);

// A text line that is a keyword written wrong: the kind it was meant as, and the rest of the
// line as that keyword's (a topic's title). Only what is plainly a keyword counts: Latin letters
// that look Russian in «Тема:», «Окно:», «Ответ:» or «№1», a number after «Тема», or a colon
// left out or put as another sign; «Тема Дроби» without a colon only where the next line that
// counts is «Окно:» or «№1», as after a topic's first line.
struct Misspelt {
    enum Slip { None, LatinLetters, NumberAfterTopic, NoColon };
    Slip slip = None;
    Kind kind = Kind::Text;
    QStringView value;
    QString latin; // the Latin letters among the Russian ones, for LatinLetters
};
Misspelt misspeltKeyword(QStringView raw, bool nextIsKeyword);

} // namespace quiz
