// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window Form10; the topic it serves is its content's to say (content.cpp).
#pragma once

#include "questionwindow.h"

class TForm10 : public QuestionWindow
{
public:
    TForm10()
        : QuestionWindow(10)
    { }
};

inline TForm10 *Form10 = nullptr;
