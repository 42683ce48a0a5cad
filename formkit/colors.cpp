// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace formkit {

// Turns a colour name into a QColor. Four names are read from the active group of the application
// palette at each call, so a colour kept by a caller does not follow a later palette change; the
// other three are constants.
QColor toQColor(TColor color)
{
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case TColor::clHighlight: return palette.color(QPalette::Active, QPalette::Highlight);
    case TColor::clBtnFace: return palette.color(QPalette::Active, QPalette::Button);
    case TColor::clWindow: return palette.color(QPalette::Active, QPalette::Base);
    case TColor::clWindowText: return palette.color(QPalette::Active, QPalette::Text);
    case TColor::clNavy: return QColor(0, 0, 128);
    case TColor::clMaroon: return QColor(128, 0, 0);
    case TColor::clSkyBlue: return QColor(166, 202, 240);
    }
    return {};
}

} // namespace formkit
