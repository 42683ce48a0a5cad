// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fileaccess_p.h"

#include <QFile>
#include <QFileInfo>

namespace quiz {

// Windows names files in UTF-16, which a QString holds whole; its messages come in the language
// of the system.
FileStart readFileStart(const QString &path, qint64 most)
{
    FileStart start;
    const QFileInfo info(path);
    if (info.isDir()) {
        start.outcome = FileStart::Outcome::Folder;
        return start;
    }
    if (!info.exists()) {
        start.outcome = FileStart::Outcome::Missing;
        return start;
    }
    if (!info.isFile()) {
        start.outcome = FileStart::Outcome::Irregular;
        return start;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        start.outcome =
            info.isReadable() ? FileStart::Outcome::OpenFailed : FileStart::Outcome::NoPermission;
        start.reason = file.errorString();
        return start;
    }
    start.bytes = file.read(most);
    if (file.error() != QFileDevice::NoError) {
        start.outcome = FileStart::Outcome::ReadFailed;
        start.reason = file.errorString();
        start.bytes.clear();
        return start;
    }
    start.size = file.size();
    start.outcome = FileStart::Outcome::Read;
    return start;
}

} // namespace quiz
