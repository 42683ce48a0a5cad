// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes both programs' icons as PNG files for a desktop's icon theme:
//   makeicons <folder>  ->  <folder>/hicolor/<n>x<n>/apps/{quizdeck,gridgame}.png
#include "glyphart.h"

#include <QDir>
#include <QImageWriter>

#include <cstdio>

// Renders each icon that programs lists at each size formkit gives, and stops at the first
// failure. The exit status is 2 for a wrong argument count, 1 for a folder or file that can't be
// written, and 0 once all are written; files written before a failure stay.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeicons <folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const std::pair<formkit::ProgramIcon, const char *> programs[] = {
        {formkit::ProgramIcon::QuestionMark, "quizdeck"},
        {formkit::ProgramIcon::Gridgame, "gridgame"},
    };
    for (const int size : formkit::programIconSizes()) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        // QImageWriter makes no folders, so the path has to exist first. mkpath makes missing
        // parents too and succeeds on an existing folder, so a rerun works.
        if (!root.mkpath(folder)) {
            std::fprintf(stderr, "makeicons: cannot make %s\n", qPrintable(root.filePath(folder)));
            return 1;
        }
        for (const auto &[icon, name] : programs) {
            const QString path =
                root.filePath(folder + QLatin1Char('/') + QLatin1String(name) + ".png");
            QImageWriter writer(path, "png");
            if (!writer.write(formkit::programIconImage(icon, size))) {
                std::fprintf(stderr, "makeicons: cannot write %s: %s\n", qPrintable(path),
                             qPrintable(writer.errorString()));
                return 1;
            }
        }
    }
    return 0;
}
