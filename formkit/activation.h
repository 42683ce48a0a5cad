// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form activation as the platform's forms report it.
#pragma once

#include <functional>

class QWidget;

namespace formkit {

// Runs handler when the focus passes to form from no form or from another registered form.
// Leaving the program and coming back, or closing a message box over the form, does not run
// it again: windows that are not registered forms are not counted.
void onFormActivate(QWidget *form, std::function<void()> handler);

} // namespace formkit
