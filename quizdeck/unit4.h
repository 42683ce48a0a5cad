// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window of topic 3.
#pragma once

#include "questionwindow.h"

class TForm4 : public QuestionWindow
{
public:
    TForm4() : QuestionWindow(4) {}
};

inline TForm4 *Form4 = nullptr;
