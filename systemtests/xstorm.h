// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Storms of real input on an X server: the pointer and keys through XTest, a window manager's
// moves, another program taking the focus, and a screen reader's actions through AT-SPI. What
// both programs' X storms share; each program brings its own reading of the state and its
// rules.
#pragma once

#include "storm.h"
#include "xsession.h"
#include "xuser.h"

#include <QHash>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>

namespace xstorm {

using xuser::Input;
using xuser::Node;
using xuser::ScreenReader;
using xuser::Tree;

enum class Kind { Click, DoubleClick, Drag, Wheel, Keys, MoveWindow, OtherProgram, Accessible };

// One step of a storm; every step is a few X events, or one accessible action.
struct Act {
    Kind kind = Kind::Click;
    QPoint at;
    QPoint to;            // Drag and MoveWindow: where the pointer lets go
    int notches = 0;      // Wheel: positive turns away from the user
    int hold = 0;         // Drag: milliseconds to wait first; a drag that waits goes slowly
    QStringList keys;     // Keys
    QString path, action; // Accessible

    bool operator==(const Act &) const = default;
};

QString describe(const Act &act);

// What one program's storm brings: how to read its state from the screen reader's tree, how
// the state may change under any input, and a probe that proves it still takes input.
struct Program {
    QString executable;
    QString application; // its name on the accessibility bus
    QString mainTitle;
    // The state as a string that the rules compare; empty string and error where unreadable.
    std::function<QString(const Tree &, QString *error)> read;
    // Why going from one state to the next is impossible under the rules, or empty.
    std::function<QString(const QString &before, const QString &after)> judge;
    // Real input that must change the state as the rules say; returns what went wrong or empty.
    std::function<QString(Input &, ScreenReader &, XSession &)> probe;
};

// A program on an X server of its own, driven by storms of acts.
class Storm
{
public:
    explicit Storm(const Program &program);
    ~Storm();

    bool start(QString *error);
    // Random acts aimed at what the tree shows, at the program's windows and anywhere else.
    Act randomAct(QRandomGenerator &random);
    // Plays acts on a freshly started program, judging every step and probing after each burst.
    storm::Replay play(const QList<Act> &acts);
    // X events and screen-reader actions, over every play so far.
    int eventsSent() const { return (m_input ? m_input->sent() : 0) + m_actions; }
    XSession &session() { return *m_session; }

    static constexpr int burst = 25;

private:
    bool launch(QString *error);
    void stopProgram();
    // What went wrong in performing the act itself, or empty.
    QString perform(const Act &act);
    QString settle(QString *state, const QString &previous = {});

    Program m_program;
    std::unique_ptr<XSession> m_session;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<ScreenReader> m_reader;
    QProcess *m_process = nullptr;
    QRect m_other; // the other program's window
    Tree m_aim;    // the tree with extents, as last read
    int m_actions = 0;
};

// Rounds of acts from seed, as the offscreen storms play them, with failures shrunk.
QString run(Storm &storm, quint32 seed, int rounds, int actsPerRound);

// Waits for the screen reader to see a state, as read reads it and State::parse parses it, that
// meets condition. A program that has left the accessibility bus is not waited for.
template <typename State>
bool seen(ScreenReader &reader, const std::function<QString(const Tree &, QString *error)> &read,
          const std::function<bool(const State &)> &condition, int timeout)
{
    bool gone = false;
    const bool met = QTest::qWaitFor(
        [&] {
            const Tree tree = reader.tree(false);
            gone = tree.error.startsWith(QLatin1String("no application"));
            QString error;
            const QString state = read(tree, &error);
            return gone || (error.isEmpty() && condition(State::parse(state)));
        },
        timeout);
    return met && !gone;
}

} // namespace xstorm
