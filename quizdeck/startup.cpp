// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "application.h"
#include "form.h"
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

#include <QPointer>

namespace {

// One question window at a time, each in an event loop turn of its own, so that a click that
// comes meanwhile waits for one window's preparation at most.
void prepareFrom(int form)
{
    QuestionWindow *const windows[] = {Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10};
    if (form - 2 >= int(std::size(windows)) || !windows[form - 2])
        return;
    QPointer<QuestionWindow> window = windows[form - 2];
    QMetaObject::invokeMethod(
        window,
        [window, form] {
            window->prepare();
            prepareFrom(form + 1);
        },
        Qt::QueuedConnection);
}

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
    // The question windows are built at start, as the program's rules want, but what they will
    // show is laid out once the chooser is on the screen.
    formkit::afterFirstFrame(Form1, [] { prepareFrom(2); });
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
