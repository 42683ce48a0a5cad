// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening quiz files as the board does: read, checked and every text fitted into its box; the
// median and 95th percentile of many runs for each file given, in milliseconds. The reader
// alone is quizread's.
//   quizfit RUNS FILE...
#include "quizfile.h"
#include "quizjobs.h"
#include "startup.h"
#include "unit1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Spread {
    double median, p95;
};

template <typename Job>
Spread measure(int runs, Job job)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        job();
        times.push_back(timer.nsecsElapsed() / 1e6);
        // What a new quiz leaves for later turns of the loop (drawing ahead) is not measured.
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 95 / 100)]};
}

// Each file given opened on the windows RUNS times.
int fitFiles(int runs, int argc, char **argv)
{
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const quiz::QuizReading once = quiz::readQuizFile(path);
        if (!once.quiz) {
            std::fprintf(stderr, "%s: %s\n", argv[i], qPrintable(once.errors.join(u'\n')));
            return 1;
        }
        int warnings = 0;
        const Spread fitting = measure(runs, [&] {
            const quiz::QuizReading read = quiz::readQuizFile(path);
            Form1->showQuiz(*read.quiz, path);
            warnings = int(textsThatDoNotFit(*read.quiz).size());
        });
        std::printf("file=%s topics=%d fit_median=%.3f fit_p95=%.3f warnings=%d\n",
                    qPrintable(QFileInfo(path).fileName()), int(once.quiz->topics.size()),
                    fitting.median, fitting.p95, warnings);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: quizfit RUNS FILE...\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    QuizStartUp startUp = QuizStartUp::windowsAlone();
    // argv as the application leaves it.
    startUp.instead = [&] { return fitFiles(runs, argc, argv); };
    return runQuiz(argc, argv, startUp);
}
