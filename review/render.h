// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What both render tools share: where the pictures go and how a window becomes one.
#pragma once

#include "offscreenscreen.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>

namespace review {

inline QDir out;

// Qt's offscreen screen is 800 x 600, on which the larger windows are made smaller and scroll:
// the review sees them as designed, on a screen that holds them at every scale.
inline bool useLargeOffscreenScreen()
{
    return useOffscreenScreenOf(QSize(3840, 2400), QStringLiteral("review"));
}

// Reads OUTDIR [SCALE] and prepares the platform; call before the application object exists.
inline bool parseArguments(int argc, char *argv[], const char *tool)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTDIR [SCALE]\n", tool);
        return false;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !useLargeOffscreenScreen())
        return false;
    if (argc == 3)
        qputenv("QT_SCALE_FACTOR", argv[2]);
    out = QDir(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("."));
    return true;
}

inline void save(QWidget *window, const QString &name)
{
    window->show();
    QCoreApplication::processEvents();
    const QString path = out.filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace review
