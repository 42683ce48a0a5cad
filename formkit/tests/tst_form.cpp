// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A form's fixed client area, its caption and its title bar.
#include "form.h"

#include <QTest>
#include <QWidget>

using namespace formkit;

// Checks what setupForm does to a plain QWidget: name, caption, place, size, ground colour and
// window flags. The same form is set up once for each title bar style, and only the expected flags
// differ between the two runs.
class FormTest : public QObject
{
    Q_OBJECT

private slots:
    void formsHaveAFixedClientAreaAndTheirTitleBar_data();
    void formsHaveAFixedClientAreaAndTheirTitleBar();
};

void FormTest::formsHaveAFixedClientAreaAndTheirTitleBar_data()
{
    // The style travels through the table as an int and is cast back when the form is set up.
    QTest::addColumn<int>("titleBar");
    QTest::addColumn<bool>("systemMenu");
    QTest::newRow("system menu and minimize") << int(TitleBar::MenuAndMinimize) << true;
    QTest::newRow("caption only") << int(TitleBar::CaptionOnly) << false;
}

void FormTest::formsHaveAFixedClientAreaAndTheirTitleBar()
{
    QFETCH(int, titleBar);
    QFETCH(bool, systemMenu);
    QWidget form;
    setupForm(&form, {"Form1",
                      "Крестики/Нолики",
                      {316, 218},
                      {321, 347},
                      TColor::clSkyBlue,
                      TitleBar(titleBar)});
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Крестики/Нолики"));
    QCOMPARE(form.size(), QSize(321, 347));
    // Equal limits are what keep the user from resizing the form.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.pos(), QPoint(316, 218));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(166, 202, 240));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The menu, minimize and close hints come and go together: all three with MenuAndMinimize,
    // none with CaptionOnly.
    QCOMPARE(bool(flags & Qt::WindowSystemMenuHint), systemMenu);
    QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), systemMenu);
    QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), systemMenu);
}

QTEST_MAIN(FormTest)
#include "tst_form.moc"
