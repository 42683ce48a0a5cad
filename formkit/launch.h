// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a program does before its application object exists: answer --help and --version,
// refuse a wrong option, and make sure a window can open at all.
#pragma once

#include "commandline.h"

#include <optional>

namespace formkit {

// Parses the real command line (see parseCommandLine), answers help and version, checks the
// display (see missingDisplay) and installs a last guard that turns Qt's failure to start any
// platform into a one-line message and exit status 1.
// Returns the exit status when the program must end before it begins: 0 after help or
// version, 1 without a display, 2 for a wrong command line. A job needs no display. What the
// command line asked for goes into parsed, if given.
std::optional<int> launch(int argc, char **argv, const ProgramInfo &program,
                          CommandLine *parsed = nullptr);

} // namespace formkit
