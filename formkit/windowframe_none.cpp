// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Elsewhere the platform knows a window's frame as soon as the window exists.
#include "windowframe.h"

namespace formkit {

std::optional<QMargins> askWindowFrame(QWindow *)
{
    return std::nullopt;
}

} // namespace formkit
