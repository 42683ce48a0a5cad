// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real quizdeck on an X server of its own, driven by real pointer and key events.
#include "designed.h"
#include "screenink.h"
#include "xsession.h"

#include <QTest>

#include <memory>

namespace {

// The chooser's layout: panel n of the 3 x 3 grid, and the controls inside every panel.
constexpr int panelLefts[] = {32, 312, 592};
constexpr int panelTops[] = {24, 232, 440};
constexpr QRect radioPlaces[] = {{72, 128, 57, 17}, {152, 128, 65, 17}};
constexpr QRect openButtonPlace(72, 160, 121, 25);

QPoint panelOrigin(int topic)
{
    return {panelLefts[(topic - 1) % 3], panelTops[(topic - 1) / 3]};
}

QRect radioOf(int topic, int k)
{
    return radioPlaces[k - 1].translated(panelOrigin(topic));
}

QPoint openButtonOf(int topic)
{
    return openButtonPlace.translated(panelOrigin(topic)).center();
}

struct QuestionWindowPlace {
    const char *title;
    QSize clientSize;
};

// Indexed by topic - 1.
const QuestionWindowPlace questionWindows[] = {
    {"Занимательная математика", {562, 267}}, {"Тайны чисел", {761, 633}}, {"Да или нет", {609, 162}},
    {"Вот это да!", {719, 402}},              {"Чёрный ящик", {888, 696}}, {"Кто больше?", {561, 266}},
    {"Конкурс художников", {604, 186}},       {"Реши меня", {506, 82}},    {"Эрудит", {604, 261}},
};

QString questionTitle(int topic)
{
    return QString::fromUtf8(questionWindows[topic - 1].title);
}

} // namespace

class QuizOnXTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exampleWalkOpensQuestionTwoOfTopicThreeBesideTheChooser();
    void clickOnTheChooserWhileTheWarningIsOpenChangesNothing();
    void closingTheChooserWithQuestionWindowsOpenEndsTheProgram();

private:
    // Starts the quiz and waits for its chooser window.
    bool startQuiz();
    bool pick(int topic, int k) { return m_x->click(m_chooser, radioOf(topic, k).center()); }
    // Picks number k, until it shows marked with the pointer off it.
    bool pickUntilMarked(int topic, int k)
    {
        return m_x->clickUntil(m_chooser, radioOf(topic, k).center(),
                               [&] { return m_x->parkPointer() && radioLook(topic, k).marked; });
    }
    // Presses the topic's button until a window titled title is up.
    bool pressUntil(int topic, const QString &title)
    {
        return m_x->clickUntil(m_chooser, openButtonOf(topic), [&] { return m_x->windowsTitled(title).size() == 1; });
    }
    // Keys into the window until no window titled title is left.
    bool keyUntilGone(quint64 window, const QString &keys, const QString &title)
    {
        return m_x->keyUntil(window, keys, [&] { return m_x->windowsTitled(title).isEmpty(); });
    }
    screenink::RadioLook radioLook(int topic, int k) { return screenink::radioLook(m_x->grabWindow(m_chooser).copy(radioOf(topic, k))); }

    std::unique_ptr<XSession> m_x;
    QProcess *m_quiz = nullptr;
    quint64 m_chooser = 0;
};

void QuizOnXTest::init()
{
    m_x = std::make_unique<XSession>();
    QVERIFY2(m_x->start(), qPrintable(m_x->error()));
    if (!startQuiz()) {
        qInfo("%s", qPrintable(m_x->diagnostics(QString::fromLatin1(QTest::currentTestFunction()))));
        QFAIL("the quiz's chooser window did not come up");
    }
}

void QuizOnXTest::cleanup()
{
    if (QTest::currentTestFailed())
        qInfo("%s", qPrintable(m_x->diagnostics(QString::fromLatin1(QTest::currentTestFunction()))));
    m_x.reset();
    m_quiz = nullptr;
    m_chooser = 0;
}

bool QuizOnXTest::startQuiz()
{
    m_quiz = m_x->launch(QStringLiteral(QUIZDECK));
    if (!m_quiz)
        return false;
    m_chooser = m_x->waitForWindow(chooserTitle);
    return m_chooser && m_x->clientArea(m_chooser).size() == chooserSize;
}

