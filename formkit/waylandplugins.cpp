// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Against a static Qt, Qt's Wayland platform finds its shell and title bars only among the
// plugins the program registers itself; CMake imports only the platforms' own.
#include <QtPlugin>

Q_IMPORT_PLUGIN(QWaylandXdgShellIntegrationPlugin)
Q_IMPORT_PLUGIN(QWaylandBradientDecorationPlugin)
