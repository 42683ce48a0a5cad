// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "markup.h"

namespace quiz {

bool isMarkupCharacter(QChar c)
{
    return c == u'^' || c == u'_' || c == u'\\';
}

MarkupScan scanMarkup(QStringView row)
{
    MarkupScan scan;
    auto add = [&scan](QStringView text, MarkupRun::Shift shift) {
        if (text.isEmpty())
            return;
        if (!scan.runs.isEmpty() && scan.runs.back().shift == shift)
            scan.runs.back().text += text;
        else
            scan.runs.append({text.toString(), shift});
    };
    const qsizetype n = row.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = row[i];
        if (c == u'\\') {
            if (i + 1 < n && isMarkupCharacter(row[i + 1])) {
                add(row.mid(i + 1, 1), MarkupRun::Baseline);
                i += 2;
            } else {
                add(row.mid(i, 1), MarkupRun::Baseline);
                ++i;
            }
            continue;
        }
        if (c != u'^' && c != u'_') {
            qsizetype j = i + 1;
            while (j < n && row[j] != u'\\' && row[j] != u'^' && row[j] != u'_')
                ++j;
            add(row.mid(i, j - i), MarkupRun::Baseline);
            i = j;
            continue;
        }
        const auto shift = c == u'^' ? MarkupRun::Raised : MarkupRun::Lowered;
        qsizetype end = i;
        while (end < n && row[end] == c)
            ++end;
        if (end - i >= 2 || end == n || row[end].isSpace()) {
            add(row.mid(i, end - i), MarkupRun::Baseline);
            i = end;
            continue;
        }
        qsizetype j = i + 1;
        if (row[j] == u'{') {
            // Braces matched by depth, so that an inner group (which the reader refuses) is
            // drawn raised as written, with no stray «}» after it.
            QString group;
            int depth = 0;
            ++j;
            while (j < n && (row[j] != u'}' || depth > 0)) {
                if (row[j] == u'\\' && j + 1 < n && isMarkupCharacter(row[j + 1])) {
                    group += row[j + 1];
                    j += 2;
                    continue;
                }
                if (row[j] == u'{') {
                    ++depth;
                    if (scan.nestedBrace < 0)
                        scan.nestedBrace = i;
                } else if (row[j] == u'}') {
                    --depth;
                }
                group += row[j];
                ++j;
            }
            if (j >= n)
                scan.openBrace = i;
            add(group, shift);
            i = j < n ? j + 1 : n;
            continue;
        }
        if (row[j] == u'\\' && j + 1 < n && isMarkupCharacter(row[j + 1])) {
            add(row.mid(j + 1, 1), shift);
            i = j + 2;
            continue;
        }
        auto isDigit = [&](qsizetype k) { return k < n && row[k] >= u'0' && row[k] <= u'9'; };
        if ((row[j] == u'-' || row[j] == u'−') && isDigit(j + 1))
            ++j;
        if (isDigit(j)) {
            while (isDigit(j))
                ++j;
        } else {
            j += (row[j].isHighSurrogate() && j + 1 < n && row[j + 1].isLowSurrogate()) ? 2 : 1;
        }
        add(row.mid(i + 1, j - i - 1), shift);
        i = j;
    }
    return scan;
}

QList<MarkupRun> parseMarkup(QStringView row)
{
    return scanMarkup(row).runs;
}

QString plainText(QStringView markup)
{
    QString out;
    for (const MarkupRun &run : scanMarkup(markup).runs)
        out += run.text;
    return out;
}

QString escapeMarkup(QStringView plain)
{
    QString out;
    out.reserve(plain.size());
    for (QChar c : plain) {
        if (isMarkupCharacter(c))
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace quiz
