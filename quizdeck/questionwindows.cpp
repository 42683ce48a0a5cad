// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionwindows.h"

#include "content.h"

#include "memo.h"
#include "spoken.h"
#include "unit1.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>

namespace {

constexpr int firstForm = 2;

// Each preparation (a new quiz) starts the round anew; one still going stops.
int preparation = 0;
// Where preparing takes so long, the chooser says the program is at work, and how far it is.
constexpr int busyAfterMs = 500;

bool preparing = false;

QString openingTitle(int window, int windows)
{
    return QStringLiteral("Открывается викторина… %1 из %2").arg(window).arg(windows);
}
const QString openingSaid = QStringLiteral("Открывается викторина…");
const QString openedSaid = QStringLiteral("Викторина открыта");

// Whether the chooser tells of the progress, and its own title meanwhile. The built-in quiz,
// slow to prepare only on a slow PC, keeps the chooser's title and says nothing: only the
// pointer shows the program at work.
bool progressShown = false;
bool progressTold = false;
QString choosersTitle;

formkit::Announcer *choosersAnnouncer()
{
    static QPointer<formkit::Announcer> announcer;
    if (!announcer && Form1)
        announcer = new formkit::Announcer(Form1);
    return announcer;
}

// At form (of firstForm..), or done where form is past the last.
void showProgress(int form, int windows)
{
    if (!Form1)
        return;
    const bool done = form - firstForm >= windows;
    if (!progressShown && done)
        return;
    if (!progressShown) {
        progressShown = true;
        progressTold = !Form1->quizFile().isEmpty();
        choosersTitle = Form1->windowTitle();
        Form1->setCursor(Qt::BusyCursor);
        if (formkit::Announcer *announcer = choosersAnnouncer(); announcer && progressTold)
            announcer->announce(openingSaid);
    }
    if (!done) {
        const QString title = openingTitle(form - firstForm + 1, windows);
        if (progressTold && Form1->windowTitle() != title)
            Form1->setWindowTitle(title);
        return;
    }
    progressShown = false;
    Form1->unsetCursor();
    if (!progressTold)
        return;
    Form1->setWindowTitle(choosersTitle);
    if (formkit::Announcer *announcer = choosersAnnouncer())
        announcer->announce(openedSaid);
}

// One question a turn, or a part of a long one, so that a click or a key that comes meanwhile
// waits for well under a frame.
void prepareFrom(int form, int round, QElapsedTimer clock)
{
    const QuestionWindowArray windows = allQuestionWindows();
    if (round != preparation)
        return;
    if (form - firstForm >= int(windows.size()) || !windows[form - firstForm]) {
        preparing = false;
        showProgress(firstForm + int(windows.size()), int(windows.size()));
        return;
    }
    QPointer<QuestionWindow> window = windows[form - firstForm];
    QMetaObject::invokeMethod(
        window,
        [window, form, round, clock] {
            if (round != preparation)
                return;
            const bool done = window->prepareNext();
            if (clock.hasExpired(busyAfterMs))
                showProgress(form, int(allQuestionWindows().size()));
            prepareFrom(done ? form + 1 : form, round, clock);
        },
        Qt::QueuedConnection);
}

} // namespace

QuestionWindowArray allQuestionWindows()
{
    QuestionWindowArray windows{};
    std::size_t next = 0;
    visitQuestionWindows([&](QuestionWindow *window) { windows[next++] = window; });
    return windows;
}

QuestionWindow *questionWindow(int form)
{
    return allQuestionWindows()[form - firstForm];
}

QuestionWindow *windowOfTopic(int topic)
{
    return questionWindow(quiz::topicContent(topic).window.form);
}

quiz::QuizReading readQuizWithPictures(const QString &path, quiz::QuizImages *images)
{
    quiz::QuizReading reading = quiz::readQuizFile(path);
    if (!reading.quiz)
        return reading;
    QSize most;
    for (QuestionWindow *window : allQuestionWindows()) {
        if (!window)
            continue;
        for (const Memo *memo : {window->Memo1, window->Memo2})
            most = most.expandedTo(memo->size() * window->devicePixelRatioF());
    }
    quiz::PicturesLoading loading =
        quiz::loadPictures(*reading.quiz, QFileInfo(path).absolutePath(), most);
    if (!loading.errors.isEmpty()) {
        reading.quiz.reset();
        reading.errors = std::move(loading.errors);
        return reading;
    }
    *images = std::move(loading.images);
    return reading;
}

void prepareQuestionWindows()
{
    // A round that stops tells no more of its progress.
    if (progressShown && Form1) {
        progressShown = false;
        if (progressTold)
            Form1->setWindowTitle(choosersTitle);
        Form1->unsetCursor();
    }
    QElapsedTimer clock;
    clock.start();
    preparing = true;
    prepareFrom(firstForm, ++preparation, clock);
}

bool preparingQuestionWindows()
{
    return preparing;
}
