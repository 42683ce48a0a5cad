// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window Form7; the topic it serves is its content's to say (content.cpp).
#pragma once

#include "questionwindow.h"

class TForm7 : public QuestionWindow
{
public:
    TForm7()
        : QuestionWindow(7)
    { }
};

inline TForm7 *Form7 = nullptr;
