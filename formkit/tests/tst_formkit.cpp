// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window layer's small pieces: faces, colours, forms and the message box.
#include "colors.h"
#include "fonts.h"
#include "form.h"
#include "messagebox.h"
#include "screenscale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace formkit;

// Checks the window helpers by calling them and reading back what Qt then reports: the font really
// matched, the colour a name maps to, a widget's geometry and flags, the state of a box on screen.
// Qt Test runs the private slots in order; a slot whose name ends in _data fills a table, and the
// slot of the same name without that ending runs once per row. The tests share one application
// object, so the one that changes the palette puts the old one back.
class FormKit : public QObject
{
    Q_OBJECT

private slots:
    void missingFacesGetAnInstalledStandInWithCyrillic_data();
    void missingFacesGetAnInstalledStandInWithCyrillic();
    void fontHeightIsTheEmHeightInPixels();
    void fixedColoursAreExactAndSystemColoursFollowThePalette();
    void formsHaveAFixedClientAreaAndTheirTitleBar_data();
    void formsHaveAFixedClientAreaAndTheirTitleBar();
    void messageBoxIsModalPlainAndReturnsWhenClosed();
    void aScreenIsScaledDownOnlyWhereTheLargestWindowWouldNotFit_data();
    void aScreenIsScaledDownOnlyWhereTheLargestWindowWouldNotFit();
};

void FormKit::missingFacesGetAnInstalledStandInWithCyrillic_data()
{
    QTest::addColumn<QString>("face");
    QTest::newRow("Book Antiqua") << QStringLiteral("Book Antiqua");
    QTest::newRow("Times New Roman") << QStringLiteral("Times New Roman");
    QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif");
}

void FormKit::missingFacesGetAnInstalledStandInWithCyrillic()
{
    QFETCH(QString, face);
    const QString family = resolveFace(face);
    QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family));
    QVERIFY(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic));
    const QFont font = makeFont({qPrintable(face), 20, true, TColor::clWindowText});
    // QFontInfo tells which font the system matched, not which was asked for. The prefix
    // comparison lets the reported name carry something after the family.
    QVERIFY2(QFontInfo(font).family().startsWith(family), qPrintable(QFontInfo(font).family()));
    QVERIFY(QFontInfo(font).bold());
    if (!QFontDatabase::hasFamily(face) && face == QLatin1String("Book Antiqua"))
        QCOMPARE(family, QStringLiteral("P052"));  // the Palatino design, not fontconfig's default sans
}

void FormKit::fontHeightIsTheEmHeightInPixels()
{
    for (int height : {13, 16, 27, 37}) {
        const QFont font = makeFont({"Book Antiqua", height, false, TColor::clWindowText});
        QCOMPARE(font.pixelSize(), height);
        // The check above reads the size requested, this one the size of the matched font, which
        // would differ if a face without that height had been picked.
        QCOMPARE(QFontInfo(font).pixelSize(), height);
    }
}

void FormKit::fixedColoursAreExactAndSystemColoursFollowThePalette()
{
    QCOMPARE(toQColor(TColor::clNavy), QColor(0, 0, 128));
    QCOMPARE(toQColor(TColor::clMaroon), QColor(128, 0, 0));
    QCOMPARE(toQColor(TColor::clSkyBlue), QColor(166, 202, 240));

    const QPalette saved = QApplication::palette();
    QPalette desktop = saved;
    desktop.setColor(QPalette::Highlight, QColor(10, 36, 106));
    desktop.setColor(QPalette::Button, QColor(212, 208, 200));
    desktop.setColor(QPalette::Base, QColor(255, 255, 250));
    desktop.setColor(QPalette::Text, QColor(1, 2, 3));
    QApplication::setPalette(desktop);
    QCOMPARE(toQColor(TColor::clHighlight), QColor(10, 36, 106));
    QCOMPARE(toQColor(TColor::clBtnFace), QColor(212, 208, 200));
    // clWindow follows Base and clWindowText follows Text, the role drawn on it. The palette's
    // Window and WindowText roles, alike in name, are not the ones read.
    QCOMPARE(toQColor(TColor::clWindow), QColor(255, 255, 250));
    QCOMPARE(toQColor(TColor::clWindowText), QColor(1, 2, 3));
    QApplication::setPalette(saved);
}

void FormKit::formsHaveAFixedClientAreaAndTheirTitleBar_data()
{
    QTest::addColumn<int>("titleBar");
    QTest::addColumn<bool>("systemMenu");
    QTest::newRow("system menu and minimize") << int(TitleBar::MenuAndMinimize) << true;
    QTest::newRow("caption only") << int(TitleBar::CaptionOnly) << false;
}

void FormKit::formsHaveAFixedClientAreaAndTheirTitleBar()
{
    QFETCH(int, titleBar);
    QFETCH(bool, systemMenu);
    QWidget form;
    setupForm(&form, {"Form1", "Крестики/Нолики", {316, 218}, {321, 347}, TColor::clSkyBlue, TitleBar(titleBar)});
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Крестики/Нолики"));
    QCOMPARE(form.size(), QSize(321, 347));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.pos(), QPoint(316, 218));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(166, 202, 240));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // One value of the row stands for three hints: system menu, minimize button and close button
    // come together or not at all.
    QCOMPARE(bool(flags & Qt::WindowSystemMenuHint), systemMenu);
    QCOMPARE(bool(flags & Qt::WindowMinimizeButtonHint), systemMenu);
    QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), systemMenu);
}

