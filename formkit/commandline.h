// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line both programs take: their own options and file, and Qt's, let through.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace formkit {

// A job a program does with a file named after an option of its own, without a window, such as
// checking it; texts in UTF-8.
struct FileJob {
    const char *option;
    const char *english;
    const char *russian;
};

// The files a program takes on its command line: one to open as it starts, given alone, and
// its jobs; texts in UTF-8.
struct FileArguments {
    const char *english; // what the file given alone is
    const char *russian;
    std::span<const FileJob> jobs;
};

// The program as the command line presents it; texts in UTF-8.
struct ProgramInfo {
    const char *name;
    const char *summaryEnglish;
    const char *summaryRussian;
    const FileArguments *files = nullptr; // none where null
    // The keys the window takes, a section of the help after the options; none where null.
    const char *keysEnglish = nullptr;
    const char *keysRussian = nullptr;
};

// What the command line asks for. Qt's own options (-platform, -style, -display, ...) are
// accepted and left to Qt.
struct CommandLine {
    enum Action { Run, Help, Version, Wrong, Job };
    Action action = Run;
    QString text;     // the help, the version or what is wrong, with the usage
    QString file;     // Run: the file to open, if any; Job: the job's file
    QString job;      // Job: the job's option
    QString platform; // -platform, as Qt will read it
    QString display;  // -display, the X display Qt will open
};
CommandLine parseCommandLine(const QStringList &arguments, const ProgramInfo &program);

} // namespace formkit
