// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Nine topics whose every question is as long as the quiz file's reader takes, far more than
// any box holds: the slowest quiz to open.
inline QString quizOfTheLongestTexts()
{
    const QStringList words{QStringLiteral("сорок"), QStringLiteral("два"), QStringLiteral("дробь"),
                            QStringLiteral("ответ"), QStringLiteral("задача")};
    QString quiz;
    for (int t = 1; t <= 9; ++t) {
        quiz += QStringLiteral("Тема: Длинная %1\n").arg(t);
        for (int k = 1; k <= 2; ++k) {
            QString text;
            for (int w = 0; text.size() < 19900; ++w)
                text += words[(w * 7 + t + k) % words.size()] + u' ';
            quiz += QStringLiteral("№%1\n").arg(k) + text.trimmed() + u'\n';
        }
    }
    return quiz;
}
