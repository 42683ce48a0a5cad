// SPDX-FileCopyrightText: 2027 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A quiz file opened on the chooser on the screen, as Ctrl+O or F5 opens it, until its windows'
// questions are all prepared: the time that takes, the longest the event loop waited meanwhile
// and the longest stall but one, and how long the chooser told of its progress, in milliseconds.
// Without a file, nine topics whose every question is as long as the reader takes.
//   quizload RUNS [FILE]
#include "longestquiz.h"
#include "memo.h"
#include "questionwindows.h"
#include "startup.h"
#include "unit1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: quizload RUNS [FILE]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    QApplication application(argc, argv);
    initQuizApplication();
    QuizWindowOwner windows;
    QTemporaryDir folder;
    QString path = argc > 2 ? QString::fromLocal8Bit(argv[2])
                            : QDir(folder.path()).filePath(QStringLiteral("longest.quiz"));
    if (argc <= 2) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(quizOfTheLongestTexts().toUtf8()) < 0) {
            std::fprintf(stderr, "quizload: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    Form1->show();
    // The start-up's own preparation of the built-in quiz first.
    QElapsedTimer settle;
    settle.start();
    while (!settle.hasExpired(300) || preparingQuestionWindows())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    for (int run = 0; run < runs; ++run) {
        // A tick as often as the loop allows: the gaps between them are its stalls.
        QElapsedTimer clock;
        qint64 last = 0;
        std::vector<qint64> gaps;
        qint64 progressFrom = -1, progressTo = -1;
        const QString title = Form1->windowTitle();
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            gaps.push_back(now - last);
            last = now;
            const bool told = Form1->windowTitle() != title;
            if (told && progressFrom < 0)
                progressFrom = now;
            if (told)
                progressTo = now;
        });
        clock.start();
        tick.start();
        if (!Form1->openQuizFile(path)) {
            std::fprintf(stderr, "quizload: %s did not open\n", qPrintable(path));
            return 1;
        }
        const qint64 opened = clock.nsecsElapsed();
        gaps.push_back(opened - last);
        last = opened;
        // The preparation starts on a later turn.
        while (!preparingQuestionWindows() && clock.elapsed() < 5000)
            QCoreApplication::processEvents();
        while (preparingQuestionWindows())
            QCoreApplication::processEvents();
        const qint64 total = clock.nsecsElapsed();
        tick.stop();
        std::sort(gaps.begin(), gaps.end());
        const qint64 longest = gaps.empty() ? 0 : gaps.back();
        const qint64 second = gaps.size() < 2 ? 0 : gaps[gaps.size() - 2];
        const qint64 p99 = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100];
        std::printf(
            "run=%d open_ms=%.1f total_ms=%.1f longest_stall_ms=%.1f second_ms=%.1f p99_ms=%.1f turns=%zu "
            "progress_ms=%.1f..%.1f\n",
            run + 1, opened / 1e6, total / 1e6, longest / 1e6, second / 1e6, p99 / 1e6, gaps.size(),
            progressFrom < 0 ? -1.0 : progressFrom / 1e6, progressTo < 0 ? -1.0 : progressTo / 1e6);
    }
    // What the texts were fitted to, for a comparison between builds.
    if (qEnvironmentVariableIsSet("QUIZLOAD_FITS")) {
        for (QuestionWindow *window : allQuestionWindows()) {
            for (Memo *memo : {window->Memo1, window->Memo2}) {
                const QList<QRectF> ink = memo->rowInk();
                std::printf("fit %s.%s size=%d line=%.2f fits=%d rows=%lld first=%.2f last=%.2f\n",
                            qPrintable(window->objectName()), qPrintable(memo->objectName()),
                            memo->font().pixelSize(), memo->lineHeight(), int(memo->textFits()),
                            static_cast<long long>(ink.size()),
                            ink.isEmpty() ? 0.0 : ink.first().top(),
                            ink.isEmpty() ? 0.0 : ink.last().bottom());
            }
        }
    }
    return 0;
}
