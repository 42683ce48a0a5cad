// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text for the user who started the program from a command line.
#pragma once

#include <QString>

#include <cstdio>

namespace formkit {

// Writes the text to standard output or standard error: to a Windows console (the program's
// own or, since the programs are graphical, the one of the command line that started them) as
// UTF-16, so that it reads right under any code page; to a pipe or file as UTF-8, as on Linux.
// Returns false when there is nowhere to write (a Windows program started from the desktop),
// so that the caller can show the text another way.
bool writeText(const QString &text, bool toStandardError);

// The help or a message as a message box shows it: its face is proportional, so the columns
// of spaces of the console's layout go, and each option, argument or key is followed by its
// description.
QString boxText(const QString &text);

// Text for a terminal, or on Windows, when the program was started with neither a console nor
// a redirection, for a message box under the program's name.
void tell(FILE *stream, const QString &text, const char *program);

} // namespace formkit
