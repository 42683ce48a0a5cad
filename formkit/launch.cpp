// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launch.h"

#include "console.h"
#include "displaycheck.h"
#include "translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace formkit {

namespace {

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
        && (noPlugin || QCoreApplication::startingUp()
            || message.contains(u"no screens available"))) {
        // Qt's own words on a missing plugin only say to reinstall; other causes are worth
        // reading.
        if (!noPlugin && previousHandler)
            previousHandler(type, context, message);
        const bool russian = russianLocale();
        tell(stderr,
             QString::fromUtf8(guardedProgram) + QStringLiteral(": ")
                 + inLanguage(
                     russian,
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

} // namespace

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
        if (russianLocale() && loadQtCatalogue(translator))
            QCoreApplication::installTranslator(&translator);
        // As the system gave them: on Windows a file's name in any script, whatever the code page.
        line = parseCommandLine(QCoreApplication::arguments(), program);
    }
    switch (line.action) {
    case CommandLine::Help:
    case CommandLine::Version: tell(stdout, line.text, program.name); return 0;
    case CommandLine::Wrong: tell(stderr, line.text, program.name); return 2;
    case CommandLine::Job:
        if (parsed)
            *parsed = line;
        return std::nullopt;
    case CommandLine::Run: break;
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
                 + inLanguage(russian,
                              "no graphical display is available (%1); start the program from a "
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
