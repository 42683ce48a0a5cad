// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The file dialogs, application-modal: the desktop's own where the platform has one.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace formkit {

// One filter of a file dialog: its name and its patterns, such as *.txt.
struct FileFilter {
    QString name;
    QStringList patterns;
};

// An empty path when cancelled. It starts in
// folder where one is given and there, else in the user's documents.
QString askFileToOpen(QWidget *owner, const QString &caption, const QList<FileFilter> &filters,
                      const QString &folder = QString());
QString askFileToSave(QWidget *owner, const QString &caption, const QString &suggestedName,
                      const QList<FileFilter> &filters);

} // namespace formkit
