// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts_p.h"

namespace formkit {

namespace {

// Windows has "Palatino Linotype" where "Book Antiqua" is missing; the raster "MS Sans Serif"
// would not scale, so its TrueType successor stands for it. Wine has none of the serif faces,
// so the programs carry stand-ins of their own (formkit/fonts).
constexpr StandIn windowsStandIns[] = {
    {"Book Antiqua", {"Book Antiqua", "Palatino Linotype", "P052", nullptr}, nullptr},
    {"Times New Roman", {"Times New Roman", "Liberation Serif", nullptr, nullptr}, nullptr},
    {"MS Sans Serif", {"Microsoft Sans Serif", "Liberation Sans", nullptr, nullptr}, nullptr},
    // Signs of school maths in bold, for those the text's face lacks; Windows has no such face.
    {"DejaVu Serif", {"DejaVu Serif", nullptr, nullptr, nullptr}, nullptr},
};

} // namespace

std::span<const StandIn> standIns()
{
    return windowsStandIns;
}

QString missingFaceRemedy(const StandIn &)
{
    return QStringLiteral("and the program's own copies could not be loaded");
}

} // namespace formkit
