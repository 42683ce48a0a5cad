// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start of a quiz file as the system gives it, and why not where it does not; private to the
// file's units. Each platform has its own (fileaccess_unix.cpp, fileaccess_win.cpp).
#pragma once

#include <QByteArray>
#include <QString>

namespace quiz {

struct FileStart {
    enum class Outcome {
        Read, // bytes and size hold what was read
        Folder,
        Missing,      // nothing at the path
        Irregular,    // a device, a pipe or a socket: reading it may never end
        NoPermission, // there, but the user may not read it
        LinkLoop,     // the path's symbolic links lead round in a circle
        PathTooLong,
        OpenFailed, // reason says why
        ReadFailed, // opened; reason says why it could not be read
    };
    Outcome outcome = Outcome::OpenFailed;
    QByteArray bytes; // at most the bytes asked for
    qint64 size = 0;  // the file's size, as the system gives it
    QString reason;   // in Russian, for OpenFailed and ReadFailed
};

// At most most bytes from the start of the file at path. On Linux a name that is not valid UTF-8
// comes as Qt decodes it (each bad byte a U+FFFD), from the command line, a drop or the dialog
// alike; it is found again on the disk where one name alone there reads so.
FileStart readFileStart(const QString &path, qint64 most);

} // namespace quiz
