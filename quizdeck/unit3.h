// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window of topic 2.
#pragma once

#include "questionwindow.h"

class TForm3 : public QuestionWindow
{
public:
    TForm3() : QuestionWindow(3) {}
};

inline TForm3 *Form3 = nullptr;
