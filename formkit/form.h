// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Top-level window set-up shared by every form of both programs.
#pragma once

#include "colors.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

namespace formkit {

enum class TitleBar {
    MenuAndMinimize, // system menu, minimize and close; no maximize
    CaptionOnly,     // no system menu and no buttons
};

struct FormSpec {
    const char *name;
    const char *caption; // UTF-8
    QPoint framePos;     // top-left of the frame on the screen
    QSize clientSize;
    TColor color;
    TitleBar titleBar;
};

// Fixed single border: the client area cannot be resized and there is no maximize. Each time
// the form is shown it is kept within the screen's available area (see keepOnScreen).
void setupForm(QWidget *form, const FormSpec &spec);

} // namespace formkit
