// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A screen of a chosen size for the offscreen platform: MATHLESSON_SCREEN=800x600 in the
// environment gives the process one screen of that many device pixels. Call before the
// application object exists; the scale comes from QT_SCALE_FACTOR as usual.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#include <cstdio>
#include <cstdlib>

inline bool useOffscreenScreen()
{
    const QByteArray size = qgetenv("MATHLESSON_SCREEN");
    if (size.isEmpty())
        return true;
    int width = 0, height = 0;
    if (std::sscanf(size.constData(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "MATHLESSON_SCREEN must be WIDTHxHEIGHT, not %s\n", size.constData());
        return false;
    }
    // One file per process: tests of the same size at other scales run at the same time, and one
    // test rewriting a file another is reading gives that one a torn file.
    static QString path;
    path = QDir::temp().filePath(QStringLiteral("mathlesson-screen-%1-%2.json")
                                     .arg(QString::fromLatin1(size))
                                     .arg(QCoreApplication::applicationPid()));
#ifdef Q_OS_WIN
    // Qt cuts platform arguments at every ':', a drive letter's too: a name in the working folder.
    path = QFileInfo(path).fileName();
#endif
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                              "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    file.close();
    std::atexit([] { QFile::remove(path); });
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    return true;
}

// QTEST_MAIN for a widget test on the screen MATHLESSON_SCREEN gives (set by the build).
#define QTEST_MAIN_ON_OFFSCREEN_SCREEN(TestObject)                 \
    int main(int argc, char *argv[])                               \
    {                                                              \
        if (!useOffscreenScreen())                                 \
            return 2;                                              \
        QApplication application(argc, argv);                      \
        application.setAttribute(Qt::AA_Use96Dpi, true);           \
        TestObject test;                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                 \
        return QTest::qExec(&test, argc, argv);                    \
    }
