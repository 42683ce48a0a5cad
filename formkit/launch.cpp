// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launch.h"

#include "console.h"
#include "translation.h"
#ifdef Q_OS_LINUX
#include "xscreen.h"
#endif

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace formkit {

namespace {

QString tr(bool russian, const char *english, const char *russianText)
{
    return QString::fromUtf8(russian ? russianText : english);
}

// Qt's own options, which QGuiApplication, QApplication and the X11 platform take out of the
// command line themselves; listed so that the parser lets them through.
constexpr const char *qtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name", "visual",
    "style", "stylesheet", "qmljsdebugger",
};
constexpr const char *qtFlagOptions[] = {
    "reverse", "testability", "widgetcount", "nograb", "dograb", "qdevel", "qdebug",
};

#ifdef Q_OS_LINUX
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
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size()
                                  + (abstract ? 0 : 1));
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
    return tr(russianLocale(), "the X display \"%1\" shows %2-bit colour, at least %3-bit is needed",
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
        return tr(russianLocale(), "DISPLAY is not set", "переменная DISPLAY не задана");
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
    return tr(russianLocale(), "no X server answers at the display \"%1\"",
              "X-сервер не отвечает на дисплее «%1»").arg(display);
}

// Where Qt 6 starts on Wayland unless told otherwise.
bool waylandSession()
{
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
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
            return tr(russianLocale(), "no Wayland compositor: XDG_RUNTIME_DIR is not set",
                      "нет композитора Wayland: переменная XDG_RUNTIME_DIR не задана");
        path = runtime + u'/' + name;
    }
    if (connects(QFile::encodeName(path), false))
        return {};
    return tr(russianLocale(), "no Wayland compositor at %1", "нет композитора Wayland по адресу %1")
        .arg(path);
}
#endif

const char *guardedProgram = "";
QtMessageHandler previousHandler = nullptr;

// Qt ends with qFatal, that is abort() and a core dump, when no platform plugin starts, when a
// platform that did load finds no device while the application object is built (eglfs
// without DRM, minimalegl without EGL), or when it has no screen for the first window
// (linuxfb without a framebuffer). The checks before start-up catch the usual causes; this
// catches the rest.
void guardPlatformStart(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool noPlugin = message.contains(u"platform plugin");
    if (type == QtFatalMsg
        && (noPlugin || QCoreApplication::startingUp() || message.contains(u"no screens available"))) {
        // Qt's own words on a missing plugin only say to reinstall; other causes are worth
        // reading.
        if (!noPlugin && previousHandler)
            previousHandler(type, context, message);
        const bool russian = russianLocale();
        tell(stderr,
             QString::fromUtf8(guardedProgram) + QStringLiteral(": ")
                 + tr(russian,
                      "the graphical platform could not start (see above); start the program "
                      "from a desktop session\n",
                      "графическая платформа не запустилась (см. выше); запустите программу "
                      "из графического сеанса\n"),
             guardedProgram);
        std::_Exit(1);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

// The pieces of a path with a space that the shell split: an argument too many after a file
// whose name ends without an extension reads as the rest of the same path.
QString strayPiece(bool russian, const QString &before, const QStringList &stray)
{
    QString text = tr(russian, "Unexpected argument '%1'.", "Неожиданный аргумент «%1».").arg(stray.first());
    const QString lastName = QString(before).replace(u'\\', u'/').section(u'/', -1);
    if (before.isEmpty() || lastName.contains(u'.'))
        return text;
    return text + u' '
           + tr(russian, "The path seems to have a space in it: put it in quotes: \"%1\".",
                "Похоже, в пути есть пробел: возьмите путь в кавычки: \"%1\".")
                 .arg((QStringList{before} + stray).join(u' '));
}

} // namespace

void tell(FILE *stream, const QString &text, const char *program)
{
    if (writeText(text, stream == stderr))
        return;
#ifdef Q_OS_WIN
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(boxText(text).utf16()),
                reinterpret_cast<const wchar_t *>(QString::fromUtf8(program).utf16()),
                stream == stderr ? MB_ICONERROR : MB_ICONINFORMATION);
#else
    Q_UNUSED(program);
#endif
}

QString boxText(const QString &text)
{
    static const QRegularExpression option(QStringLiteral("^ +(\\S.*?) {2,}(\\S.*)$"));
    static const QRegularExpression continuation(QStringLiteral("^ {3,}(\\S.*)$"));
    QStringList lines;
    for (const QString &line : text.split(u'\n')) {
        if (const QRegularExpressionMatch match = option.match(line); match.hasMatch()) {
            lines.append(match.captured(1) + QStringLiteral(" — ") + match.captured(2));
            continue;
        }
        const QRegularExpressionMatch match = continuation.match(line);
        if (match.hasMatch() && !lines.isEmpty())
            lines.last() += u' ' + match.captured(1);
        else
            lines.append(line);
    }
    return lines.join(u'\n');
}

