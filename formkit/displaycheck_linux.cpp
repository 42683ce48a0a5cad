// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "displaycheck.h"

#include "translation.h"
#include "xscreen.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace formkit {

namespace {

bool connects(const QByteArray &path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const qsizetype offset = abstract ? 1 : 0;
    if (path.size() + offset >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path + offset, path.constData(), path.size());
    // Never waits: a server too busy to take the connection at once is still there.
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socketFd < 0)
        return true; // cannot tell: Qt will try for itself
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    const bool connected = ::connect(socketFd, reinterpret_cast<sockaddr *>(&address), length) == 0
                           || errno == EAGAIN || errno == EINPROGRESS;
    ::close(socketFd);
    return connected;
}

bool isSocket(const QByteArray &path)
{
    struct stat status;
    return ::stat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

QString xScreenProblem(const QString &display)
{
    const int depth = xScreenDepth(display);
    if (depth == 0 || depth >= minimumXScreenDepth)
        return {};
    return inLanguage(russianLocale(),
                      "the X display \"%1\" shows %2-bit colour, at least %3-bit is needed",
                      "X-дисплей «%1» показывает %2-битный цвет, нужно не меньше %3 бит")
        .arg(display)
        .arg(depth)
        .arg(minimumXScreenDepth);
}

// An X server on this machine listens on /tmp/.X11-unix/X<n>, or on the abstract socket of
// that name. Where none does, nothing is asked of a server. A display elsewhere or of another
// form is left to Qt.
QString xProblem(const QString &display)
{
    // The language is looked up only for a message: QLocale::system() costs a start-up time.
    if (display.isEmpty())
        return inLanguage(russianLocale(), "DISPLAY is not set", "переменная DISPLAY не задана");
    const qsizetype colon = display.lastIndexOf(u':');
    const QString host = display.left(colon);
    if (colon < 0 || !(host.isEmpty() || host == u"unix"))
        return {};
    const QString number = display.mid(colon + 1).section(u'.', 0, 0);
    bool numeric = false;
    number.toUInt(&numeric);
    if (!numeric)
        return {};
    const QByteArray socket = "/tmp/.X11-unix/X" + number.toLatin1();
    if (isSocket(socket) || connects(socket, true))
        return xScreenProblem(display);
    return inLanguage(russianLocale(), "no X server answers at the display \"%1\"",
                      "X-сервер не отвечает на дисплее «%1»")
        .arg(display);
}

// Where Qt 6 starts on Wayland unless told otherwise.
bool waylandSession()
{
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
           || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
}

QString waylandProblem()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return {};
    QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = QStringLiteral("wayland-0");
    QString path = name;
    if (QDir::isRelativePath(name)) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return inLanguage(russianLocale(), "no Wayland compositor: XDG_RUNTIME_DIR is not set",
                              "нет композитора Wayland: переменная XDG_RUNTIME_DIR не задана");
        path = runtime + u'/' + name;
    }
    if (connects(QFile::encodeName(path), false))
        return {};
    return inLanguage(russianLocale(), "no Wayland compositor at %1",
                      "нет композитора Wayland по адресу %1")
        .arg(path);
}
} // namespace

void preferXWayland()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && waylandSession()
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

QString missingDisplay(const QString &platform, const QString &display)
{
    // Qt 6's own choice: -platform, else QT_QPA_PLATFORM, else Wayland in a Wayland session
    // and X11 after it.
    QString platforms = platform;
    if (platforms.isEmpty())
        platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
        platforms = QStringLiteral("xcb");
        if (waylandSession())
            platforms.prepend(QStringLiteral("wayland;"));
    }
    QStringList problems;
    for (const QString &candidate : platforms.split(u';', Qt::SkipEmptyParts)) {
        const QString name = candidate.section(u':', 0, 0).trimmed();
        QString problem;
        if (name == u"xcb")
            problem = xProblem(display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display);
        else if (name.startsWith(u"wayland"))
            problem = waylandProblem();
        if (problem.isEmpty())
            return {};
        problems.append(problem);
    }
    return problems.join(QStringLiteral("; "));
}

} // namespace formkit
