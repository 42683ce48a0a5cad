// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window Form8; the topic it serves is its content's to say (content.cpp).
#pragma once

#include "questionwindow.h"

class TForm8 : public QuestionWindow
{
public:
    TForm8()
        : QuestionWindow(8)
    { }
};

inline TForm8 *Form8 = nullptr;
