// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows kept within their screens: a screen too small for the program's largest window drawn
// at a smaller scale, where that leaves its text no smaller than designed; a window still too
// large made smaller and scrolled; each window moved into the screen's available area as it is
// shown.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <Qt>

class QWidget;

namespace formkit {

// The smallest device pixel ratio the windows are drawn at for the sake of fitting: Qt 6.4's
// widgets draw only part of each control below it, and no text is then smaller than designed.
// A window that does not fit even so is made smaller and scrolls (see formscroller.h).
constexpr double smallestFittingRatio = 1.0;

// A QT_SCALE_FACTOR that leaves a screen less than one device pixel per pixel draws the windows
// in pieces (Qt 6.4's widgets are not made for it): such a factor is taken as 1, and stderr is
// told so once. Call once the application object exists, before any window is created.
void keepWholeDevicePixels();

// What a screen's device pixel ratio is multiplied by so that a window of this client size, framed
// by frame (in device pixels), lies within area (device pixels): 1 where it fits at ratio (the
// platform's and the user's scale), never more; the ratio it leaves is a whole 32nd, and not below
// smallestFittingRatio unless ratio itself is.
double fittingScale(QSize client, QMargins frame, QSize area, double ratio);

// Takes a form of this client size and window flags into account: each screen on which the
// program's largest form would not fit is given a scale for all its windows. Call before the
// form's native window is made; screens added or changed later are scaled as they come.
void fitScreensTo(QSize client, Qt::WindowFlags flags);

// Where a frame goes so that the whole of it can be reached: moved just enough to lie inside
// area, or to area's top-left corner along a side where it is larger; unmoved where it fits.
QPoint fitIntoArea(const QRect &frame, const QRect &area);

// Fits the form to its screen's available area before its native window is first created, and
// again each time it is shown, as it appears framed by the window manager, and whenever its
// screen changes scale or area; in between the user may put it anywhere.
void keepOnScreen(QWidget *form);

} // namespace formkit
