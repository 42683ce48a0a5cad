// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console.h"

#include <QRegularExpression>
#include <QStringList>

namespace formkit {

QString boxText(const QString &text)
{
    // The first group is lazy, so it ends at the first run of two spaces: "  -h, --help  Displays
    // help" becomes "-h, --help — Displays help".
    static const QRegularExpression option(QStringLiteral("^ +(\\S.*?) {2,}(\\S.*)$"));
    static const QRegularExpression continuation(QStringLiteral("^ {3,}(\\S.*)$"));
    QStringList lines;
    for (const QString &line : text.split(u'\n')) {
        if (const QRegularExpressionMatch match = option.match(line); match.hasMatch()) {
            lines.append(match.captured(1) + QStringLiteral(" — ") + match.captured(2));
            continue;
        }
        // Tried only after the option pattern, because a deeply indented option line would match
        // this one too and be glued to the line before.
        const QRegularExpressionMatch match = continuation.match(line);
        if (match.hasMatch() && !lines.isEmpty())
            lines.last() += u' ' + match.captured(1);
        else
            lines.append(line);
    }
    return lines.join(u'\n');
}

} // namespace formkit
