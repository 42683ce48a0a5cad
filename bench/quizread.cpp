// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads and checks quiz files COUNT times each and prints the median and 95th percentile of
// one reading: "quizread COUNT FILE...". Besides the files, the example of the built-in quiz
// (writeQuiz(builtInQuiz())) is read from memory. For every file two figures: readQuiz on its
// bytes in memory (the reader alone: decoding, lines, checks) and readQuizFile on its path
// (with opening and reading the file).
#include "content.h"
#include "quizfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

struct Figures {
    double median, p95;
};

Figures measure(int count, const std::function<bool()> &read)
{
    std::vector<double> ms;
    ms.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!read()) {
            std::fprintf(stderr, "quizread: the file did not load\n");
            std::exit(1);
        }
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, std::size_t(q * double(ms.size() - 1) + 0.5))];
    };
    return {at(0.5), at(0.95)};
}

void print(const char *name, qsizetype bytes, const char *how, Figures f)
{
    std::printf("%-28s %7lld B  %-12s median %7.3f ms  p95 %7.3f ms  (goal 1 ms: %s)\n", name,
                static_cast<long long>(bytes), how, f.median, f.p95,
                f.p95 <= 1.0 ? "met" : "MISSED");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: quizread COUNT [FILE...]\n");
        return 2;
    }
    const int count = std::max(1, std::atoi(argv[1]));
    std::printf("quiz file reading, %d runs each\n", count);
    const QByteArray builtIn = quiz::writeQuiz(quiz::builtInQuiz());
    print("built-in quiz, written", builtIn.size(), "in memory",
          measure(count, [&] { return quiz::readQuiz(builtIn).quiz.has_value(); }));
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "quizread: cannot read %s\n", argv[i]);
            return 1;
        }
        const QByteArray bytes = file.readAll();
        const QByteArray name = QFileInfo(path).fileName().toLocal8Bit();
        print(name.constData(), bytes.size(), "in memory",
              measure(count, [&] { return quiz::readQuiz(bytes).quiz.has_value(); }));
        print(name.constData(), bytes.size(), "from disk",
              measure(count, [&] { return quiz::readQuizFile(path).quiz.has_value(); }));
    }
    return 0;
}
