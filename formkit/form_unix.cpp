// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form_p.h"

namespace formkit {

// The window manager gives a fixed size window no sizing frame by itself.
Qt::WindowFlags platformFormFlags()
{
    return {};
}

} // namespace formkit
