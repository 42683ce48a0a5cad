// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether a window can open at all, asked before Qt starts its platform.
#pragma once

#include <QString>

namespace formkit {

// In a Wayland session with an X server beside it (XWayland) and no platform chosen (neither
// -platform nor QT_QPA_PLATFORM), the programs run on X, Wayland kept as the fallback: only there
// are windows put where they were designed to be, and their title bars as each window asks.
// A native Wayland client cannot place its windows, and Qt draws their title bars itself there,
// with minimize and maximize on every window. Sets QT_QPA_PLATFORM for Qt to read.
void preferXWayland();

// Why no window could open on the platforms Qt would try, in the order Qt tries them (the
// -platform option, else QT_QPA_PLATFORM, else the desktop session's own); empty when one of
// them can start, or when it cannot be told in advance and Qt itself must try.
QString missingDisplay(const QString &platform, const QString &display);

} // namespace formkit
