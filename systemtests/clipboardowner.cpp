// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Another program holding text on the X clipboard, as an editor holds what was copied from it:
// clipboardowner FILE puts the file's text there, says "ready" and keeps it there until it ends.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QFile file(QString::fromLocal8Bit(argc > 1 ? argv[1] : ""));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QGuiApplication::clipboard()->setText(QString::fromUtf8(file.readAll()));
    std::puts("ready");
    std::fflush(stdout);
    return application.exec();
}
