// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "application.h"
#include "nextframe.h"
#include "glyphs.h"
#include "questionwindows.h"
#include "translation.h"
#include "unit1.h"
#include "warmup.h"

#include <QApplication>

namespace {

template <typename Form>
void create(std::vector<std::unique_ptr<QWidget>> &windows, Form *&global)
{
    auto form = std::make_unique<Form>();
    global = form.get();
    windows.push_back(std::move(form));
}

} // namespace

QuizWindowOwner::QuizWindowOwner()
{
    // Waits for the warm-up's, if it is still at it.
    awaitFontConfiguration();
    create(m_windows, Form1);
    visitQuestionWindows([this](auto *&global) { create(m_windows, global); });
    // The bridge has taken the bus by now.
    awaitSessionBus();
    // The question windows are built at start, as the program's rules want, but what they will
    // show is laid out once the chooser is on the screen.
    formkit::afterNextFrame(Form1, [] { prepareQuestionWindows(); });
}

QuizWindowOwner::~QuizWindowOwner()
{
    m_windows.clear();
    Form1 = nullptr;
    visitQuestionWindows([](auto *&global) { global = nullptr; });
}

void initQuizApplication()
{
    formkit::initApplication(formkit::questionMarkIcon());
}

QuizStartUp QuizStartUp::windowsAlone()
{
    QuizStartUp startUp;
    startUp.warmUp = false;
    startUp.translate = false;
    return startUp;
}

int runQuiz(int &argc, char **argv, const QuizStartUp &startUp)
{
    const auto taken = [&startUp](QuizStartStep step) {
        if (startUp.stepTaken)
            startUp.stepTaken(step);
    };
    if (startUp.warmUp)
        startQuizWarmUp();
    QApplication application(argc, argv);
    taken(QuizStartStep::ApplicationMade);
    if (startUp.translate)
        formkit::loadQtTranslation();
    taken(QuizStartStep::Translated);
    initQuizApplication();
    QuizWindowOwner windows;
    if (!startUp.file.isEmpty())
        Form1->startWithQuizFile(startUp.file);
    taken(QuizStartStep::WindowsMade);
    if (startUp.instead)
        return startUp.instead();
    Form1->show();
    return QApplication::exec();
}
