// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Long random sequences of picks, presses and closes through the quiz's real windows, each event
// checked against a small model of what the windows must show.
#include "storm.h"

#include "memo.h"
#include "offscreenscreen.h"
#include "questionwindows.h"
#include "startup.h"
#include "unit1.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <array>
#include <memory>
#include <optional>

namespace {

// The controls and window of each topic, as the quiz's design names them; kept here rather
// than taken from the program so that a wrong binding shows.
struct TopicNames {
    const char *radio1;
    const char *radio2;
    const char *openButton;
    const char *window;
};

constexpr TopicNames topicNames[9] = {
    {"RadioButton1", "RadioButton2", "Button2", "Form2"},
    {"RadioButton3", "RadioButton4", "Button3", "Form3"},
    {"RadioButton5", "RadioButton6", "Button4", "Form4"},
    {"RadioButton11", "RadioButton12", "Button5", "Form5"},
    {"RadioButton7", "RadioButton8", "Button6", "Form6"},
    {"RadioButton9", "RadioButton10", "Button7", "Form7"},
    {"RadioButton17", "RadioButton18", "Button1", "Form10"},
    {"RadioButton13", "RadioButton14", "Button9", "Form8"},
    {"RadioButton15", "RadioButton16", "Button10", "Form9"},
};

const storm::Box warningBox = {QStringLiteral("Внимательно!"),
                               QStringLiteral("Выбери номер вопроса!"), true};

// A control of the chooser a click can land on: radio button k (1, 2) or, with k 0, the open
// button.
struct Target {
    int topic;
    int k;
};

struct Event {
    enum Kind { Pick, Press, Close, Minimize } kind;
    int topic;
    int k = 0;                         // Pick: which radio button
    std::optional<Target> behind = {}; // Press: clicked while a box is open
};

QString describe(const Target &target)
{
    return target.k ? QStringLiteral("№%1 of topic %2").arg(target.k).arg(target.topic)
                    : QStringLiteral("the button of topic %1").arg(target.topic);
}

QString describe(const Event &event)
{
    switch (event.kind) {
    case Event::Pick: return QStringLiteral("click ") + describe(Target{event.topic, event.k});
    case Event::Press:
        return QStringLiteral("press ") + describe(Target{event.topic, 0})
               + (event.behind ? QStringLiteral(", clicking ") + describe(*event.behind)
                                     + QStringLiteral(" while a box is open")
                               : QString());
    case Event::Close: return QStringLiteral("close the window of topic %1").arg(event.topic);
    case Event::Minimize: return QStringLiteral("minimize the window of topic %1").arg(event.topic);
    }
    return {};
}

Target randomTarget(QRandomGenerator &random)
{
    return {random.bounded(1, 10), random.bounded(3)};
}

Event randomEvent(QRandomGenerator &random)
{
    const int topic = random.bounded(1, 10);
    const int roll = random.bounded(100);
    if (roll < 45)
        return {Event::Pick, topic, random.bounded(1, 3)};
    if (roll < 80) {
        Event press{Event::Press, topic};
        if (random.bounded(2))
            press.behind = randomTarget(random);
        return press;
    }
    if (roll < 95)
        return {Event::Close, topic};
    return {Event::Minimize, topic};
}

// What one topic's controls and window must show.
struct TopicState {
    bool checked[2] = {false, false};
    bool enabled[2] = {true, true};
    bool openEnabled = true;
    bool windowShown = false;
    bool minimized = false;
    int memo = 0; // the visible question, 0 before the first opening

    bool operator==(const TopicState &) const = default;
};

QString describe(const TopicState &s)
{
    auto radio = [&](int i) {
        return QStringLiteral("№%1 %2%3")
            .arg(i + 1)
            .arg(s.checked[i] ? "checked" : "unchecked", s.enabled[i] ? "" : " greyed");
    };
    return QStringLiteral("%1, %2, button %3, window %4, memo %5")
        .arg(radio(0), radio(1), s.openEnabled ? "enabled" : "greyed",
             s.windowShown ? (s.minimized ? "minimized" : "shown") : "hidden")
        .arg(s.memo);
}

// The quiz as its design describes it, written apart from the program's own rule.
struct QuizModel {
    std::array<TopicState, 9> topics;

    TopicState &operator[](int topic) { return topics[topic - 1]; }

    // A click on radio button k: the platform's grouping, unless the button is greyed.
    void click(int topic, int k)
    {
        TopicState &t = (*this)[topic];
        if (!t.enabled[k - 1])
            return;
        t.checked[k - 1] = true;
        t.checked[2 - k] = false;
    }

