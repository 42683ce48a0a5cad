// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Named colours as the window layouts use them.
#pragma once

#include <QColor>

namespace formkit {

enum class TColor {
    clHighlight, // desktop palette
    clBtnFace,
    clWindow,
    clWindowText,
    clNavy, // fixed
    clMaroon,
    clSkyBlue,
};

QColor toQColor(TColor color);

} // namespace formkit
