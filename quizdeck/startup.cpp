// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "application.h"
#include "glyphs.h"
#include "unit1.h"
#include "unit10.h"
#include "unit2.h"
#include "unit3.h"
#include "unit4.h"
#include "unit5.h"
#include "unit6.h"
#include "unit7.h"
#include "unit8.h"
#include "unit9.h"


namespace {

template <typename Form>
void create(std::vector<std::unique_ptr<QWidget>> &windows, Form *&global)
{
    auto form = std::make_unique<Form>();
    global = form.get();
    windows.push_back(std::move(form));
}

} // namespace

QuizWindows::QuizWindows()
{
    create(m_windows, Form1);
    create(m_windows, Form2);
    create(m_windows, Form3);
    create(m_windows, Form4);
    create(m_windows, Form5);
    create(m_windows, Form6);
    create(m_windows, Form7);
    create(m_windows, Form8);
    create(m_windows, Form9);
    create(m_windows, Form10);
}

QuizWindows::~QuizWindows()
{
    m_windows.clear();
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
    Form7 = nullptr;
    Form8 = nullptr;
    Form9 = nullptr;
    Form10 = nullptr;
}

void initQuizApplication()
{
    formkit::initApplication(formkit::questionMarkIcon());
}
