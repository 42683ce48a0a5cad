// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Visible focus, judged by pixels: what a control's focus adds to the screen, against how the
// same place looks unfocused.
#pragma once

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

// WCAG's contrast ratio of two colours.
inline double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels of the focused picture that stand out at 3:1 or more against the same place unfocused.
inline int focusInk(const QImage &unfocused, const QImage &focused)
{
    int ink = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (contrast(unfocused.pixel(x, y), focused.pixel(x, y)) >= 3)
                ++ink;
        }
    }
    return ink;
}

// The control and a few pixels of what surrounds it, as its window shows them.
inline QImage around(QWidget *control)
{
    QWidget *window = control->window();
    const QRect place(control->mapTo(window, QPoint()), control->size());
    return window->grab(place.adjusted(-3, -3, 3, 3))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The keyboard user's way to a control: Tab until it has the focus.
inline bool tabTo(QWidget *control)
{
    for (int i = 0; i < 64 && !control->hasFocus(); ++i)
        QTest::keyClick(control->window()->windowHandle(), Qt::Key_Tab);
    return control->hasFocus();
}