// The road of one event: №2 of topic 3, then its button; the question comes up in its own
// window with its two rows of text, closing that window only hides it, and №2 stays checked
// but greyed.
void QuizOnXTest::exampleWalkOpensQuestionTwoOfTopicThreeBesideTheChooser()
{
    QVERIFY(m_x->parkPointer());
    QVERIFY(!radioLook(3, 2).marked);
    QVERIFY(pickUntilMarked(3, 2));
    QVERIFY(!radioLook(3, 1).marked);
    QVERIFY(pressUntil(3, questionTitle(3)));

    const quint64 question = m_x->waitForWindow(questionTitle(3));
    QVERIFY(question);
    QCOMPARE(m_x->clientArea(question).size(), questionWindows[2].clientSize);
    QVERIFY(waitUntil([&] { return m_x->activeWindow() == question; }));
    // Question 2 has two rows, question 1 three.
    const QRect memo(8, 8, 593, 145);
    int rows = 0;
    QVERIFY2(waitUntil([&] { return (rows = screenink::inkRows(m_x->grabWindow(question).copy(memo))) == 2; }),
             qPrintable(QStringLiteral("%1 rows of text shown").arg(rows)));
    QCOMPARE(m_x->windowsTitled(chooserTitle), QList<quint64>{m_chooser});

    QVERIFY(keyUntilGone(question, QStringLiteral("alt+F4"), questionTitle(3)));
    QCOMPARE(m_x->windowsTitled(chooserTitle), QList<quint64>{m_chooser});
    QCOMPARE(m_quiz->state(), QProcess::Running);

    QVERIFY(m_x->parkPointer());
    QVERIFY(waitUntil([&] {
        const screenink::RadioLook two = radioLook(3, 2);
        return two.marked && two.greyed;
    }));
    QVERIFY(!radioLook(3, 1).marked);
    QVERIFY(!radioLook(3, 1).greyed);
}

// A click on №1 of topic 1 while the warning is up must not pick it: pressing the topic's button
// afterwards warns again instead of opening the question.
void QuizOnXTest::clickOnTheChooserWhileTheWarningIsOpenChangesNothing()
{
    QVERIFY(pressUntil(1, warningTitle));
    quint64 box = m_x->waitForWindow(warningTitle);
    QVERIFY(box);
    const QRect chooser = m_x->clientArea(m_chooser);
    const QRect radio = radioOf(1, 1).translated(chooser.topLeft());
    QVERIFY2(!m_x->clientArea(box).intersects(radio), "the box covers the radio button the test clicks");

    QVERIFY(pick(1, 1));
    QVERIFY(keyUntilGone(box, QStringLiteral("Return"), warningTitle));
    QVERIFY(m_x->parkPointer());
    QVERIFY(!radioLook(1, 1).marked);

    QVERIFY(m_x->clickUntil(m_chooser, openButtonOf(1), [&] {
        return !m_x->windowsTitled(warningTitle).isEmpty() || !m_x->windowsTitled(questionTitle(1)).isEmpty();
    }));
    QVERIFY(m_x->windowsTitled(questionTitle(1)).isEmpty());
    box = m_x->waitForWindow(warningTitle);
    QVERIFY(box);
    QVERIFY(keyUntilGone(box, QStringLiteral("Return"), warningTitle));
    QCOMPARE(m_quiz->state(), QProcess::Running);
}

// Two question windows open; the system's close key on the chooser ends the whole program.
void QuizOnXTest::closingTheChooserWithQuestionWindowsOpenEndsTheProgram()
{
    QVERIFY(pickUntilMarked(1, 1));
    QVERIFY(pressUntil(1, questionTitle(1)));
    QVERIFY(pickUntilMarked(7, 2));
    QVERIFY(pressUntil(7, questionTitle(7)));

    QVERIFY2(m_x->keyUntil(m_chooser, QStringLiteral("alt+F4"), [&] { return m_quiz->state() == QProcess::NotRunning; }),
             "the program did not end");
    QCOMPARE(m_quiz->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_quiz->exitCode(), 0);
    QVERIFY(m_x->windowsTitled(questionTitle(1)).isEmpty());
    QVERIFY(m_x->windowsTitled(questionTitle(7)).isEmpty());
}

QTEST_GUILESS_MAIN(QuizOnXTest)
#include "tst_quizonx.moc"
