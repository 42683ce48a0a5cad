// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizjobs.h"

#include "content.h"
#include "memo.h"
#include "quizfile.h"
#include "questionwindows.h"
#include "startup.h"
#include "unit1.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr formkit::FileJob jobs[] = {
    {"check", "Check a quiz file: print its problems, or that it has none, and end.",
     "Проверить файл викторины: вывести его ошибки или что их нет — и закончить."},
    {"save-example", "Write the built-in quiz to a file, as an example to edit, and end.",
     "Записать встроенную викторину в файл как образец для правки — и закончить."},
};

void print(FILE *stream, const QString &text)
{
    formkit::tell(stream, text, "quizdeck");
}

int saveExample(const QString &path)
{
    QString error;
    if (quiz::writeQuizFile(path, quiz::builtInQuiz(), &error))
        return 0;
    print(stderr, QStringLiteral("quizdeck: ") + error + u'\n');
    return 1;
}

int check(const QString &path, int argc, char **argv)
{
    const quiz::QuizReading reading = quiz::readQuizFile(path);
    if (!reading.quiz) {
        print(stdout, reading.errors.join(u'\n') + u'\n');
        return 1;
    }
#ifdef Q_OS_LINUX
    // Measuring the texts needs fonts, not a screen: the check runs where there is none.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication application(argc, argv);
    initQuizApplication();
    QStringList warnings;
    {
        QuizWindows windows;
        quiz::QuizImages images;
        const quiz::QuizReading withPictures = readQuizWithPictures(path, &images);
        if (!withPictures.quiz) {
            print(stdout, withPictures.errors.join(u'\n') + u'\n');
            return 1;
        }
        Form1->showQuiz(*withPictures.quiz, path, images);
        warnings = textsThatDoNotFit();
    }
    QString report = quiz::noErrorsMessage(int(reading.quiz->topics.size())) + u'\n';
    if (!warnings.isEmpty())
        report += warnings.join(u'\n') + u'\n';
    print(stdout, report);
    return 0;
}

} // namespace

const formkit::FileArguments quizFileArguments{"A quiz file to show instead of the built-in quiz.",
                                               "Файл викторины, которую показать вместо встроенной.", jobs};

int runQuizJob(const formkit::CommandLine &line, int argc, char **argv)
{
    if (line.job == u"save-example")
        return saveExample(line.file);
    return check(line.file, argc, argv);
}

QStringList textsThatDoNotFit()
{
    QStringList warnings;
    for (const quiz::TTopic &topic : Form1->topics()) {
        if (!topic.openEnabled)
            continue;  // a panel without a topic
        Memo *title = Form1->titleMemo(topic.number);
        title->ensureLoaded();
        const QString name = title->toPlainText().simplified();
        if (!title->textFits())
            warnings << QStringLiteral("Тема «%1»: название не помещается в панель, сократите его").arg(name);
        QuestionWindow *window = windowOfTopic(topic.number);
        for (int k = 1; k <= 2; ++k) {
            Memo *memo = k == 1 ? window->Memo1 : window->Memo2;
            memo->ensureLoaded();
            if (!memo->textFits())
                warnings << QStringLiteral("Тема «%1», №%2: текст не помещается в окно, сократите его").arg(name).arg(k);
        }
    }
    return warnings;
}
