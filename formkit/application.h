// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What both programs set on their application object before creating a window.
#pragma once

class QIcon;

namespace formkit {

// The same classic widget style on every desktop, and the program's icon.
void initApplication(const QIcon &icon);

} // namespace formkit
