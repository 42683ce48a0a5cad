// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The boxes a program tells and asks the user through, all application-modal, without a picture,
// over the window the user is working in.
#pragma once

#include <QString>
#include <QStringList>

namespace formkit {

// A box with one OK button; returns when it is closed.
void ShowMessageBox(const QString &text, const QString &caption);

// A question with the buttons «Да» and «Нет»; true for «Да». Closing the box is «Нет».
bool askYesNo(const QString &text, const QString &caption);

// A heading over a list of problems, one a row, that scrolls when long, and under it the advice,
// if any, as the box's last line; one OK button.
void showProblems(const QString &heading, const QStringList &problems, const QString &caption,
                  const QString &advice = QString());

// The caption of the boxes' one button: Cyrillic, as the platform's Russian boxes have it, where
// Qt's Russian keeps the Latin "OK" that screen readers spell out.
QString okButtonText();

} // namespace formkit
