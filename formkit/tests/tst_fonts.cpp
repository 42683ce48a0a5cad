// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The designed faces, or their stand-ins, at the designed sizes.
#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using namespace formkit;

// Checks which font stands in for a designed face, and at what size. Each face goes through
// resolveFace for a family name, then through makeFont for a font, and QFontInfo tells what Qt
// really picked for it. The results depend on the fonts installed on the machine.
class FontsTest : public QObject
{
    Q_OBJECT

private slots:
    void missingFacesGetAnInstalledStandInWithCyrillic_data();
    void missingFacesGetAnInstalledStandInWithCyrillic();
    void fontHeightIsTheEmHeightInPixels();
};

void FontsTest::missingFacesGetAnInstalledStandInWithCyrillic_data()
{
    QTest::addColumn<QString>("face");
    QTest::newRow("Book Antiqua") << QStringLiteral("Book Antiqua");
    QTest::newRow("Times New Roman") << QStringLiteral("Times New Roman");
    QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif");
}

void FontsTest::missingFacesGetAnInstalledStandInWithCyrillic()
{
    QFETCH(QString, face);
    const QString family = resolveFace(face);
    QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family));
    QVERIFY(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic));
    // The pointer from qPrintable is good only until the end of this statement.
    const QFont font = makeFont({qPrintable(face), 20, true, TColor::clWindowText});
    // A longer family name that begins with the resolved one is accepted too.
    QVERIFY2(QFontInfo(font).family().startsWith(family), qPrintable(QFontInfo(font).family()));
    QVERIFY(QFontInfo(font).bold());
    if (!QFontDatabase::hasFamily(face) && face == QLatin1String("Book Antiqua"))
        QCOMPARE(family,
                 QStringLiteral("P052")); // the Palatino design, not fontconfig's default sans
}

void FontsTest::fontHeightIsTheEmHeightInPixels()
{
    for (int height : {13, 16, 27, 37}) {
        const QFont font = makeFont({"Book Antiqua", height, false, TColor::clWindowText});
        QCOMPARE(font.pixelSize(), height);
        // The line above checks the size asked for, this one the size of the font actually found.
        QCOMPARE(QFontInfo(font).pixelSize(), height);
    }
}

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
