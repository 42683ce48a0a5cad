// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Elsewhere a first frame faults its pages in as it paints them.
#include "backingstore.h"

namespace formkit {

void takePages(PixelPages) { }

} // namespace formkit
