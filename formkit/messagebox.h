// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace formkit {

// Application-modal box with one OK button and no icon; returns when it is closed.
void ShowMessageBox(const QString &text, const QString &caption);

} // namespace formkit
