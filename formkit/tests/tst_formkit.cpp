// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window layer's small pieces: faces, colours, forms and the message box.
#include "colors.h"
#include "fonts.h"
#include "form.h"
#include "messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace formkit;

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
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    ShowMessageBox(QStringLiteral("Ок"), QStringLiteral("Победили нолики, победа!!!"));
    QCOMPARE(seen, QStringLiteral("Победили нолики, победа!!!|Ок|%1|%2|%3")
                       .arg(int(QMessageBox::NoIcon))
                       .arg(int(QMessageBox::Ok))
                       .arg(int(Qt::ApplicationModal)));
    QVERIFY(ownerBlocked);
    QVERIFY(captionFits);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(FormKit)
#include "tst_formkit.moc"
