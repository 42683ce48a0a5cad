// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A form too large for its screen, made smaller, scrolling its controls.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace formkit {

// Where a form's designed client area, so framed, is larger than area even so, the form is made
// just small enough and scrolls its controls, by its scroll bars, the wheel, and to the control
// that takes the focus; a form that fits its content to its size itself (on its resize event)
// then has nothing to scroll. It takes its designed size again where that fits.
void fitClientIntoArea(QWidget *form, QSize designed, QMargins frame, const QRect &area);

// Whether the form has been made to scroll its controls, at some time: it then paints them again
// at every step.
bool scrollsItsControls(const QWidget *form);

} // namespace formkit