CommandLine parseCommandLine(const QStringList &arguments, const ProgramInfo &program)
{
    const bool russian = russianLocale();
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        tr(russian, program.summaryEnglish, program.summaryRussian) + u'\n'
        + tr(russian, "Qt's standard options (-platform, -style, -display, ...) are accepted too.",
             "Принимаются и стандартные параметры Qt (-platform, -style, -display, ...)."));
    // Worded as Qt's own help option, so Qt's translation serves them.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("QCommandLineParser", "Displays help on commandline options."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("QCommandLineParser", "Displays version information."));
    parser.addOption(help);
    parser.addOption(version);
    QList<QCommandLineOption> jobs;
    if (program.files) {
        parser.addPositionalArgument(tr(russian, "FILE", "ФАЙЛ"),
                                     tr(russian, program.files->english, program.files->russian),
                                     tr(russian, "[FILE]", "[ФАЙЛ]"));
        for (const FileJob &job : program.files->jobs) {
            jobs.append(QCommandLineOption(QString::fromLatin1(job.option), tr(russian, job.english, job.russian),
                                           tr(russian, "FILE", "ФАЙЛ")));
            parser.addOption(jobs.last());
        }
    }
    for (const char *name : qtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : qtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    CommandLine line;
    QString wrong;
    if (!parser.parse(arguments))
        wrong = parser.errorText();
    else if (const QStringList given = parser.positionalArguments();
             given.size() > (program.files ? 1 : 0)
             && std::none_of(jobs.cbegin(), jobs.cend(), [&](const QCommandLineOption &job) { return parser.isSet(job); }))
        wrong = strayPiece(russian, program.files ? given.first() : QString(), given.mid(program.files ? 1 : 0));
    if (wrong.isEmpty()) {
        QStringList asked;
        for (const QCommandLineOption &job : jobs) {
            if (parser.isSet(job))
                asked << job.names().first();
        }
        if (asked.size() > 1)
            wrong = tr(russian, "Give one of --%1 at a time, without another file.",
                       "Укажите только одно из --%1 и никакого другого файла.")
                        .arg(asked.join(QStringLiteral(", --")));
        else if (!asked.isEmpty() && !parser.positionalArguments().isEmpty())
            wrong = strayPiece(russian, parser.value(asked.first()), parser.positionalArguments());
        else if (!asked.isEmpty()) {
            line.action = CommandLine::Job;
            line.job = asked.first();
            line.file = parser.value(asked.first());
        } else if (!parser.positionalArguments().isEmpty()) {
            line.file = parser.positionalArguments().first();
        }
    }
    if (!wrong.isEmpty()) {
        line.action = CommandLine::Wrong;
        line.text = QString::fromUtf8(program.name) + QStringLiteral(": ") + wrong + u'\n' + parser.helpText();
        line.file.clear();
        line.job.clear();
    } else if (parser.isSet(help)) {
        line.action = CommandLine::Help;
        line.text = parser.helpText();
        if (program.keysEnglish)
            line.text += u'\n' + tr(russian, program.keysEnglish, program.keysRussian);
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Version;
        line.text = QString::fromUtf8(program.name) + u' ' + QStringLiteral(MATHLESSON_VERSION)
                    + u'\n'
                    + tr(russian,
                         "Copyright (C) 2026 The mathlesson developers\n"
                         "License GPLv3+: GNU GPL version 3 or later "
                         "<https://gnu.org/licenses/gpl.html>.\n"
                         "This is free software: you are free to change and redistribute it.\n"
                         "There is NO WARRANTY, to the extent permitted by law.\n",
                         "© 2026 Разработчики mathlesson\n"
                         "Лицензия GPLv3+: GNU GPL версии 3 или новее "
                         "<https://gnu.org/licenses/gpl.html>.\n"
                         "Это свободная программа: вы можете изменять и распространять её.\n"
                         "НИКАКИХ ГАРАНТИЙ не предоставляется в той мере, в какой это "
                         "допускает закон.\n");
    }
    line.platform = parser.value(QStringLiteral("platform"));
    line.display = parser.value(QStringLiteral("display"));
    return line;
}

void preferXWayland()
{
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && waylandSession()
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
}

QString missingDisplay(const QString &platform, const QString &display)
{
#ifdef Q_OS_LINUX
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
#else
    // Windows always has its desktop.
    Q_UNUSED(platform);
    Q_UNUSED(display);
    return {};
#endif
}

std::optional<int> launch(int argc, char **argv, const ProgramInfo &program, CommandLine *parsed)
{
    guardedProgram = program.name;
    previousHandler = qInstallMessageHandler(guardPlatformStart);

    CommandLine line;
    // Without arguments nothing is parsed: the start is exactly the program's usual one.
    if (argc > 1) {
        // A short-lived application object carries Qt's translation of the parser's texts.
        // It gets a copy, since it may take some of Qt's options out of what it is given.
        std::vector<char *> copy(argv, argv + argc);
        copy.push_back(nullptr);
        int count = argc;
        QCoreApplication parsing(count, copy.data());
        QTranslator translator;
        if (russianLocale() && translator.load(QStringLiteral("qtbase_ru"), qtTranslationFolder()))
            QCoreApplication::installTranslator(&translator);
        // As the system gave them: on Windows a file's name in any script, whatever the code page.
        line = parseCommandLine(QCoreApplication::arguments(), program);
    }
    switch (line.action) {
    case CommandLine::Help:
    case CommandLine::Version:
        tell(stdout, line.text, program.name);
        return 0;
    case CommandLine::Wrong:
        tell(stderr, line.text, program.name);
        return 2;
    case CommandLine::Job:
        if (parsed)
            *parsed = line;
        return std::nullopt;
    case CommandLine::Run:
        break;
    }
    if (parsed)
        *parsed = line;
    if (line.platform.isEmpty())
        preferXWayland();
    const QString missing = missingDisplay(line.platform, line.display);
    if (!missing.isEmpty()) {
        const bool russian = russianLocale();
        tell(stderr,
             QString::fromUtf8(program.name) + QStringLiteral(": ")
                 + tr(russian, "no graphical display is available (%1); start the program from a "
                               "desktop session\n",
                      "нет графического дисплея (%1); запустите программу из графического "
                      "сеанса\n")
                       .arg(missing),
             program.name);
        return 1;
    }
    return std::nullopt;
}

} // namespace formkit
