// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fileaccess_p.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <climits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quiz {

namespace {

// The system's reasons in the words of the board's messages; strerror would put English (or
// the C library's own language) into a Russian sentence.
QString reasonFor(int code)
{
    switch (code) {
    case EIO:
        return QStringLiteral("ошибка ввода-вывода: диск, флешка или сетевая папка не читается");
    case EACCES:
    case EPERM: return QStringLiteral("нет доступа");
    case ENOMEM: return QStringLiteral("не хватает памяти");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case ENXIO:
    case ENODEV: return QStringLiteral("устройство недоступно");
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH: return QStringLiteral("сетевая папка недоступна");
    case EFBIG:
    case EOVERFLOW: return QStringLiteral("файл слишком большой");
    case ENOTDIR: return QStringLiteral("часть пути к нему — не папка");
    case EAGAIN:
    case EBUSY: return QStringLiteral("файл занят");
    default: return QStringLiteral("системная ошибка %1").arg(code);
    }
}

// The one entry of folder whose name Qt decodes as name; empty if none or several do.
QByteArray entryReadAs(const QByteArray &folder, const QString &name)
{
    // A folder that cannot be listed gives an empty name, and nativePath then keeps Qt's own
    // encoding of that part.
    DIR *dir = opendir(folder.constData());
    if (!dir)
        return {};
    QByteArray found;
    int matches = 0;
    while (const dirent *entry = readdir(dir)) {
        const QByteArray native(entry->d_name);
        // The decoded forms are compared because the bad bytes cannot be got back from name: in a
        // UTF-8 locale "a" with byte 0xFE and "a" with byte 0xFF both decode to "a" and U+FFFD.
        if (QFile::decodeName(native) == name) {
            found = native;
            ++matches;
        }
    }
    closedir(dir);
    // With two such entries nothing tells which one was meant, so neither is picked.
    return matches == 1 ? found : QByteArray();
}

// The path as the system names it. Qt's own encoding gives each U+FFFD back as its three UTF-8
// bytes, which name no file that had a bad byte there.
QByteArray nativePath(const QString &path)
{
    const QByteArray plain = QFile::encodeName(path);
    if (!path.contains(QChar::ReplacementCharacter))
        return plain;
    struct stat status { };
    // The name may really hold the character U+FFFD. lstat does not follow a link, so a link whose
    // target is gone still counts as found here.
    if (lstat(plain.constData(), &status) == 0)
        return plain;
    const QStringList parts = path.split(u'/');
    QByteArray native; // the parts so far, as the system names them
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QByteArray name = QFile::encodeName(parts[i]);
        if (parts[i].contains(QChar::ReplacementCharacter)) {
            // The folder to search is what has been built so far. For "/x" the first part is
            // empty, so at "x" native is still empty and the root is searched; a relative path
            // starts in the current folder.
            const QByteArray folder = i == 0             ? QByteArray(".")
                                      : native.isEmpty() ? QByteArray("/")
                                                         : native;
            if (const QByteArray entry = entryReadAs(folder, parts[i]); !entry.isEmpty())
                name = entry;
        }
        native += (i > 0 ? "/" : "") + name;
    }
    return native;
}

} // namespace

FileStart readFileStart(const QString &path, qint64 most)
{
    FileStart start;
    const QByteArray native = nativePath(path);
    struct stat status { };
    if (stat(native.constData(), &status) != 0) {
        // errno is copied at once, before a later call can change it.
        const int code = errno;
        start.outcome = code == ENOENT         ? FileStart::Outcome::Missing
                        : code == ELOOP        ? FileStart::Outcome::LinkLoop
                        : code == ENAMETOOLONG ? FileStart::Outcome::PathTooLong
                        : code == EACCES       ? FileStart::Outcome::NoPermission
                                               : FileStart::Outcome::OpenFailed;
        start.reason = reasonFor(code);
        return start;
    }
    // Kind is checked before open because opening a pipe for reading can block until someone
    // writes to it.
    if (S_ISDIR(status.st_mode)) {
        start.outcome = FileStart::Outcome::Folder;
        return start;
    }
    if (!S_ISREG(status.st_mode)) {
        start.outcome = FileStart::Outcome::Irregular;
        return start;
    }
    int fd = -1;
    do {
        // O_CLOEXEC keeps the descriptor from programs started meanwhile.
        fd = open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int code = errno;
        start.outcome = code == EACCES || code == EPERM ? FileStart::Outcome::NoPermission
                        : code == ELOOP                 ? FileStart::Outcome::LinkLoop
                                                        : FileStart::Outcome::OpenFailed;
        start.reason = reasonFor(code);
        return start;
    }
    // This is the size of the whole file as stat saw it, so it can exceed the number of bytes
    // returned when most cuts the reading short.
    start.size = status.st_size;
    // The buffer is allocated in full before reading, so most sets the memory used even for a tiny
    // file.
    start.bytes.resize(qsizetype(std::min<qint64>(most, qint64(INT_MAX))));
    qsizetype got = 0;
    // One read may give less than was asked for. With most 10 and a file of 4 bytes, the first
    // read gives 4, the next gives 0 and ends the loop, and truncate leaves 4.
    while (got < start.bytes.size()) {
        const ssize_t n = read(fd, start.bytes.data() + got, size_t(start.bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            start.outcome = FileStart::Outcome::ReadFailed;
            // The reason is taken before close, which may set errno itself.
            start.reason = reasonFor(errno);
            close(fd);
            // A part read before the failure is not handed out.
            start.bytes.clear();
            return start;
        }
        if (n == 0)
            break;
        got += n;
    }
    close(fd);
    start.bytes.truncate(got);
    start.outcome = FileStart::Outcome::Read;
    return start;
}

} // namespace quiz
