// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the players must see, on the screen the test is given (MATHLESSON_SCREEN,
// QT_SCALE_FACTOR): the window within reach, and focus that can be seen on every button.
#include "bitbtn.h"
#include "focusink.h"
#include "screenfit.h"
#include "offscreenscreen.h"
#include "startup.h"
#include "unit1.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>

class GameScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theWindowIsWithinReach();
    void keyboardFocusStandsOutOnEveryButton_data();
    void keyboardFocusStandsOutOnEveryButton();

private:
    std::unique_ptr<TForm1> m_form;
};

void GameScreensTest::init()
{
    m_form = std::make_unique<TForm1>();
    Form1 = m_form.get();
}

void GameScreensTest::cleanup()
{
    Form1 = nullptr;
    m_form.reset();
}

// Where the designed place fits, the window stays there; otherwise it moves just enough, or to
// the corner along a side where it is larger than the available area.
void GameScreensTest::theWindowIsWithinReach()
{
    const QPoint designed = m_form->pos();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const QRect frame = m_form->frameGeometry();
    const QRect area = m_form->screen()->availableGeometry();
    // At a fractional scale the frame's size in whole pixels may be a pixel short.
    const qreal ratio = m_form->devicePixelRatioF();
    const QPoint expected = formkit::fitIntoArea(QRect(designed, frame.size()), area);
    if (ratio == std::floor(ratio))
        QCOMPARE(frame.topLeft(), expected);
    else
        QVERIFY((frame.topLeft() - expected).manhattanLength() <= 2);
    if (frame.width() <= area.width())
        QVERIFY(frame.left() >= area.left() && frame.right() <= area.right());
    if (frame.height() <= area.height())
        QVERIFY(frame.top() >= area.top() && frame.bottom() <= area.bottom());
    if (area.contains(QRect(designed, frame.size())))
        QVERIFY((frame.topLeft() - designed).manhattanLength()
                <= (ratio == std::floor(ratio) ? 0 : 2));
}

void GameScreensTest::keyboardFocusStandsOutOnEveryButton_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("first cell") << QStringLiteral("BitBtn1");
    QTest::newRow("middle cell") << QStringLiteral("BitBtn5");
    QTest::newRow("noughts' indicator") << QStringLiteral("BitBtn10");
    QTest::newRow("new game") << QStringLiteral("BitBtn11");
    QTest::newRow("close") << QStringLiteral("BitBtn12");
}

// Taken by the keyboard, a button differs from itself unfocused, all round, by pixels that
// stand out at 3:1 against what was there.
void GameScreensTest::keyboardFocusStandsOutOnEveryButton()
{
    QFETCH(QString, name);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto *button = m_form->findChild<formkit::TBitBtn *>(name);
    QVERIFY(button);
    if (button->hasFocus())
        QTest::keyClick(m_form->windowHandle(), Qt::Key_Tab);
    QVERIFY(!button->hasFocus());
    const QImage unfocused = around(button);
    QVERIFY(tabTo(button));
    const QImage focused = around(button);
    QCOMPARE(focused.size(), unfocused.size());

    const int ink = focusInk(unfocused, focused);
    const double perimeter = 2 * (button->width() + button->height()) * focused.devicePixelRatio();
    QVERIFY2(
        ink >= perimeter / 4,
        qPrintable(QStringLiteral("%1 pixels stand out, %2 wanted").arg(ink).arg(perimeter / 4)));
}

int main(int argc, char *argv[])
{
    if (!useOffscreenScreen())
        return 2;
    QApplication application(argc, argv);
    initGridApplication();
    GameScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gamescreens.moc"
