// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where Qt has no Wayland platform the windows are never on it.
#include "wayland.h"

namespace formkit {

bool onWayland()
{
    return false;
}

void watchWaylandWindows() { }

QWidget *waylandPressedWindow()
{
    return nullptr;
}

int waylandTitleBarWidth(const QString &)
{
    return 0;
}

} // namespace formkit
