// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filedialogs.h"

#include "filedialogs_p.h"

#include <QDir>
#include <QStandardPaths>

namespace formkit {

namespace {

// Settles where a file dialog starts, then hands the question to the platform's askFile: a folder
// for opening, a full path with the suggested name for saving.
QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

QString askFileToOpen(QWidget *owner, const QString &caption, const QList<FileFilter> &filters,
                      const QString &folder)
{
    // A remembered folder may have been deleted since, so it counts only while it exists;
    // otherwise the default is taken.
    const QString start = !folder.isEmpty() && QDir(folder).exists() ? folder : startFolder();
    return askFile(owner, caption, start, filters, false);
}

QString askFileToSave(QWidget *owner, const QString &caption, const QString &suggestedName,
                      const QList<FileFilter> &filters)
{
    return askFile(owner, caption, QDir(startFolder()).filePath(suggestedName), filters, true);
}

} // namespace formkit
