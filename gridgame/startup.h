// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Set-up of the game's application object, before its window is created.
#pragma once

void initGridApplication();
