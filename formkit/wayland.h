// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What windows need on Qt's native Wayland platform, where Qt draws their title bars itself.
#pragma once

#include <QString>

class QWidget;

namespace formkit {

// Whether the windows run on Qt's native Wayland platform.
bool onWayland();

// Qt's title bar offers maximize on every window, and the compositor then asks for the whole
// screen; a window of fixed size cannot take it, and the compositor ends the program for the
// size it keeps. A fixed window taken out of the maximized state as soon as it is asked is
// never maximized. Also notes the window last pressed in (see below). Called once the
// application object exists, before any window is created; nothing on other platforms.
void watchWaylandWindows();

// The window the user last pressed a mouse button or a key in, while it is shown. A compositor
// tells a window it is active only after the click that made it so: a box opened by that click
// finds no active window to belong to.
QWidget *waylandPressedWindow();

// The width a window needs for Qt's own title bar on Wayland to show the whole caption.
int waylandTitleBarWidth(const QString &caption);

} // namespace formkit
