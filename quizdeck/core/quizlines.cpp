// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizlines_p.h"

#include "markup.h"

#include <QString>

#include <algorithm>
#include <iterator>
#include <optional>

namespace quiz {

namespace {

// Sorts single lines of a quiz file into kinds and recognises keywords written wrong. classify
// tries the line escape, then «#», then the word keywords through afterKeyword, then
// questionKeyword; what is left is text. misspeltKeyword and the two hint functions look again at
// a text line to tell what it was probably meant as. Nothing is kept between calls, and the values
// returned are views into the caller's line, so that text has to outlive them.
QStringView skipSpaces(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace())
        ++i;
    return s.mid(i);
}

// The rest of the line after «word :» at its start (spaces around allowed, any case), or a null
// view when the line does not start so.
std::optional<QStringView> afterKeyword(QStringView line, QStringView word)
{
    QStringView s = skipSpaces(line);
    if (!s.startsWith(word, Qt::CaseInsensitive))
        return std::nullopt;
    s = s.mid(word.size());
    while (!s.isEmpty() && s[0].isSpace())
        s = s.mid(1);
    if (s.isEmpty() || s[0] != u':')
        return std::nullopt;
    s = s.mid(1);
    // Just one space goes: after «Тема:» with two spaces, the second stays in the value.
    if (!s.isEmpty() && s[0] == u' ')
        s = s.mid(1);
    return s;
}

// 1 or 2 when the line is a question keyword: «№1», «№ 1», «N1», «No1», «No. 1», any case,
// spaces around, a dot or colon after the number allowed; else 0.
// Spaces aside, a question keyword is five characters at most («no.1:»).
constexpr int longestQuestionKeyword = 5;

bool longerThanAQuestionKeyword(QStringView line)
{
    int letters = 0;
    for (QChar c : line) {
        if (!c.isSpace() && ++letters > longestQuestionKeyword)
            return true;
    }
    return false;
}

int questionKeyword(QStringView line)
{
    if (longerThanAQuestionKeyword(line))
        return 0;
    QString s;
    for (QChar c : line) {
        if (!c.isSpace())
            s.append(c.toLower());
    }
    // One closing sign is dropped at most: «No. 1:» has become «no.1:», now «no.1», and the sign
    // before its digit is «no.». «№11» leaves «№1» as the sign and gives 0.
    if (s.endsWith(u'.') || s.endsWith(u':'))
        s.chop(1);
    if (s.size() < 2 || (s.back() != u'1' && s.back() != u'2'))
        return 0;
    const QStringView sign = QStringView(s).chopped(1);
    if (sign == u"№" || sign == u"n" || sign == u"no" || sign == u"no.")
        return s.back() == u'1' ? 1 : 2;
    return 0;
}

// Latin letters that look like Russian ones, as the Russian letters they stand for.
QChar russianLookAlike(QChar c)
{
    static constexpr char16_t latin[] = u"AaBCcEeHKkMOoPpTXxy";
    static constexpr char16_t russian[] = u"АаВСсЕеНКкМОоРрТХху";
    // The two arrays run in parallel, so a new pair goes into both at the same place; the bound
    // leaves out the closing zero.
    for (std::size_t i = 0; i + 1 < std::size(latin); ++i) {
        if (c == QChar(latin[i]))
            return QChar(russian[i]);
    }
    return c;
}

bool isDashOrStop(QChar c)
{
    return c == u'.' || c == u'-' || c == u'—' || c == u'–' || c == u';' || c == u',' || c == u'=';
}

} // namespace

