// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The markup of a quiz's texts: x^2, x^{n+1}, a_1, a_{10}; \^ \_ \\ for the characters
// themselves. Apart from the file reader, so that a window draws a title without it.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quiz {

// ^ _ and \: the characters that mean something in markup, written \^ \_ \\ for themselves.
bool isMarkupCharacter(QChar c);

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
// A plain text as markup that shows it as it is: \ ^ _ written \\ \^ \_.
QString escapeMarkup(QStringView plain);

// parseMarkup's runs with where the row goes wrong, for the file reader to refuse it.
struct MarkupScan {
    QList<MarkupRun> runs;
    qsizetype openBrace = -1;    // where a ^{ or _{ with no } stands
    qsizetype nestedBrace = -1;  // where a ^{ or _{ with a { inside it stands
};
MarkupScan scanMarkup(QStringView row);

} // namespace quiz
