// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A private X server with a window manager, the programs started on it, and the X tools that
// drive them with real input. Everything it starts it also stops, also when a test fails.
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <utility>
#include <vector>

// Generous: the programs may run under the sanitizers.
constexpr int waitTimeout = 30000;

// Polls by the clock, not by counted steps as QTRY_* do: each look at the screen takes a while.
template <typename Condition>
bool waitUntil(Condition condition)
{
    return QTest::qWaitFor(condition, waitTimeout);
}

// How long a click or key has to show its effect before it is taken for lost and made again.
constexpr int effectTimeout = 10000;

// Real input (act(), false if it could not be sent) after which effect() must come true: made
// once more if it did not within effectTimeout, as on a busy machine input that comes before a
// program takes it is lost. False if the effect never came.
template <typename Act, typename Effect>
bool actUntil(Act act, Effect effect)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!act())
            break;
        if (QTest::qWaitFor(effect, effectTimeout))
            return true;
    }
    return waitUntil(effect);
}

class XSession
{
public:
    XSession();
    ~XSession();

    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Before start: the screen's size in pixels (1280 x 1024 unless set).
    void setScreenSize(QSize size) { m_screenSize = size; }

    // Starts the server on a free display and the window manager on it; false (with error()) if
    // either does not come up in time.
    bool start();
    // Starts a panel along the bottom of the screen that reserves height pixels, as a task bar
    // does, and waits until the window manager keeps windows out of it.
    bool startPanel(int height);
    // The part of the screen the window manager leaves to windows; empty if it cannot be asked.
    QRect availableArea();
    QString error() const { return m_error; }
    QString display() const { return m_display; }

    // Starts a session bus of its own with the accessibility bus on it; programs launched
    // afterwards talk to it and start Qt's accessibility bridge, as under a screen reader.
    bool startAccessibility();

    // Starts program on the display; the session stops it at the end if it is still running.
    QProcess *launch(const QString &program, const QStringList &arguments = {});
    // Sets a variable for the programs launched afterwards, over the session's own; a null
    // value takes it away.
    void setProgramVariable(const QString &name, const QString &value);
    // The folder that is the programs' home and their XDG_RUNTIME_DIR.
    QString home() const { return m_home.path(); }

    // Visible windows whose title is exactly title.
    QList<quint64> windowsTitled(const QString &title);
    // Waits for exactly one visible window titled title; 0 if none came.
    quint64 waitForWindow(const QString &title);
    // The window's client area on the screen; empty if it cannot be asked.
    QRect clientArea(quint64 window);
    // The client area with the window manager's frame round it.
    QRect frameArea(quint64 window);
    quint64 activeWindow();
    // Brings a window back the way a user would: restored if minimized, in front, active, and
    // with its frame's top-left corner at topLeft.
    bool restoreAt(const QString &title, QPoint topLeft);

    // A left click at a point of the window's client area.
    bool click(quint64 window, QPoint point);
    // Waits until the window is on the screen and what it shows round point has held still:
    // drawn, and so taking input.
    bool waitUntilReady(quint64 window, QPoint point);
    // A left click at a point of the window once it is ready, after which effect() must come
    // true; made once more if it did not within effectTimeout: on a busy machine a click that
    // comes before the program takes input is lost. False if the effect never came.
    template <typename Effect>
    bool clickUntil(quint64 window, QPoint point, Effect effect);
    // Keys typed into the window, made active first, after which effect() must come true; once
    // more if not, unless the window has gone meanwhile.
    template <typename Effect>
    bool keyUntil(quint64 window, const QString &keys, Effect effect);
    // The left button pressed at a point of the window, and released only off every window.
    bool pressButton(quint64 window, QPoint point);
    bool releaseButtonElsewhere();
    // Makes window the active one and waits until the window manager agrees.
    bool activate(quint64 window);
    // Moves the pointer off every window, so that no control is drawn hovered.
    bool parkPointer();
    // Keys as xdotool names them ("Return", "alt+F4"), typed into whichever window has the focus.
    bool key(const QString &keys);
    // Any other xdotool command on the display, such as a pointer move to a point of the screen.
    bool xdotool(const QStringList &arguments);

    // What the screen shows; a null image if it cannot be taken.
    QImage grabScreen();
    // What the client area of window shows.
    QImage grabWindow(quint64 window);

    // For a failing test: where a screenshot went and what the programs printed.
    QString diagnostics(const QString &name);

private:
    // A session bus of the session's own, which programs launched afterwards talk to.
    bool startSessionBus();
    // Whether the window manager announced itself before the deadline, false at once if it ended.
    bool windowManagerAnnounced(const QDeadlineTimer &deadline);
    // What the session needs once its window manager is up.
    bool startedWindowManager();
    // Moves the pointer to a point of the window, then performs the xdotool action there.
    bool pointerAt(quint64 window, QPoint point, const QStringList &action);
    // If this test dies, the process is sent deathSignal.
    QProcess *startProcess(const QString &program, const QStringList &arguments,
                           int deathSignal = SIGKILL);
    // Runs an X tool to its end within a few seconds; ok reports a clean exit.
    QString runTool(const QString &tool, const QStringList &arguments, bool *ok = nullptr);
    void stop(QProcess *process);

    QTemporaryDir m_home;
    QSize m_screenSize{1280, 1024};
    QString m_display;
    QString m_error;
    QProcess *m_server = nullptr;
    QProcess *m_windowManager = nullptr;
    QString m_bus;
    bool m_accessibility = false;
    std::vector<std::unique_ptr<QProcess>> m_processes; // in start order
    QList<std::pair<QString, QString>> m_programVariables;
};

template <typename Effect>
bool XSession::clickUntil(quint64 window, QPoint point, Effect effect)
{
    return waitUntilReady(window, point) && actUntil([&] { return click(window, point); }, effect);
}

template <typename Effect>
bool XSession::keyUntil(quint64 window, const QString &keys, Effect effect)
{
    // A window gone meanwhile gets no second press: the keys would go to another.
    return actUntil([&] { return activate(window) && key(keys); }, effect);
}

// Where MATHLESSON_SCREENSHOTS names a folder, the screen goes there, as name.png, for a look at
// what a test sees.
inline void keepScreen(XSession &session, const QString &name)
{
    const QString folder = qEnvironmentVariable("MATHLESSON_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    session.grabScreen().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
