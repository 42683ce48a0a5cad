// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Runs the icon generator once, in initTestCase, and then checks the files it left in m_folder,
// one data row for each program and size. Qt Test calls initTestCase before the rows and skips
// them if it fails, so a row can rely on a finished run. The rows only read the folder.
class MakeIconsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesEachProgramsIconAtEachThemeSize_data();
    void writesEachProgramsIconAtEachThemeSize();

private:
    QTemporaryDir m_folder;
};

void MakeIconsTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QProcess generator;
    generator.start(QStringLiteral(MAKEICONS_PATH), {m_folder.path()});
    QVERIFY(generator.waitForFinished(-1));
    QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(generator.exitCode(), 0);
}

void MakeIconsTest::writesEachProgramsIconAtEachThemeSize_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("size");
    for (const char *program : {"quizdeck", "gridgame"}) {
        // The sizes are spelled out here, so one that the generator stops writing fails its row.
        for (const int size : {16, 32, 48, 64, 128, 256})
            QTest::addRow("%s %d", program, size) << QString::fromLatin1(program) << size;
    }
}

// Each file is where an icon theme looks for it, at its size, on a clear ground; the
// 32 x 32 files keep the 16-colour design form.
void MakeIconsTest::writesEachProgramsIconAtEachThemeSize()
{
    QFETCH(QString, program);
    QFETCH(int, size);
    // The first arg fills both %1 places, the second %2: hicolor/32x32/apps/gridgame.png.
    const QString path =
        m_folder.filePath(QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(program));
    QImage image(path, "png");
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(size, size));
    image = image.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(image.pixel(size - 1, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(0, size - 1)), 0);

    QSet<QRgb> colours;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            colours.insert(image.pixel(x, y));
    }
    // A blank picture has one colour, and a single flat shape on a clear ground two.
    QVERIFY(colours.size() > 2);
    // 17 is the 16 colours plus the clear ground.
    if (size == 32)
        QVERIFY(colours.size() <= 17);
}

QTEST_GUILESS_MAIN(MakeIconsTest)
#include "tst_makeicons.moc"
