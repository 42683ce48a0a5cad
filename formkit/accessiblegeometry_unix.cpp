// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessiblegeometry.h"

#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

namespace formkit {

// Qt's AT-SPI bridge passes Qt's own coordinates on as they are; tools on the bus (magnifiers,
// mouse review, XTest) work in the X screen's pixels.
QRect toAccessibleScreen(const QRect &rect, const QWindow *window)
{
    if (rect.isNull())
        return rect;
    const QPoint topLeft = QHighDpi::toNativeGlobalPosition(rect.topLeft(), window);
    // Both corners from the same scale, so that neighbouring controls meet as they are drawn.
    const QPoint end = QHighDpi::toNativeGlobalPosition(
        rect.topLeft() + QPoint(rect.width(), rect.height()), window);
    return QRect(topLeft, end - QPoint(1, 1));
}

QPoint fromAccessibleScreen(QPoint point, const QWindow *window)
{
    return QHighDpi::fromNativeGlobalPosition(point, window);
}

} // namespace formkit
