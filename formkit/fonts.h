// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fonts by face name and character height, with installed stand-ins for missing faces.
#pragma once

#include "colors.h"

#include <QFont>
#include <QString>

class QWidget;

namespace formkit {

struct FontSpec {
    const char *face;
    int height; // em height in pixels, internal leading not counted
    bool bold;
    TColor color;
};

// The installed family used for a face: the face itself when present, else a stand-in of
// close design that covers Cyrillic.
QString resolveFace(const QString &face);

QFont makeFont(const FontSpec &spec);

// Sets the widget's font and paints its text in the spec's colour.
void applyFont(QWidget *widget, const FontSpec &spec);

} // namespace formkit
