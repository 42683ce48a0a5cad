// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessiblegeometry.h"

namespace formkit {

// Qt's UI Automation bridge turns its coordinates into the screen's pixels itself.
QRect toAccessibleScreen(const QRect &rect, const QWindow *)
{
    return rect;
}

QPoint fromAccessibleScreen(QPoint point, const QWindow *)
{
    return point;
}

} // namespace formkit
