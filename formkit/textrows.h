// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text of a box broken into rows that fit it on any screen.
#pragma once

#include <QString>

class QFont;
class QLabel;
class QScreen;
class QWidget;

namespace formkit {

// The text broken into rows no wider than width in font: at spaces where it can be, anywhere
// inside a word longer than a row (a file's path, a name without spaces).
QString textRows(const QString &text, const QFont &font, int width);

// The widest a box's text can be for the box, with its frame and margins, to stay within the
// screen.
int boxTextRoom(const QWidget *box, const QScreen *screen);

// The widest a box's text runs before it is wrapped, as Qt's boxes have it, within that room.
int boxTextWidth(const QWidget *box, const QScreen *screen);

// Shows text in label in rows of at most width; a screen reader still reads the text as given.
// Qt wraps a label's text only at spaces: one long word made a box wider than the screen.
void setTextInRows(QLabel *label, const QString &text, int width);

// The screen a box for owner opens on: owner's, or else the one under the pointer.
const QScreen *boxScreen(const QWidget *owner);

} // namespace formkit
