// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window of topic 4.
#pragma once

#include "questionwindow.h"

class TForm5 : public QuestionWindow
{
public:
    TForm5() : QuestionWindow(5) {}
};

inline TForm5 *Form5 = nullptr;
