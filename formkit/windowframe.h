// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame the window manager will give a window, asked before the window is shown.
#pragma once

#include <QMargins>

#include <optional>

class QWindow;

namespace formkit {

// The frame, in device pixels, that the window manager gives window, created but not shown;
// none where the platform knows it as soon as the window exists (its frame margins then).
std::optional<QMargins> askWindowFrame(QWindow *window);

} // namespace formkit