void FormKit::messageBoxIsModalPlainAndReturnsWhenClosed()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QString seen;
    bool ownerBlocked = false;
    bool captionFits = false;
    // ShowMessageBox does not return until the box is closed, so the box is inspected and
    // dismissed from a timer that fires while the call is waiting.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen = QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(box->windowTitle(), box->text())
                   .arg(int(box->icon()))
                   .arg(int(box->standardButtons()))
                   .arg(int(box->windowModality()));
        ownerBlocked = owner.windowHandle() && QGuiApplication::modalWindow() == box->windowHandle();
        // Room for the whole caption beside the window manager's icon and buttons.
        captionFits = box->width() >= box->fontMetrics().horizontalAdvance(box->windowTitle()) + 120;
        // The click ends the wait, so the readings above have to be taken first.
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    // The text comes first and the caption second; the string compared below has them the other
    // way round.
    ShowMessageBox(QStringLiteral("Ок"), QStringLiteral("Победили нолики, победа!!!"));
    QCOMPARE(seen, QStringLiteral("Победили нолики, победа!!!|Ок|%1|%2|%3")
                       .arg(int(QMessageBox::NoIcon))
                       .arg(int(QMessageBox::Ok))
                       .arg(int(Qt::ApplicationModal)));
    QVERIFY(ownerBlocked);
    QVERIFY(captionFits);
    QVERIFY(!QApplication::activeModalWidget());
}

void FormKit::aScreenIsScaledDownOnlyWhereTheLargestWindowWouldNotFit_data()
{
    // The ratio multiplies client but not frame. The task bar row shows it: 696 x 45/32 + 21 =
    // 999.75 fits in 1008, while (696 + 21) x 45/32 = 1008.28 would not.
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("scale");
    const QSize quiz(894, 696);  // the chooser's width, the largest question window's height
    const QMargins openbox(1, 20, 1, 1);
    QTest::newRow("fits with room") << quiz << openbox << QSize(1280, 994) << 1.0 << 1.0;
    QTest::newRow("fits exactly") << quiz << openbox << QSize(896, 717) << 1.0 << 1.0;
    QTest::newRow("a pixel short at 100 %: no ratio below 1") << quiz << openbox << QSize(896, 716) << 1.0 << 1.0;
    QTest::newRow("800x600 at 100 %") << quiz << openbox << QSize(800, 576) << 1.0 << 1.0;
    // At a fractional ratio the frame may take a pixel more.
    QTest::newRow("fits at 150 % with the pixel") << QSize(100, 100) << QMargins() << QSize(151, 151) << 1.5 << 1.0;
    // At 48/32 the width needs 150 and the extra pixel, one more than there is. The next step
    // down, 47/32 = 1.46875, needs 146.875 and fits. The result is relative to the platform's
    // ratio, hence the division by 1.5.
    QTest::newRow("a pixel short at 150 %") << QSize(100, 100) << QMargins() << QSize(150, 151) << 1.5 << 1.46875 / 1.5;
    // Already 33/32 would make the height 696 x 1.03125 + 21 = 738.75, more than 738, so the ratio
    // drops to 1 and the scale is 0.8.
    QTest::newRow("1024x768 at 125 %, a panel") << quiz << openbox << QSize(1024, 738) << 1.25 << 1.0 / 1.25;
    QTest::newRow("1366x768 at 125 %, a panel") << quiz << openbox << QSize(1366, 738) << 1.25 << 1.0 / 1.25;
    QTest::newRow("1920x1080 at 150 %, a task bar") << quiz << openbox << QSize(1920, 1008) << 1.5 << 1.40625 / 1.5;
    // 46/32 would turn 894 into 1285.125, over 1280; 45/32 gives 1257.1875 and leaves room for the
    // frame.
    QTest::newRow("1280x1024 at 200 %, by the width") << quiz << openbox << QSize(1280, 1024) << 2.0 << 1.40625 / 2;
    // Half of 894 is 447, wider than 400, yet the answer stays 1: the ratio is already below the
    // floor of 1.
    QTest::newRow("a user's scale below 1 is never raised") << quiz << openbox << QSize(400, 300) << 0.5 << 1.0;
}

// The scale a screen is given: 1 where the largest window fits at the platform's ratio, else the
// largest ratio in 32nds at which it fits, but never a ratio below 1.
void FormKit::aScreenIsScaledDownOnlyWhereTheLargestWindowWouldNotFit()
{
    QFETCH(QSize, client);
    QFETCH(QMargins, frame);
    QFETCH(QSize, area);
    QFETCH(double, ratio);
    QFETCH(double, scale);
    QCOMPARE(fittingScale(client, frame, area, ratio), scale);
}

QTEST_MAIN(FormKit)
#include "tst_formkit.moc"
