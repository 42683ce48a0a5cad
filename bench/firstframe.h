// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reports when a window's first frame has been painted and handed to the screen, then quits.
#pragma once

#include <QObject>

#include <utility>
#include <vector>

class QWidget;

// Nanoseconds on CLOCK_MONOTONIC, the clock bench/run reads before it starts the process.
long long monotonicNow();

class FirstFrameProbe : public QObject
{
public:
    explicit FirstFrameProbe(QWidget *window);

    // Start-up steps already taken, each with the time it ended, printed with the frame.
    void mark(const char *step, long long at);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report();

    QWidget *m_window;
    bool m_painted = false;
    std::vector<std::pair<const char *, long long>> m_steps;
};
