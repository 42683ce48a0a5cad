// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>

namespace formkit {

// What a form of fixed size needs besides on this platform.
Qt::WindowFlags platformFormFlags();

} // namespace formkit
