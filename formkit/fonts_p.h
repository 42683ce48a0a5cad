// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces that stand in for the designed ones, which differ by platform.
#pragma once

#include <QString>

#include <span>

namespace formkit {

struct StandIn {
    const char *face;
    // In order of preference; the first that is installed (or, on Windows, carried and loaded)
    // wins.
    const char *families[4];
    // What to tell the user when none of them is there.
    const char *remedy;
};

// The platform's stand-ins, one entry a designed face.
std::span<const StandIn> standIns();

// How the user may mend a face none of whose stand-ins is there, after "is installed, ".
QString missingFaceRemedy(const StandIn &standIn);

} // namespace formkit
