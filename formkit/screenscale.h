// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows drawn proportionally smaller on a screen whose available area is smaller than they are.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <Qt>

#include <functional>

class QObject;
class QScreen;
class QWidget;

namespace formkit {

// The smallest device pixel ratio the windows are drawn at for the sake of fitting: Qt 6.4's
// widgets draw only part of each control below it, and no text is then smaller than designed.
// A window that does not fit even so is made smaller and scrolls (see fitClientIntoArea).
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

// Runs refit whenever a screen's scale or available area changes while the program runs, as
// long as context lives.
void onScreenChanges(QObject *context, std::function<void()> refit);

// The frame the program's windows are expected to get on this screen, in its logical pixels,
// where it was asked for; null where not.
QMargins expectedFrame(const QScreen *screen);

// Where a form's designed client area, so framed, is larger than area even so, the form is made
// just small enough and scrolls its controls, by its scroll bars, the wheel, and to the control
// that takes the focus; a form that fits its content to its size itself (on its resize event)
// then has nothing to scroll. It takes its designed size again where that fits.
void fitClientIntoArea(QWidget *form, QSize designed, QMargins frame, const QRect &area);

} // namespace formkit
