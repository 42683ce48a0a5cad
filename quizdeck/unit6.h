// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window Form6; the topic it serves is its content's to say (content.cpp).
#pragma once

#include "questionwindow.h"

class TForm6 : public QuestionWindow
{
public:
    TForm6()
        : QuestionWindow(6)
    { }
};

inline TForm6 *Form6 = nullptr;
