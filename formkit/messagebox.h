// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace formkit {

// Application-modal box with one OK button and no icon; returns when it is closed.
void ShowMessageBox(const QString &text, const QString &caption);

// Makes the windows behind a modal box refuse what screen readers and switch controls send
// through the accessibility interfaces too, as they refuse the mouse and the keyboard. Called
// once the application object exists, before any window is created.
void refuseAccessibleInputBehindModalBoxes();

} // namespace formkit
