// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The named colours: fixed ones exact, the system's from the palette.
#include "colors.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

using namespace formkit;

// Checks that toQColor gives three named colours as exact RGB values and takes four others from
// the application's palette. The one test installs a palette of its own before asking for the
// second group, so the result does not depend on the desktop it runs on.
class ColorsTest : public QObject
{
    Q_OBJECT

private slots:
    void fixedColoursAreExactAndSystemColoursFollowThePalette();
};

void ColorsTest::fixedColoursAreExactAndSystemColoursFollowThePalette()
{
    QCOMPARE(toQColor(TColor::clNavy), QColor(0, 0, 128));
    QCOMPARE(toQColor(TColor::clMaroon), QColor(128, 0, 0));
    QCOMPARE(toQColor(TColor::clSkyBlue), QColor(166, 202, 240));

    // The palette belongs to the whole application, so the old one is kept to be put back at the
    // end.
    const QPalette saved = QApplication::palette();
    QPalette desktop = saved;
    // Four different values, so a name read from the wrong role shows up.
    desktop.setColor(QPalette::Highlight, QColor(10, 36, 106));
    desktop.setColor(QPalette::Button, QColor(212, 208, 200));
    desktop.setColor(QPalette::Base, QColor(255, 255, 250));
    desktop.setColor(QPalette::Text, QColor(1, 2, 3));
    QApplication::setPalette(desktop);
    QCOMPARE(toQColor(TColor::clHighlight), QColor(10, 36, 106));
    QCOMPARE(toQColor(TColor::clBtnFace), QColor(212, 208, 200));
    QCOMPARE(toQColor(TColor::clWindow), QColor(255, 255, 250));
    QCOMPARE(toQColor(TColor::clWindowText), QColor(1, 2, 3));
    QApplication::setPalette(saved);
}

QTEST_MAIN(ColorsTest)
#include "tst_colors.moc"
