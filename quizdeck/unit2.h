// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window Form2; the topic it serves is its content's to say (content.cpp).
#pragma once

#include "questionwindow.h"

class TForm2 : public QuestionWindow
{
public:
    TForm2()
        : QuestionWindow(2)
    { }
};

inline TForm2 *Form2 = nullptr;
