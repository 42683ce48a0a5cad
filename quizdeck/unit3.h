// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window Form3; the topic it serves is its content's to say (content.cpp).
#pragma once

#include "questionwindow.h"

class TForm3 : public QuestionWindow
{
public:
    TForm3()
        : QuestionWindow(3)
    { }
};

inline TForm3 *Form3 = nullptr;
