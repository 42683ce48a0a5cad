// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz's start-up as the program, its tools and its check job run it: each step in order,
// the windows there for a tool's own code and gone after it, the file's quiz on the board, and
// the program's own run showing the chooser until it is closed.
#include "memo.h"
#include "questionwindows.h"
#include "startup.h"
#include "unit1.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// The command line of the application object each start-up makes.
struct Arguments {
    int argc = 1;
    char name[12] = "tst_startup";
    char *argv[2] = {name, nullptr};
};

bool everyWindowMade()
{
    const QuestionWindowArray windows = allQuestionWindows();
    return Form1 && std::all_of(windows.begin(), windows.end(), [](QuestionWindow *window) {
               return window;
           });
}

bool everyWindowGone()
{
    const QuestionWindowArray windows = allQuestionWindows();
    return !Form1 && std::none_of(windows.begin(), windows.end(), [](QuestionWindow *window) {
        return window;
    });
}

} // namespace

class StartUpTest : public QObject
{
    Q_OBJECT

private slots:
    void eachStepEndsInOrderWithWhatItMade();
    void aToolsOwnCodeRunsOnTheWindowsAndGivesTheExitStatus();
    void theFilesQuizIsOnTheBoardBeforeTheChooserShows();
    void theProgramsRunShowsTheChooserUntilItIsClosed();
};

void StartUpTest::eachStepEndsInOrderWithWhatItMade()
{
    struct Seen {
        QuizStartStep step;
        bool application, windows;
        bool operator==(const Seen &) const = default;
    };
    QList<Seen> seen;
    QuizStartUp startUp = QuizStartUp::windowsAlone();
    startUp.stepTaken = [&](QuizStartStep step) {
        seen.append({step, QCoreApplication::instance() != nullptr, everyWindowMade()});
    };
    startUp.instead = [] { return 0; };
    Arguments arguments;
    QCOMPARE(runQuiz(arguments.argc, arguments.argv, startUp), 0);
    const QList<Seen> expected{{QuizStartStep::ApplicationMade, true, false},
                               {QuizStartStep::Translated, true, false},
                               {QuizStartStep::WindowsMade, true, true}};
    QVERIFY(seen == expected);
}

void StartUpTest::aToolsOwnCodeRunsOnTheWindowsAndGivesTheExitStatus()
{
    bool made = false;
    bool chooserHidden = false;
    QuizStartUp startUp = QuizStartUp::windowsAlone();
    startUp.instead = [&] {
        made = everyWindowMade();
        chooserHidden = !Form1->isVisible();
        return 7;
    };
    Arguments arguments;
    QCOMPARE(runQuiz(arguments.argc, arguments.argv, startUp), 7);
    QVERIFY(made);
    QVERIFY(chooserHidden);
    QVERIFY(everyWindowGone());
    QVERIFY(!QCoreApplication::instance());
}

void StartUpTest::theFilesQuizIsOnTheBoardBeforeTheChooserShows()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("урок.quiz")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("Тема: Проверка\n№1\nПервый вопрос\n№2\nВторой вопрос\n").toUtf8());
    file.close();

    QString title;
    QuizStartUp startUp = QuizStartUp::windowsAlone();
    startUp.file = file.fileName();
    startUp.instead = [&] {
        Form1->titleMemo(1)->ensureLoaded();
        title = Form1->titleMemo(1)->toPlainText();
        return 0;
    };
    Arguments arguments;
    QCOMPARE(runQuiz(arguments.argc, arguments.argv, startUp), 0);
    QCOMPARE(title, QStringLiteral("Проверка"));
}

void StartUpTest::theProgramsRunShowsTheChooserUntilItIsClosed()
{
    bool exposed = false;
    QuizStartUp startUp;
    startUp.stepTaken = [&](QuizStartStep step) {
        if (step != QuizStartStep::WindowsMade)
            return;
        // Runs in the event loop, once the chooser has been shown.
        QTimer::singleShot(0, Form1, [&] {
            exposed = QTest::qWaitForWindowExposed(Form1);
            Form1->close();
        });
        // Never waits for ever, whatever happened.
        QTimer::singleShot(20000, Form1, [] { QCoreApplication::exit(99); });
    };
    Arguments arguments;
    QCOMPARE(runQuiz(arguments.argc, arguments.argv, startUp), 0);
    QVERIFY(exposed);
    QVERIFY(everyWindowGone());
}

QTEST_APPLESS_MAIN(StartUpTest)
#include "tst_startup.moc"
