// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures drawn by the program itself: button glyphs and window icons. Painted from vector
// shapes at whatever size and scale is asked for, so they stay sharp on every screen.
#pragma once

#include "glyphart.h"

#include <QIcon>

namespace formkit {

// Normal and greyed (QIcon::Disabled) forms; design size 18 x 18.
QIcon glyphIcon(Glyph glyph);

// The quiz's windows: a blue question mark on a transparent ground.
QIcon questionMarkIcon();

// The noughts and crosses program.
QIcon gridgameIcon();

} // namespace formkit
