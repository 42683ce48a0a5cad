// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawings behind the glyphs and program icons. Needs no application object, so the icon
// generator in tools/ draws from the same code as the programs.
#pragma once

#include <QImage>

namespace formkit {

enum class Glyph {
    Help,  // cyan question mark
    Retry, // green circular arrows
    Abort, // red X
    Yes,   // green tick
    Close, // open door
};

enum class ProgramIcon {
    QuestionMark,
    Gridgame,
};

// A size x size picture of the glyph, drawn for that many pixels. The greyed form is the
// engraved grey of a disabled button: its lines in shadow grey over a white offset copy.
QImage glyphImage(Glyph glyph, int size, bool greyed = false);

// At exactly 32 pixels the icon's 16-colour design form (no antialiasing, fixed palette);
// at other sizes a smooth vector rendering, except the board at 16, which is set pixel by
// pixel so its rules stay sharp. The ground is transparent.
QImage programIconImage(ProgramIcon icon, int size);

// The icon's sizes worth offering to a desktop.
QList<int> programIconSizes();

} // namespace formkit
