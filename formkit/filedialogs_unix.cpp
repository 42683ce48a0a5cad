// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filedialogs_p.h"

#include <QFileDialog>

namespace formkit {

namespace {

// Puts the file question to QFileDialog, with the filters joined into one string such as Text
// (*.txt *.md);;All (*).
QString qtFilter(const QList<FileFilter> &filters)
{
    QStringList parts;
    for (const FileFilter &filter : filters)
        parts << filter.name + QStringLiteral(" (") + filter.patterns.join(u' ') + u')';
    return parts.join(QStringLiteral(";;"));
}
} // namespace

// The start is a folder when opening and a path with a file name when saving; QFileDialog takes
// either in the same argument.
QString askFile(QWidget *owner, const QString &caption, const QString &start,
                const QList<FileFilter> &filters, bool save)
{
    return save ? QFileDialog::getSaveFileName(owner, caption, start, qtFilter(filters))
                : QFileDialog::getOpenFileName(owner, caption, start, qtFilter(filters));
}

} // namespace formkit
