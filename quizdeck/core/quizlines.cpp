// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizlines_p.h"

#include "markup.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace quiz {

namespace {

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
    if (!s.isEmpty() && s[0] == u' ')
        s = s.mid(1);
    return s;
}

// 1 or 2 when the line is a question keyword: «№1», «№ 1», «N1», «No1», «No. 1», any case,
// spaces around, a dot or colon after the number allowed; else 0.
int questionKeyword(QStringView line)
{
    QString s;
    s.reserve(line.size());
    for (QChar c : line) {
        if (!c.isSpace())
            s.append(c.toLower());
    }
    if (s.endsWith(u'.') || s.endsWith(u':'))
        s.chop(1);
    if (s.size() < 2 || (s.back() != u'1' && s.back() != u'2'))
        return 0;
    const QStringView sign = QStringView(s).chopped(1);
    if (sign == u"№" || sign == u"n" || sign == u"no" || sign == u"no.")
        return s.back() == u'1' ? 1 : 2;
    return 0;
}

} // namespace

bool isBlank(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

bool startsWithLineEscape(QStringView s)
{
    return !s.isEmpty() && s[0] == u'\\' && (s.size() == 1 || !isMarkupCharacter(s[1]));
}

int questionKeywordWithText(QStringView row)
{
    QStringView s = skipSpaces(row);
    for (QStringView sign : {QStringView(u"№"), QStringView(u"no."), QStringView(u"no"), QStringView(u"n")}) {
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
    for (QStringView word : {QStringView(u"рисунок"), QStringView(u"рис."), QStringView(u"рис"), QStringView(u"картинка")}) {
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
