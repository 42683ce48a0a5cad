// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Many rows pasted into topic 1's answer box, as Ctrl+V brings them: the time until the whole
// text is in, and the longest the event loop waited meanwhile, in milliseconds.
//   answerpaste ROWS...
#include "memo.h"
#include "questionwindow.h"
#include "startup.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: answerpaste ROWS...\n");
        return 2;
    }
    QApplication application(argc, argv);
    initQuizApplication();
    for (int i = 1; i < argc; ++i) {
        const int rows = std::max(1, std::atoi(argv[i]));
        QuestionWindow window(2);
        window.showWindow();
        window.showQuestion(2);
        Memo *memo = window.Memo2;
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
        QString text;
        for (int row = 0; row < rows; ++row)
            text += QStringLiteral("Ответ %1: сорок два, и ещё раз сорок два.\n").arg(row);
        QApplication::clipboard()->setText(text);
        const int expected = memo->document()->characterCount() + int(text.size());

        // A tick as often as the loop allows: the longest gap between two is the longest stall.
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        clock.start();
        tick.start();
        memo->paste();
        longest = std::max(longest, clock.nsecsElapsed() - last);
        last = clock.nsecsElapsed();
        while (memo->document()->characterCount() < expected)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // What the paste leaves to be drawn counts as well.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        const qint64 total = clock.nsecsElapsed();
        tick.stop();
        std::printf("rows=%d characters=%lld total_ms=%.1f longest_stall_ms=%.1f\n", rows,
                    static_cast<long long>(text.size()), total / 1e6, longest / 1e6);
    }
    return 0;
}
