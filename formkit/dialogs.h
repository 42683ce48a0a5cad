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

// A heading over a list of problems, one a row, that scrolls when long; one OK button.
void showProblems(const QString &heading, const QStringList &problems, const QString &caption);

// One filter of a file dialog: its name and its patterns, such as *.txt.
struct FileFilter {
    QString name;
    QStringList patterns;
};

// The desktop's own dialog where the platform has one; an empty path when cancelled.
QString askFileToOpen(QWidget *owner, const QString &caption, const QList<FileFilter> &filters);
QString askFileToSave(QWidget *owner, const QString &caption, const QString &suggestedName,
                      const QList<FileFilter> &filters);

} // namespace formkit
