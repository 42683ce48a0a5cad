// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window Form4; the topic it serves is its content's to say (content.cpp).
#pragma once

#include "questionwindow.h"

class TForm4 : public QuestionWindow
{
public:
    TForm4()
        : QuestionWindow(4)
    { }
};

inline TForm4 *Form4 = nullptr;
