// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a program does before its application object exists: answer --help and --version,
// refuse a wrong option, and make sure a window can open at all.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace formkit {

// The program as the command line presents it; texts in UTF-8.
struct ProgramInfo
{
    const char *name;
    const char *summaryEnglish;
    const char *summaryRussian;
};

// Whether the user reads Russian: the first language of the desktop's interface is Russian.
bool russianLocale();

// What the command line asks for. Qt's own options (-platform, -style, -display, ...) are
// accepted and left to Qt.
struct CommandLine
{
    enum Action { Run, Help, Version, Wrong };
    Action action = Run;
    QString text;     // the help, the version or what is wrong, with the usage
    QString platform; // -platform, as Qt will read it
    QString display;  // -display, the X display Qt will open
};
CommandLine parseCommandLine(const QStringList &arguments, const ProgramInfo &program);

// Why no window could open on the platforms Qt would try, in the order Qt tries them (the
// -platform option, else QT_QPA_PLATFORM, else the desktop session's own); empty when one of
// them can start, or when it cannot be told in advance and Qt itself must try.
QString missingDisplay(const QString &platform, const QString &display);

// The help or a message as a message box shows it: its face is proportional, so the columns
// of spaces of the console's layout go, and each option is followed by its description.
QString boxText(const QString &text);

// Runs all of the above on the real command line and environment, and installs a last guard
// that turns Qt's failure to start any platform into a one-line message and exit status 1.
// Returns the exit status when the program must end before it begins: 0 after help or
// version, 1 without a display, 2 for a wrong command line.
std::optional<int> launch(int argc, char **argv, const ProgramInfo &program);

} // namespace formkit
