// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window of topic 1.
#pragma once

#include "questionwindow.h"

class TForm2 : public QuestionWindow
{
public:
    TForm2() : QuestionWindow(2) {}
};

inline TForm2 *Form2 = nullptr;
