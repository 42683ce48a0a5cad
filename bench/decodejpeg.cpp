// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Decodes one JPEG file in memory with formkit::decodeJpeg, COUNT times, and prints each
// decode's time in nanoseconds; with "fresh", then what a new picture-sized QImage alone costs
// to fill: "decodejpeg FILE COUNT [fresh]".
#include "jpeg.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

long long nanosecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now()
                                                                - start)
        .count();
}

} // namespace

int main(int argc, char *argv[])
{
    const bool fresh = argc == 4 && qstrcmp(argv[3], "fresh") == 0;
    if (argc != 3 && !fresh) {
        std::fprintf(stderr, "usage: decodejpeg FILE COUNT [fresh]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "decodejpeg: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray data = file.readAll();
    const int count = std::atoi(argv[2]);
    QImage last;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        QString error;
        last = formkit::decodeJpeg(data, &error);
        const long long elapsed = nanosecondsSince(start);
        if (last.isNull()) {
            std::fprintf(stderr, "decodejpeg: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("%lld %dx%d\n", elapsed, last.width(), last.height());
    }
    if (!fresh)
        return 0;
    // While the decoded picture lives, the allocator must map new pages for this one, as the
    // first decode had to: the part of a cold decode that is memory, not libjpeg.
    const auto start = std::chrono::steady_clock::now();
    QImage other(last.size(), last.format());
    other.fill(Qt::black);
    std::printf("fresh_image_ns=%lld\n", nanosecondsSince(start));
    return 0;
}