    // A press of the open button; returns the boxes it must show.
    QList<storm::Box> press(int topic)
    {
        TopicState &t = (*this)[topic];
        if (!t.openEnabled)
            return {};
        if (!t.checked[0] && !t.checked[1])
            return {warningBox};
        const int k = t.checked[0] ? 1 : 2;
        t.windowShown = true;
        t.minimized = false;
        t.memo = k;
        t.enabled[k - 1] = false;
        if (!t.enabled[0] && !t.enabled[1])
            t.openEnabled = false;
        return {};
    }
};

QWidget *chooserControl(const Target &target)
{
    const TopicNames &names = topicNames[target.topic - 1];
    const char *name = target.k == 0   ? names.openButton
                       : target.k == 1 ? names.radio1
                                       : names.radio2;
    return Form1->findChild<QWidget *>(QString::fromLatin1(name));
}

// The window topicNames gives the topic, found among the program's by its name.
QuestionWindow *namedWindowOfTopic(int topic)
{
    const QString name = QString::fromLatin1(topicNames[topic - 1].window);
    for (QuestionWindow *window : allQuestionWindows()) {
        if (window->objectName() == name)
            return window;
    }
    return nullptr;
}

// A left click as the window system delivers it, so modality and greying apply.
void systemClick(QWidget *widget)
{
    QWindow *window = widget->window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

TopicState shownState(int topic)
{
    auto *first = qobject_cast<QRadioButton *>(chooserControl({topic, 1}));
    auto *second = qobject_cast<QRadioButton *>(chooserControl({topic, 2}));
    QWidget *button = chooserControl({topic, 0});
    QuestionWindow *window = namedWindowOfTopic(topic);
    TopicState s;
    s.checked[0] = first->isChecked();
    s.checked[1] = second->isChecked();
    s.enabled[0] = first->isEnabled();
    s.enabled[1] = second->isEnabled();
    s.openEnabled = button->isEnabled();
    s.windowShown = window->isVisible();
    s.minimized = s.windowShown && window->isMinimized();
    const bool memo1 = window->Memo1->isVisibleTo(window),
               memo2 = window->Memo2->isVisibleTo(window);
    s.memo = memo1 && !memo2 ? 1 : memo2 && !memo1 ? 2 : memo1 ? -1 : 0;
    return s;
}

// Plays events on fresh windows; returns what first differed from the model, or nothing.
storm::Replay play(const QList<Event> &events)
{
    QuizWindowOwner windows;
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return {QStringLiteral("the chooser never showed"), 0};
    QuizModel model;
    storm::BoxCloser closer;

    for (qsizetype i = 0; i < events.size(); ++i) {
        const Event &event = events[i];
        QList<storm::Box> expected;
        QList<storm::Box> seen;
        bool opens = false;
        switch (event.kind) {
        case Event::Pick:
            model.click(event.topic, event.k);
            seen = closer.during([&] { systemClick(chooserControl({event.topic, event.k})); });
            break;
        case Event::Press: {
            opens = model[event.topic].openEnabled
                    && (model[event.topic].checked[0] || model[event.topic].checked[1]);
            expected = model.press(event.topic);
            std::function<void()> behind;
            if (event.behind)
                behind = [&] { systemClick(chooserControl(*event.behind)); };
            seen = closer.during([&] { systemClick(chooserControl({event.topic, 0})); }, behind);
            break;
        }
        case Event::Close:
            model[event.topic].windowShown = false;
            model[event.topic].minimized = false; // only a shown window counts as minimized
            seen = closer.during([&] {
                QuestionWindow *window = namedWindowOfTopic(event.topic);
                if (window->isVisible())
                    window->windowHandle()->close(); // as the close box does
            });
            break;
        case Event::Minimize:
            if (model[event.topic].windowShown)
                model[event.topic].minimized = true;
            seen = closer.during([&] {
                QuestionWindow *window = namedWindowOfTopic(event.topic);
                if (window->isVisible())
                    window->showMinimized();
            });
            break;
        }
        QCoreApplication::processEvents();

        QStringList differences;
        if (seen != expected)
            differences << QStringLiteral("boxes: expected %1, shown %2")
                               .arg(storm::describe(expected), storm::describe(seen));
        for (int topic = 1; topic <= 9; ++topic) {
            const TopicState shown = shownState(topic);
            if (shown != model[topic])
                differences << QStringLiteral("topic %1: expected %2\n    shown %3")
                                   .arg(topic)
                                   .arg(describe(model[topic]), describe(shown));
        }
        if (!Form1->isVisible())
            differences << QStringLiteral("the chooser is no longer shown");
        if (opens && QApplication::activeWindow() != namedWindowOfTopic(event.topic))
            differences
                << QStringLiteral("the window of topic %1 is not the active one").arg(event.topic);
        if (!differences.isEmpty())
            return {differences.join(QLatin1Char('\n')), i};
    }
    return {};
}

} // namespace

class QuizStormTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsAlwaysShowWhatTheModelExpects_data();
    void windowsAlwaysShowWhatTheModelExpects();
};

void QuizStormTest::initTestCase()
{
    storm::quietOffscreenNotices();
    initQuizApplication();
}

void QuizStormTest::windowsAlwaysShowWhatTheModelExpects_data()
{
    storm::addSeedRows();
}

// Each seed plays rounds on fresh windows, long enough to finish most topics on the way.
void QuizStormTest::windowsAlwaysShowWhatTheModelExpects()
{
    QFETCH(quint32, seed);
    constexpr int rounds = 8, eventsPerRound = 250;
    const QString failure =
        storm::run<Event>(seed, rounds, eventsPerRound, randomEvent, play, [](const Event &event) {
            return event.behind ? QList<Event>{{event.kind, event.topic}} : QList<Event>{};
        });
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));
}

// On a screen that holds every window as designed.
QTEST_MAIN_ON_OFFSCREEN_SCREEN(QuizStormTest)
#include "tst_quizstorm.moc"
