// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace formkit {

// Qt draws nothing on an X screen of fewer colours than it has pixel formats for: on an 8-bit
// screen a paint crashes or a window stays black.
constexpr int minimumXScreenDepth = 15;

// The bits per pixel of the X screen at display; 0 where the server cannot be asked (Qt then
// says why).
int xScreenDepth(const QString &display);

} // namespace formkit
