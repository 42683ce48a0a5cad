// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows behind a modal box kept out of reach of assistive tools too.
#pragma once

namespace formkit {

// Makes the windows behind a modal box refuse what screen readers and switch controls send
// through the accessibility interfaces too, as they refuse the mouse and the keyboard. Called
// once the application object exists, before any window is created.
void refuseAccessibleInputBehindModalBoxes();

} // namespace formkit
