// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Question window of topic 5.
#pragma once

#include "questionwindow.h"

class TForm6 : public QuestionWindow
{
public:
    TForm6() : QuestionWindow(6) {}
};

inline TForm6 *Form6 = nullptr;
