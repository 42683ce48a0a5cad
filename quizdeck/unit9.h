// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window Form9; the topic it serves is its content's to say (content.cpp).
#pragma once

#include "questionwindow.h"

class TForm9 : public QuestionWindow
{
public:
    TForm9()
        : QuestionWindow(9)
    { }
};

inline TForm9 *Form9 = nullptr;
