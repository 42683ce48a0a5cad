// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Real clicks for the benchmarks, and the moment a window's next frame reaches the screen.
// On X the clicks go through the server (XTest), as a user's do; elsewhere through the
// platform's input queue.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

class Clicker
{
public:
    Clicker();
    ~Clicker();

    Clicker(const Clicker &) = delete;
    Clicker &operator=(const Clicker &) = delete;

    // A left click at the widget's centre; returns the time the release was sent.
    long long click(QWidget *widget);
    // The same click as a user makes it: the pointer comes to rest on the widget, and the
    // button is held down a moment. What the program does as the pointer arrives and as the
    // button goes down is then done before the release, as it is for a user's click.
    long long clickAsAUser(QWidget *widget);
    // Waits until the server has handled everything the program sent it.
    void syncWithServer();

private:
    long long click(QWidget *widget, int restMs, int holdMs);

    void *m_display = nullptr;
};

// Runs the event loop until condition holds; false after timeoutMs.
bool spinUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// Watches for the first frame painted for a window that passes the filter, after arm().
class FrameWatch : public QObject
{
public:
    explicit FrameWatch(Clicker &clicker);

    // then, if given, runs inside whatever event loop painted the frame (a modal box's own).
    void arm(std::function<bool(QWidget *window)> filter, std::function<void()> then = {});
    bool done() const { return m_flushedAt != 0; }
    long long flushedAt() const { return m_flushedAt; }
    // Paint times of one widget of interest during the same wait (0: not painted).
    void watchPaint(QWidget *widget);
    long long paintedAt() const { return m_paintedAt; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Clicker &m_clicker;
    std::function<bool(QWidget *)> m_filter;
    std::function<void()> m_then;
    bool m_armed = false;
    long long m_flushedAt = 0;
    QPointer<QWidget> m_paintWatched;
    long long m_paintedAt = 0;
};

// Peak resident memory of the process so far, in KiB.
long peakRssKb();
