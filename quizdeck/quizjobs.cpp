// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizjobs.h"

#include "console.h"
#include "content.h"
#include "memo.h"
#include "quizfile.h"
#include "questionwindows.h"
#include "startup.h"
#include "unit1.h"

#include <cstdio>

namespace {

// The help texts of the jobs, English first, then Russian. runQuizJob compares only the name
// "save-example" and takes whatever else comes as a check, so a job added here needs a branch of
// its own there.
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

// How a text missed its box, for a warning: «даже мелким шрифтом…» where it scrolls,
// «крупным шрифтом и показан мельче…» where it had to be smaller than designed; empty where it
// fits as designed.
// neuter: said of «название», not of «текст».
QString howItFits(const Memo *memo, bool neuter)
{
    // Scrolling is tested first: such a text may be in a smaller font as well, and a message about
    // the font alone would hide that part of the text is out of sight.
    if (!memo->textFits())
        return QStringLiteral("даже самым мелким шрифтом, и его придётся прокручивать");
    // A text designed for 27 pixels and shown at 22 is reported as «22 пикс. вместо 27».
    if (memo->font().pixelSize() < memo->designedPixelSize())
        return QStringLiteral("задуманным шрифтом и %1 мельче: %2 пикс. вместо %3")
            .arg(neuter ? QStringLiteral("показано") : QStringLiteral("показан"))
            .arg(memo->font().pixelSize())
            .arg(memo->designedPixelSize());
    return {};
}

QString titleDoesNotFit(int line, const QString &name, const QString &how)
{
    // The name and how go in with one call of arg, which fills both places in a single pass, so a
    // "%3" typed into a topic's name stays as it is.
    return QStringLiteral("Строка %1: название темы «%2» не помещается в панель %3; сократите его.")
        .arg(line)
        .arg(name, how);
}

QString questionDoesNotFit(int line, int k, const QString &topic, const QString &how,
                           bool withAnswer)
{
    return QStringLiteral(
               "Строка %1: текст вопроса №%2 темы «%3»%4 не помещается в окно %5; сократите его.")
        .arg(line)
        .arg(k)
        .arg(topic, withAnswer ? QStringLiteral(" вместе с ответом") : QString(), how);
}

int saveExample(const QString &path)
{
    QString error;
    if (quiz::writeQuizFile(path, quiz::builtInQuiz(), &error))
        return 0;
    print(stderr, QStringLiteral("quizdeck: ") + error + u'\n');
    return 1;
}

// What Qt says on the way (a runtime folder it makes up, a font it lacks) is no news about the
// file, and the check's output is read by teachers and scripts alike.
void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Warnings, information and debug messages are dropped; critical and fatal ones go to stderr,
    // which keeps stdout to the check's own report.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        print(stderr, QStringLiteral("quizdeck: ") + message + u'\n');
}

// Reads the file twice. The first reading comes before there is an application object, so a file
// with errors in its text is reported without making any window. The second, inside
// startUp.instead, adds the pictures, whose scaling depends on the screen. Errors in either give
// status 1.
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
    // Installed before runQuiz makes the application object, so that what Qt says while starting
    // is filtered too.
    qInstallMessageHandler(quietQt);
    QuizStartUp startUp = QuizStartUp::windowsAlone();
    // Capturing by reference holds because runQuiz calls this before it returns, while reading and
    // path still exist.
    startUp.instead = [&] {
        quiz::QuizImages images;
        const quiz::QuizReading withPictures = readQuizWithPictures(path, &images);
        if (!withPictures.quiz) {
            print(stdout, withPictures.errors.join(u'\n') + u'\n');
            return 1;
        }
        // The quiz has to be on the board first: textsThatDoNotFit measures the windows' memos,
        // not the strings of the quiz it is given.
        Form1->showQuiz(*withPictures.quiz, path, images);
        const QStringList warnings = textsThatDoNotFit(*withPictures.quiz);
        QString report = quiz::noErrorsMessage(int(reading.quiz->topics.size()),
                                               quiz::answerCount(*reading.quiz))
                         + u'\n';
        // Warnings are added to the report but leave the status at 0: a text that is too long does
        // not make the file wrong.
        if (!warnings.isEmpty())
            report += warnings.join(u'\n') + u'\n';
        print(stdout, report);
        return 0;
    };
    return runQuiz(argc, argv, startUp);
}

} // namespace

// The declaration in quizjobs.h gives this constant external linkage; without it a const at
// namespace scope would be private to this source.
const formkit::FileArguments quizFileArguments{
    "A quiz file to show instead of the built-in quiz.",
    "Файл викторины, которую показать вместо встроенной.", jobs};

int runQuizJob(const formkit::CommandLine &line, int argc, char **argv)
{
    if (line.job == u"save-example")
        return saveExample(line.file);
    return check(line.file, argc, argv);
}

QStringList textsThatDoNotFit(const quiz::Quiz &quiz)
{
    QStringList warnings;
    // There are windows for nine topics only, so the count is bounded here before windowOfTopic is
    // asked.
    for (qsizetype i = 0; i < quiz.topics.size() && i < 9; ++i) {
        const quiz::TopicText &text = quiz.topics[i];
        const int topic = int(i) + 1;
        Memo *title = Form1->titleMemo(topic);
        // Loaded before its text and font are read below, as both the name and the fit are taken
        // from the memo itself.
        title->ensureLoaded();
        // Line breaks and runs of spaces become single spaces, so a title laid out on two rows
        // reads as one name in the message.
        const QString name = title->toPlainText().simplified();
        if (const QString how = howItFits(title, true); !how.isEmpty())
            warnings << titleDoesNotFit(text.line, name, how);
        QuestionWindow *window = windowOfTopic(topic);
        for (int k = 1; k <= 2; ++k) {
            Memo *memo = k == 1 ? window->Memo1 : window->Memo2;
            memo->ensureLoaded();
            const int line = text.questionLines[std::size_t(k - 1)];
            if (const QString how = howItFits(memo, false); !how.isEmpty()) {
                // A question that misses its box by itself gets this one warning; its answer is
                // not tried, as adding text could only repeat the complaint.
                warnings << questionDoesNotFit(line, k, name, how, false);
            } else if (memo->hasAnswer()) {
                // The answer is shown just long enough to measure the two together, then hidden
                // again, so the next caller finds the question as it was.
                memo->setAnswerShown(true);
                if (const QString withAnswer = howItFits(memo, false); !withAnswer.isEmpty())
                    warnings << questionDoesNotFit(line, k, name, withAnswer, true);
                memo->setAnswerShown(false);
            }
        }
    }
    return warnings;
}
