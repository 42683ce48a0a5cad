// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Places on the screen as assistive tools take them from the accessibility interfaces.
#pragma once

#include <QPoint>
#include <QRect>

class QWindow;

namespace formkit {

// A rect in Qt's global coordinates as the platform's accessibility bridge should report it: in
// the screen's own pixels, whatever Qt's scale (the platform's, QT_SCALE_FACTOR, a screen's own).
QRect toAccessibleScreen(const QRect &rect, const QWindow *window);

// A point an assistive tool gives in the screen's pixels, in Qt's global coordinates.
QPoint fromAccessibleScreen(QPoint point, const QWindow *window);

} // namespace formkit
