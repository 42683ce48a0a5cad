// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a program does before its application object exists: answer --help and --version,
// refuse a wrong option, and make sure a window can open at all.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <span>

namespace formkit {

// A job a program does with a file named after an option of its own, without a window, such as
// checking it; texts in UTF-8.
struct FileJob
{
    const char *option;
    const char *english;
    const char *russian;
};

// The files a program takes on its command line: one to open as it starts, given alone, and
// its jobs; texts in UTF-8.
struct FileArguments
{
    const char *english;  // what the file given alone is
    const char *russian;
    std::span<const FileJob> jobs;
};

// The program as the command line presents it; texts in UTF-8.
struct ProgramInfo
{
    const char *name;
    const char *summaryEnglish;
    const char *summaryRussian;
    const FileArguments *files = nullptr;  // none where null
    // The keys the window takes, a section of the help after the options; none where null.
    const char *keysEnglish = nullptr;
    const char *keysRussian = nullptr;
};

// What the command line asks for. Qt's own options (-platform, -style, -display, ...) are
// accepted and left to Qt.
struct CommandLine
{
    enum Action { Run, Help, Version, Wrong, Job };
    Action action = Run;
    QString text;     // the help, the version or what is wrong, with the usage
    QString file;     // Run: the file to open, if any; Job: the job's file
    QString job;      // Job: the job's option
    QString platform; // -platform, as Qt will read it
    QString display;  // -display, the X display Qt will open
};
CommandLine parseCommandLine(const QStringList &arguments, const ProgramInfo &program);

// In a Wayland session with an X server beside it (XWayland) and no platform chosen (neither
// -platform nor QT_QPA_PLATFORM), the programs run on X, Wayland kept as the fallback: only there
// are windows put where they were designed to be, and their title bars as each window asks.
// A native Wayland client cannot place its windows, and Qt draws their title bars itself there,
// with minimize and maximize on every window. Sets QT_QPA_PLATFORM for Qt to read.
void preferXWayland();

// Why no window could open on the platforms Qt would try, in the order Qt tries them (the
// -platform option, else QT_QPA_PLATFORM, else the desktop session's own); empty when one of
// them can start, or when it cannot be told in advance and Qt itself must try.
QString missingDisplay(const QString &platform, const QString &display);

// The help or a message as a message box shows it: its face is proportional, so the columns
// of spaces of the console's layout go, and each option, argument or key is followed by its
// description.
QString boxText(const QString &text);

// Text for a terminal, or on Windows, when the program was started with neither a console nor
// a redirection, for a message box under the program's name.
void tell(FILE *stream, const QString &text, const char *program);

// Runs all of the above on the real command line and environment, and installs a last guard
// that turns Qt's failure to start any platform into a one-line message and exit status 1.
// Returns the exit status when the program must end before it begins: 0 after help or
// version, 1 without a display, 2 for a wrong command line. A job needs no display. What the
// command line asked for goes into parsed, if given.
std::optional<int> launch(int argc, char **argv, const ProgramInfo &program, CommandLine *parsed = nullptr);

} // namespace formkit
