// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The boxes and file dialogs a program asks the user through, all application-modal.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace formkit {

// A question with the buttons «Да» and «Нет»; true for «Да». Closing the box is «Нет».
bool askYesNo(const QString &text, const QString &caption);

// A heading over a list of problems, one a row, that scrolls when long, and under it the advice,
// if any, as the box's last line; one OK button.
void showProblems(const QString &heading, const QStringList &problems, const QString &caption,
                  const QString &advice = QString());

// One filter of a file dialog: its name and its patterns, such as *.txt.
struct FileFilter {
    QString name;
    QStringList patterns;
};

// The desktop's own dialog where the platform has one; an empty path when cancelled. It starts in
// folder where one is given and there, else in the user's documents.
QString askFileToOpen(QWidget *owner, const QString &caption, const QList<FileFilter> &filters,
                      const QString &folder = QString());
QString askFileToSave(QWidget *owner, const QString &caption, const QString &suggestedName,
                      const QList<FileFilter> &filters);

} // namespace formkit
