// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows kept within their screens: the scale a screen is given, and where a frame goes.
#include "screenfit.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>

using namespace formkit;

// Checks two calculations on plain sizes and rectangles, so no window is opened: the factor by
// which a screen's ratio is reduced, and the position that brings a frame into an area. Each has a
// table of cases and one comparison.
class ScreenFitTest : public QObject
{
    Q_OBJECT

private slots:
    void aScreenIsScaledDownOnlyWhereTheLargestWindowWouldNotFit_data();
    void aScreenIsScaledDownOnlyWhereTheLargestWindowWouldNotFit();
    void aFrameIsFittedIntoTheAreaJustEnough_data();
    void aFrameIsFittedIntoTheAreaJustEnough();
};

void ScreenFitTest::aScreenIsScaledDownOnlyWhereTheLargestWindowWouldNotFit_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("scale");
    const QSize quiz(894, 696); // the chooser's width, the largest question window's height
    // Left, top, right and bottom: the frame adds 2 to the width and 21 to the height, so at ratio
    // 1 the window needs 896 x 717.
    const QMargins openbox(1, 20, 1, 1);
    QTest::newRow("fits with room") << quiz << openbox << QSize(1280, 994) << 1.0 << 1.0;
    QTest::newRow("fits exactly") << quiz << openbox << QSize(896, 717) << 1.0 << 1.0;
    QTest::newRow("a pixel short at 100 %: no ratio below 1")
        << quiz << openbox << QSize(896, 716) << 1.0 << 1.0;
    QTest::newRow("800x600 at 100 %") << quiz << openbox << QSize(800, 576) << 1.0 << 1.0;
    // At a fractional ratio the frame may take a pixel more.
    QTest::newRow("fits at 150 % with the pixel")
        << QSize(100, 100) << QMargins() << QSize(151, 151) << 1.5 << 1.0;
    // 151 no longer fits into 150, so the ratio goes down one step, from 48/32 to 47/32, which is
    // 1.46875. The scale is this ratio divided by the platform's.
    QTest::newRow("a pixel short at 150 %")
        << QSize(100, 100) << QMargins() << QSize(150, 151) << 1.5 << 1.46875 / 1.5;
    QTest::newRow("1024x768 at 125 %, a panel")
        << quiz << openbox << QSize(1024, 738) << 1.25 << 1.0 / 1.25;
    QTest::newRow("1366x768 at 125 %, a panel")
        << quiz << openbox << QSize(1366, 738) << 1.25 << 1.0 / 1.25;
    // The height decides: 696 x 1.40625 is 978.75, and with the frame's 21 it stays within 1008.
    // The next step, 1.4375, gives 1000.5 and with the frame goes past it. The frame's margins are
    // not multiplied by the ratio.
    QTest::newRow("1920x1080 at 150 %, a task bar")
        << quiz << openbox << QSize(1920, 1008) << 1.5 << 1.40625 / 1.5;
    QTest::newRow("1280x1024 at 200 %, by the width")
        << quiz << openbox << QSize(1280, 1024) << 2.0 << 1.40625 / 2;
    // Even at 0.5 the width of 447 is more than 400, but a ratio already below 1 is left as it is.
    QTest::newRow("a user's scale below 1 is never raised")
        << quiz << openbox << QSize(400, 300) << 0.5 << 1.0;
}

// The scale a screen is given: 1 where the largest window fits at the platform's ratio, else the
// largest ratio in 32nds at which it fits, but never a ratio below 1.
void ScreenFitTest::aScreenIsScaledDownOnlyWhereTheLargestWindowWouldNotFit()
{
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QSize, area);
    QFETCH(double, ratio);
    QFETCH(double, scale);
    // QCOMPARE allows doubles a small relative difference, so quotients such as 1.40625 / 1.5 need
    // not match to the last bit.
    QCOMPARE(fittingScale(client, frame, area, ratio), scale);
}

// Only the position is returned, never a new size. A 600 x 400 frame on the 800 x 600 screen can
// start at 200, 200 at most, and each direction is corrected by itself.
void ScreenFitTest::aFrameIsFittedIntoTheAreaJustEnough_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("fitted");
    const QRect screen(0, 0, 800, 600);
    QTest::newRow("inside stays") << QRect(74, 37, 600, 400) << screen << QPoint(74, 37);
    QTest::newRow("touching the corner stays")
        << QRect(200, 200, 600, 400) << screen << QPoint(200, 200);
    QTest::newRow("past the right edge") << QRect(300, 37, 600, 400) << screen << QPoint(200, 37);
    QTest::newRow("past the bottom") << QRect(74, 300, 600, 400) << screen << QPoint(74, 200);
    QTest::newRow("above and left") << QRect(-20, -5, 600, 400) << screen << QPoint(0, 0);
    // 898 does not fit into 800, so the left edge wins and the frame runs over on the right.
    QTest::newRow("wider than the area") << QRect(74, 37, 898, 400) << screen << QPoint(0, 37);
    QTest::newRow("taller than the area") << QRect(74, 37, 600, 700) << screen << QPoint(74, 0);
    QTest::newRow("larger both ways") << QRect(74, 37, 1788, 1308) << screen << QPoint(0, 0);
    // The area starts at x = 100, so the frame moves there and not to 0; its y of 37 is already
    // below the area's top at 30.
    QTest::newRow("area off the origin")
        << QRect(74, 37, 600, 400) << QRect(100, 30, 700, 570) << QPoint(100, 37);
    QTest::newRow("exactly the area") << QRect(10, 10, 800, 600) << screen << QPoint(0, 0);
}

void ScreenFitTest::aFrameIsFittedIntoTheAreaJustEnough()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, fitted);
    QCOMPARE(formkit::fitIntoArea(frame, area), fitted);
}

QTEST_MAIN(ScreenFitTest)
#include "tst_screenfit.moc"
