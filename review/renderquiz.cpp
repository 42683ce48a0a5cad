// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the quiz's windows, in the states worth reviewing, to PNG files.
//   renderquiz OUTDIR [SCALE]     SCALE as in 1.5 renders as a desktop at 150 % shows them
//   renderquiz OUTDIR SCALE QUIZ  the question windows of a quiz file instead
#include "memo.h"
#include "questionwindows.h"
#include "render.h"
#include "startup.h"
#include "unit1.h"

#include <QPushButton>
#include <QRadioButton>

using review::save;

namespace {

// Both questions of every topic, each window hidden again after.
void saveEveryQuestion(const QString &prefix)
{
    for (int topic = 1; topic <= 9; ++topic) {
        QuestionWindow *window = windowOfTopic(topic);
        for (int k = 1; k <= 2; ++k) {
            window->showQuestion(k);
            save(window,
                 QStringLiteral("%1-%2-question%3").arg(prefix, window->objectName()).arg(k));
        }
        window->hide();
    }
}

// The question windows of a quiz file, and the chooser with its titles.
int renderQuizFile(const QString &path)
{
    if (!Form1->openQuizFile(path))
        return 1;
    saveEveryQuestion(QStringLiteral("file"));
    save(Form1, QStringLiteral("file-chooser"));
    return 0;
}

// The chooser fresh and part used, and every question of the built-in quiz.
int renderBuiltInQuiz()
{
    save(Form1, QStringLiteral("quizdeck-chooser-fresh"));

    saveEveryQuestion(QStringLiteral("quizdeck"));

    // Topic 1 half used, topic 4 finished, topic 7 picked but not opened.
    Form1->RadioButton2->click();
    Form1->Button2->click();
    Form1->RadioButton11->click();
    Form1->Button5->click();
    Form1->RadioButton12->click();
    Form1->Button5->click();
    Form1->RadioButton17->click();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != Form1)
            w->hide();
    }
    save(Form1, QStringLiteral("quizdeck-chooser-used"));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QString quizFile = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (!review::parseArguments(quizFile.isEmpty() ? argc : 3, argv, "renderquiz"))
        return 2;
    // On the screen parseArguments chose, and no event loop: the windows drawn, then the end.
    QuizStartUp startUp = QuizStartUp::windowsAlone();
    startUp.instead = [&] {
        return quizFile.isEmpty() ? renderBuiltInQuiz() : renderQuizFile(quizFile);
    };
    return runQuiz(argc, argv, startUp);
}
