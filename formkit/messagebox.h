// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace formkit {

// Application-modal box with one OK button and no icon; returns when it is closed.
void ShowMessageBox(const QString &text, const QString &caption);

// The caption of the boxes' one button: Cyrillic, as the platform's Russian boxes have it, where
// Qt's Russian keeps the Latin "OK" that screen readers spell out.
QString okButtonText();

// Makes the windows behind a modal box refuse what screen readers and switch controls send
// through the accessibility interfaces too, as they refuse the mouse and the keyboard. Called
// once the application object exists, before any window is created.
void refuseAccessibleInputBehindModalBoxes();

} // namespace formkit
