// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window of topic 6.
#pragma once

#include "questionwindow.h"

class TForm7 : public QuestionWindow
{
public:
    TForm7() : QuestionWindow(7) {}
};

inline TForm7 *Form7 = nullptr;
