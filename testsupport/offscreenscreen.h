// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A screen of a chosen size for Qt's offscreen platform, as offscreenscreen.json beside this file
// describes it (the benchmarks read the same file). Call before the application object exists;
// the scale comes from QT_SCALE_FACTOR as usual.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QTest>

#include <cstdio>
#include <cstdlib>

// The process's one screen of size device pixels, named name; false, having said why, where its
// description cannot be read or written.
inline bool useOffscreenScreenOf(QSize size, const QString &name)
{
    QFile description(QStringLiteral(MATHLESSON_OFFSCREEN_SCREEN));
    QJsonDocument document;
    if (description.open(QIODevice::ReadOnly))
        document = QJsonDocument::fromJson(description.readAll());
    if (document.object().value(QLatin1String("screens")).toArray().isEmpty()) {
        std::fprintf(stderr, "cannot read the offscreen screen's description %s\n",
                     MATHLESSON_OFFSCREEN_SCREEN);
        return false;
    }
    QJsonObject root = document.object();
    QJsonArray screens = root.value(QLatin1String("screens")).toArray();
    QJsonObject screen = screens.first().toObject();
    screen[QLatin1String("name")] = name;
    screen[QLatin1String("width")] = size.width();
    screen[QLatin1String("height")] = size.height();
    screens[0] = screen;
    root[QLatin1String("screens")] = screens;

    // One file per process: tests of the same size at other scales run at the same time, and one
    // test rewriting a file another is reading gives that one a torn file.
    static QString path;
    path = QDir::temp().filePath(QStringLiteral("mathlesson-%1-%2x%3-%4.json")
                                     .arg(name)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(QCoreApplication::applicationPid()));
#ifdef Q_OS_WIN
    // Qt cuts platform arguments at every ':', a drive letter's too: a name in the working folder.
    path = QFileInfo(path).fileName();
#endif
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0 || !file.flush()) {
        std::fprintf(stderr, "cannot write the offscreen screen's description %s\n",
                     qPrintable(path));
        return false;
    }
    file.close();
    std::atexit([] { QFile::remove(path); });
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    return true;
}

// MATHLESSON_SCREEN=800x600 in the environment gives the process one screen of that many device
// pixels; without it, Qt's offscreen platform keeps its own.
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
    return useOffscreenScreenOf(QSize(width, height), QStringLiteral("screen"));
}

// QTEST_MAIN for a widget test on the screen MATHLESSON_SCREEN gives (set by the build).
#define QTEST_MAIN_ON_OFFSCREEN_SCREEN(TestObject) \
    int main(int argc, char *argv[]) \
    { \
        if (!useOffscreenScreen()) \
            return 2; \
        QApplication application(argc, argv); \
        application.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject test; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&test, argc, argv); \
    }
