// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window of topic 9.
#pragma once

#include "questionwindow.h"

class TForm9 : public QuestionWindow
{
public:
    TForm9() : QuestionWindow(9) {}
};

inline TForm9 *Form9 = nullptr;
