// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console.h"

#include <QByteArray>

#include <cstdio>

namespace formkit {

bool writeText(const QString &text, bool toStandardError)
{
    FILE *stream = toStandardError ? stderr : stdout;
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
    return true;
}

// The program's name goes unused because no message box is shown here; any stream but stderr is
// written to standard output.
void tell(FILE *stream, const QString &text, const char *)
{
    writeText(text, stream == stderr);
}

} // namespace formkit
