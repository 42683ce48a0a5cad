// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form_p.h"

namespace formkit {

// Without it Qt gives every window a sizing frame (WS_THICKFRAME), fixed size or not, and
// window managers under Wine then offer to maximize it.
Qt::WindowFlags platformFormFlags()
{
    return Qt::MSWindowsFixedSizeDialogHint;
}

} // namespace formkit
