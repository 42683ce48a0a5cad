// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading what a screenshot shows: rows of text, and the colours a picture is drawn in.
#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>

namespace screenink {

// Text ink: dark on the memos' white ground.
inline bool isInk(QRgb pixel)
{
    return qGray(pixel) < 96;
}

// The rows of text in image: runs of pixel rows holding ink, separated by rows without any.
inline int inkRows(const QImage &image)
{
    int rows = 0;
    bool inRow = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = isInk(image.pixel(x, y));
        if (ink && !inRow)
            ++rows;
        inRow = ink;
    }
    return rows;
}

// How a radio button is drawn, read from a shot of its 17-pixel-high box: the style puts a
// round indicator at the left, a dot in its middle when checked, all in paler greys when greyed.
struct RadioLook {
    bool marked;
    bool greyed;
};

inline RadioLook radioLook(const QImage &radio)
{
    const int middle = (qGray(radio.pixel(6, 7)) + qGray(radio.pixel(7, 7))
                        + qGray(radio.pixel(6, 8)) + qGray(radio.pixel(7, 8)))
                       / 4;
    const int ground = qGray(radio.pixel(3, 7));
    return {middle < ground - 40, ground < 250};
}

// The colour a glyph is drawn in: the question mark cyan, the nought's arrows green, the cross
// red; greyed glyphs and plain faces have none of them.
enum class GlyphColour { None, Cyan, Green, Red };

inline GlyphColour glyphColour(const QImage &image)
{
    int cyan = 0, green = 0, red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (c.red() < 100 && c.green() > 180 && c.blue() > 180)
                ++cyan;
            else if (c.red() < 90 && c.green() > 120 && c.blue() < 90)
                ++green;
            else if (c.red() > 170 && c.green() < 80 && c.blue() < 80)
                ++red;
        }
    }
    constexpr int enough = 12; // pixels: more than a stray edge, less than any glyph
    const int most = std::max({cyan, green, red});
    if (most < enough)
        return GlyphColour::None;
    return most == cyan ? GlyphColour::Cyan : most == green ? GlyphColour::Green : GlyphColour::Red;
}

} // namespace screenink
