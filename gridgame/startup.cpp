// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "application.h"
#include "glyphs.h"

void initGridApplication()
{
    formkit::initApplication(formkit::gridgameIcon());
}
