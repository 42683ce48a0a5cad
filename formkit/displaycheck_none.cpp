// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows always has its desktop: nothing to check, nothing to prefer.
#include "displaycheck.h"

namespace formkit {

void preferXWayland() { }

QString missingDisplay(const QString &, const QString &)
{
    return {};
}

} // namespace formkit