// Folds the line's first word to lower-case Russian letters and compares it with the three word
// keywords; the branches then tell the slip from what follows the word. A result whose slip is
// None means the line is ordinary text.
Misspelt misspeltKeyword(QStringView raw, bool nextIsKeyword)
{
    Misspelt found;
    const QStringView s = skipSpaces(raw);
    qsizetype length = 0;
    while (length < s.size() && s[length].isLetter())
        ++length;
    const QStringView word = s.left(length);
    QString folded, latin;
    for (QChar c : word) {
        const QChar russian = russianLookAlike(c);
        if (russian != c && !latin.contains(c))
            latin += c;
        folded += russian.toLower();
    }
    QStringView rest = skipSpaces(s.mid(length));
    const struct {
        const char16_t *word;
        Kind kind;
    } keywords[] = {{u"тема", Kind::Topic}, {u"окно", Kind::Window}, {u"ответ", Kind::Answer}};
    for (const auto &keyword : keywords) {
        if (folded != QStringView(keyword.word))
            continue;
        found.kind = keyword.kind;
        // «Тема: Дроби» with a Latin «T» and «e» folds to «тема», latin holds «Te» and the value
        // is «Дроби».
        if (!latin.isEmpty() && rest.startsWith(u':')) {
            found.slip = Misspelt::LatinLetters;
            found.latin = latin;
            rest = rest.mid(1);
        } else if (keyword.kind == Kind::Topic && !rest.isEmpty() && rest[0].isDigit()) {
            // «Тема 1: Дроби», «Тема 2.»; «Тема 1 Дроби» only before a keyword, as the text of a
            // question may start so.
            QStringView after = rest;
            while (!after.isEmpty() && after[0].isDigit())
                after = after.mid(1);
            after = skipSpaces(after);
            const bool sign = !after.isEmpty() && (after[0] == u':' || isDashOrStop(after[0]));
            // A number with other text after it and no sign, «Тема 1 Дроби», counts before a
            // keyword alone; «Тема 1» by itself always counts.
            if (!sign && !after.isEmpty() && !nextIsKeyword)
                return {};
            found.slip = Misspelt::NumberAfterTopic;
            rest = sign ? after.mid(1) : after;
        } else if (!rest.isEmpty() && isDashOrStop(rest[0])
                   && (keyword.kind != Kind::Window || nextIsKeyword)) {
            found.slip = Misspelt::NoColon;
            rest = rest.mid(1);
        } else if (rest.isEmpty() && keyword.kind != Kind::Answer && nextIsKeyword) {
            found.slip = Misspelt::NoColon;
        } else if (keyword.kind == Kind::Topic && nextIsKeyword && word.size() == 4
                   && s.size() > length && s[length].isSpace()) {
            found.slip = Misspelt::NoColon;
        } else {
            // The word matched but nothing else points to a keyword, so the line stays text.
            return {};
        }
        if (!rest.isEmpty() && rest[0] == u' ')
            rest = rest.mid(1);
        found.value = rest;
        return found;
    }
    // «№1» with Russian letters for the Latin «No», or Latin ones among Russian in «Но1».
    if (longerThanAQuestionKeyword(s))
        return {};
    QString asLatin;
    for (QChar c : s) {
        asLatin += c == u'о' ? u'o' : c == u'О' ? u'O' : c == u'Н' ? u'N' : c;
    }
    // Russian «Но1» turns into «No1», question 1. latin stays empty here, by which the message
    // knows that the wrong letters are Russian.
    if (!questionKeyword(raw) && asLatin != s) {
        if (const int q = questionKeyword(asLatin)) {
            found.slip = Misspelt::LatinLetters;
            found.kind = q == 1 ? Kind::Question1 : Kind::Question2;
            return found;
        }
    }
    return {};
}

bool isBlank(QStringView s)
{
    // Narrower than isSpace: a row of no-break spaces is not blank.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

bool startsWithLineEscape(QStringView s)
{
    // A lone «\» is an escape too and stands for an empty row; «\» before a markup character or a
    // root word belongs to the markup.
    return !s.isEmpty() && s[0] == u'\\' && (s.size() == 1 || !isMarkupCharacter(s[1]))
           && !startsWithRootWord(s);
}

int questionKeywordWithText(QStringView row)
{
    QStringView s = skipSpaces(row);
    // Longer signs come first because the first match decides: with «n» ahead, «No. 1 Решите»
    // would leave «o. 1 …» and give 0.
    for (QStringView sign :
         {QStringView(u"№"), QStringView(u"no."), QStringView(u"no"), QStringView(u"n")}) {
        if (!s.startsWith(sign, Qt::CaseInsensitive))
            continue;
        QStringView rest = skipSpaces(s.mid(sign.size()));
        if (rest.size() >= 2 && (rest[0] == u'1' || rest[0] == u'2')
            && (rest[1].isSpace() || rest[1] == u'.' || rest[1] == u':' || rest[1] == u')')
            && !skipSpaces(rest.mid(2)).isEmpty())
            return rest[0] == u'1' ? 1 : 2;
        return 0;
    }
    return 0;
}

bool looksLikeTopicWithoutColon(QStringView line)
{
    const QStringView s = skipSpaces(line);
    return s.startsWith(u"тема", Qt::CaseInsensitive) && !afterKeyword(line, u"тема")
           && (s.size() == 4 || !s[4].isLetter());
}

Line classify(QStringView raw)
{
    Line line;
    // This has to come first, and on the raw line: «\#1» must give the text «#1», not a comment. A
    // space before the «\» makes it plain text.
    if (startsWithLineEscape(raw)) {
        line.value = raw.mid(1);
        line.escaped = true;
        return line;
    }
    const QStringView s = skipSpaces(raw);
    if (s.startsWith(u'#')) {
        line.kind = Kind::Comment;
        return line;
    }
    if (auto rest = afterKeyword(raw, u"тема")) {
        line.kind = Kind::Topic;
        line.value = *rest;
        return line;
    }
    if (auto rest = afterKeyword(raw, u"окно")) {
        line.kind = Kind::Window;
        line.value = *rest;
        return line;
    }
    if (auto rest = afterKeyword(raw, u"ответ")) {
        line.kind = Kind::Answer;
        line.value = *rest;
        return line;
    }
    // afterKeyword wants the colon right after the word, spaces aside, so «рис» does not match
    // «Рис.:» and each spelling needs its own entry.
    for (QStringView word : {QStringView(u"рисунок"), QStringView(u"рис."), QStringView(u"рис"),
                             QStringView(u"картинка")}) {
        if (auto rest = afterKeyword(raw, word)) {
            line.kind = Kind::Picture;
            line.value = *rest;
            return line;
        }
    }
    if (const int q = questionKeyword(raw)) {
        line.kind = q == 1 ? Kind::Question1 : Kind::Question2;
        return line;
    }
    line.value = raw;
    return line;
}

} // namespace quiz
