// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program says when a designed face and all its stand-ins are missing: one line per
// such face on stderr, naming the faces looked for and the package that holds the stand-in,
// however often the face is asked for. Each case runs this test program again as a child
// under a fontconfig set-up that offers only some of the fonts.
#include "fonts.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr char childMode[] = "--resolve-faces";
const char *const faces[] = {"Book Antiqua", "Times New Roman", "MS Sans Serif"};

int resolveEveryFaceThreeTimes()
{
    for (int round = 0; round < 3; ++round) {
        for (const char *face : faces)
            formkit::makeFont({face, 16, true, formkit::TColor::clWindowText});
    }
    return 0;
}

} // namespace

class FaceReport : public QObject
{
    Q_OBJECT

private slots:
    void aFaceWithNoStandInIsReportedOnceWithItsPackage_data();
    void aFaceWithNoStandInIsReportedOnceWithItsPackage();
};

void FaceReport::aFaceWithNoStandInIsReportedOnceWithItsPackage_data()
{
    QTest::addColumn<QStringList>("fontDirs"); // empty: the system's own set-up
    QTest::addColumn<QStringList>("reported"); // faces, each with the package named for it

    QTest::newRow("every stand-in installed") << QStringList() << QStringList();
    QTest::newRow("only DejaVu") << QStringList{QStringLiteral("/usr/share/fonts/truetype/dejavu")}
                                 << QStringList{
                                        QStringLiteral("\"Book Antiqua\" fonts-urw-base35")};
    QTest::newRow("no fonts at all")
        << QStringList{QStringLiteral("/nonexistent")}
        << QStringList{QStringLiteral("\"Book Antiqua\" fonts-urw-base35"),
                       QStringLiteral("\"Times New Roman\" fonts-liberation2"),
                       QStringLiteral("\"MS Sans Serif\" fonts-liberation2")};
}

void FaceReport::aFaceWithNoStandInIsReportedOnceWithItsPackage()
{
    QFETCH(QStringList, fontDirs);
    QFETCH(QStringList, reported);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!fontDirs.isEmpty()) {
        QString conf = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n");
        for (const QString &dir : fontDirs)
            conf += QStringLiteral("  <dir>%1</dir>\n").arg(dir);
        conf += QStringLiteral("  <cachedir>%1</cachedir>\n</fontconfig>\n")
                    .arg(scratch.filePath(QStringLiteral("cache")));
        QFile file(scratch.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(conf.toUtf8());
        file.close();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), file.fileName());
    }

    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childMode)});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    QStringList lines;
    for (const QString &line :
         QString::fromLocal8Bit(child.readAllStandardError()).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("none of the faces")))
            lines << line;
    }
    QCOMPARE(lines.size(), reported.size());
    for (const QString &expected : reported) {
        const QString face = expected.section(QLatin1Char(' '), 0, -2);
        const QString package = expected.section(QLatin1Char(' '), -1);
        int matching = 0;
        for (const QString &line : lines) {
            if (line.contains(QStringLiteral("for %1 is installed").arg(face))
                && line.contains(package))
                ++matching;
        }
        QVERIFY2(matching == 1, qPrintable(QStringLiteral("%1 with %2 in: %3")
                                               .arg(face, package, lines.join(QLatin1Char('|')))));
    }
}

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], childMode) == 0) {
        QGuiApplication application(argc, argv);
        return resolveEveryFaceThreeTimes();
    }
    QGuiApplication application(argc, argv);
    FaceReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_facereport.moc"
