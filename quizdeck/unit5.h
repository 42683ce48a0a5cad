// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window Form5; the topic it serves is its content's to say (content.cpp).
#pragma once

#include "questionwindow.h"

class TForm5 : public QuestionWindow
{
public:
    TForm5()
        : QuestionWindow(5)
    { }
};

inline TForm5 *Form5 = nullptr;
