// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rowlength.h"

#include <QVariant>
#include <QWidget>

namespace formkit {

namespace {

// Held on the widget itself, so that it goes with it.
constexpr char boundProperty[] = "formkit_maximumRowLength";

bool endsRow(QChar c)
{
    // A line separator is not among these, so it counts as a character of its row.
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

} // namespace

void setMaximumRowLength(QWidget *text, int length)
{
    text->setProperty(boundProperty, length);
}

int maximumRowLength(const QWidget *text)
{
    // An unset property gives an invalid QVariant, which toInt turns into 0: no bound.
    return text ? text->property(boundProperty).toInt() : 0;
}

bool rowsFit(QStringView before, QStringView inserted, QStringView after, int length)
{
    qsizetype row = 0;
    for (qsizetype i = before.size(); i > 0 && !endsRow(before[i - 1]); --i)
        ++row;
    for (const QChar c : inserted) {
        if (endsRow(c)) {
            row = 0;
            continue;
        }
        if (++row > length)
            return false;
    }
    qsizetype tail = 0;
    while (tail < after.size() && !endsRow(after[tail]))
        ++tail;
    // Checked even when nothing is inserted, since deleting a Return joins two rows: at length 5,
    // "abc" before and "def" after make 3 + 3 = 6, which is refused.
    return row + tail <= length;
}

} // namespace formkit
