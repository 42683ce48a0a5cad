// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts_p.h"

namespace formkit {

namespace {

// fontconfig would answer a missing face with its generic default (a sans for Book Antiqua),
// so the stand-ins are chosen here, in order of preference.
constexpr StandIn unixStandIns[] = {
    {"Book Antiqua",
     {"Book Antiqua", "P052", "TeX Gyre Pagella", "URW Palladio L"},
     "the package fonts-urw-base35 holds P052"},
    {"Times New Roman",
     {"Times New Roman", "Liberation Serif", "Tinos", "DejaVu Serif"},
     "the package fonts-liberation2 holds Liberation Serif"},
    {"MS Sans Serif",
     {"MS Sans Serif", "Liberation Sans", "DejaVu Sans", "Arimo"},
     "the package fonts-liberation2 holds Liberation Sans"},
    {"DejaVu Serif",
     {"DejaVu Serif", nullptr, nullptr, nullptr},
     "the package fonts-dejavu-core holds DejaVu Serif"},
};

} // namespace

std::span<const StandIn> standIns()
{
    return unixStandIns;
}

QString missingFaceRemedy(const StandIn &standIn)
{
    return QString::fromLatin1(standIn.remedy);
}

} // namespace formkit
