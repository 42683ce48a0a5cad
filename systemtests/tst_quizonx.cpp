// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real quizdeck on an X server of its own, driven by real pointer and key events.
#include "designed.h"
#include "screenink.h"
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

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
    {"Занимательная математика", {562, 267}},
    {"Тайны чисел", {761, 633}},
    {"Да или нет", {609, 162}},
    {"Вот это да!", {719, 402}},
    {"Чёрный ящик", {888, 696}},
    {"Кто больше?", {561, 266}},
    {"Конкурс художников", {604, 186}},
    {"Реши меня", {506, 82}},
    {"Эрудит", {604, 261}},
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
    void aQuestionsPictureComesWholeBesideItsText();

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
        return m_x->clickUntil(m_chooser, openButtonOf(topic),
                               [&] { return m_x->windowsTitled(title).size() == 1; });
    }
    // Keys into the window until no window titled title is left.
    bool keyUntilGone(quint64 window, const QString &keys, const QString &title)
    {
        return m_x->keyUntil(window, keys, [&] { return m_x->windowsTitled(title).isEmpty(); });
    }
    screenink::RadioLook radioLook(int topic, int k)
    {
        return screenink::radioLook(m_x->grabWindow(m_chooser).copy(radioOf(topic, k)));
    }

    std::unique_ptr<XSession> m_x;
    QProcess *m_quiz = nullptr;
    quint64 m_chooser = 0;
};

void QuizOnXTest::init()
{
    m_x = std::make_unique<XSession>();
    QVERIFY2(m_x->start(), qPrintable(m_x->error()));
    if (!startQuiz()) {
        qInfo("%s",
              qPrintable(m_x->diagnostics(QString::fromLatin1(QTest::currentTestFunction()))));
        QFAIL("the quiz's chooser window did not come up");
    }
}

void QuizOnXTest::cleanup()
{
    if (QTest::currentTestFailed())
        qInfo("%s",
              qPrintable(m_x->diagnostics(QString::fromLatin1(QTest::currentTestFunction()))));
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
    QVERIFY2(waitUntil([&] {
                 return (rows = screenink::inkRows(m_x->grabWindow(question).copy(memo))) == 2;
             }),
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
    QVERIFY2(!m_x->clientArea(box).intersects(radio),
             "the box covers the radio button the test clicks");

    QVERIFY(pick(1, 1));
    QVERIFY(keyUntilGone(box, QStringLiteral("Return"), warningTitle));
    QVERIFY(m_x->parkPointer());
    QVERIFY(!radioLook(1, 1).marked);

    QVERIFY(m_x->clickUntil(m_chooser, openButtonOf(1), [&] {
        return !m_x->windowsTitled(warningTitle).isEmpty()
               || !m_x->windowsTitled(questionTitle(1)).isEmpty();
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

    QVERIFY2(m_x->keyUntil(m_chooser, QStringLiteral("alt+F4"),
                           [&] { return m_quiz->state() == QProcess::NotRunning; }),
             "the program did not end");
    QCOMPARE(m_quiz->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_quiz->exitCode(), 0);
    QVERIFY(m_x->windowsTitled(questionTitle(1)).isEmpty());
    QVERIFY(m_x->windowsTitled(questionTitle(7)).isEmpty());
}

// A teacher's quiz with a drawing beside question 1, named in Cyrillic in a subfolder: picked and
// opened with real clicks, the drawing is on the screen whole (its blue frame on every side of
// the red field), in proportion, inside the window, and the text beside it apart from it.
void QuizOnXTest::aQuestionsPictureComesWholeBesideItsText()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("рисунки")));
    const QSize pixels(240, 360);
    QImage drawing(pixels, QImage::Format_RGB32);
    drawing.fill(qRgb(0, 0, 255));
    for (int y = 8; y < pixels.height() - 8; ++y) {
        for (int x = 8; x < pixels.width() - 8; ++x)
            drawing.setPixel(x, y, qRgb(255, 0, 0));
    }
    QVERIFY(drawing.save(folder.filePath(QStringLiteral("рисунки/чертёж 1.png"))));
    const QString path = folder.filePath(QStringLiteral("геометрия.quiz"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral(
                "Тема: Углы\nОкно: Углы треугольника\n№1\nНайдите угол x.\nРисунок: рисунки/чертёж 1.png\n"
                "№2\nЧему равна сумма углов?\n")
                .toUtf8());
    }
    // The built-in quiz's program gives way to one started with the file.
    m_quiz->kill();
    QVERIFY(m_quiz->waitForFinished(waitTimeout));
    QVERIFY(waitUntil([&] { return m_x->windowsTitled(chooserTitle).isEmpty(); }));
    m_quiz = m_x->launch(QStringLiteral(QUIZDECK), {path});
    QVERIFY(m_quiz);
    m_chooser = m_x->waitForWindow(chooserTitle);
    QVERIFY(m_chooser);

    QVERIFY(pickUntilMarked(1, 1));
    const QString title = QStringLiteral("Углы треугольника");
    QVERIFY(pressUntil(1, title));
    const quint64 question = m_x->waitForWindow(title);
    QVERIFY(question);

    QRect red, blue;
    int textInk = 0;
    QImage shown;
    QVERIFY(waitUntil([&] {
        shown = m_x->grabWindow(question).convertToFormat(QImage::Format_RGB32);
        red = blue = QRect();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb c = shown.pixel(x, y);
                if (qRed(c) > 230 && qGreen(c) < 30 && qBlue(c) < 30)
                    red |= QRect(x, y, 1, 1);
                else if (qBlue(c) > 230 && qRed(c) < 30 && qGreen(c) < 30)
                    blue |= QRect(x, y, 1, 1);
            }
        }
        return !red.isEmpty() && !blue.isEmpty();
    }));
    QVERIFY2(shown.rect().adjusted(4, 4, -4, -4).contains(blue),
             "the drawing is inside the window's box");
    QVERIFY2(blue.contains(red.adjusted(-2, -2, 2, 2)),
             "the frame on every side: the drawing is whole");
    const qreal aspect = qreal(blue.width()) / blue.height();
    const qreal own = qreal(pixels.width()) / pixels.height();
    QVERIFY2(std::abs(aspect - own) / own < 0.03, qPrintable(QString::number(aspect)));
    // The text's black ink, all of it to the left of the drawing.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb c = shown.pixel(x, y);
            if (qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60) {
                QVERIFY2(x < blue.left() - 4, "text ink at or beyond the drawing");
                ++textInk;
            }
        }
    }
    QVERIFY(textInk > 200);
    keepScreen(*m_x, QStringLiteral("quiz-picture-beside-text"));
    QCOMPARE(m_quiz->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(QuizOnXTest)
#include "tst_quizonx.moc"
