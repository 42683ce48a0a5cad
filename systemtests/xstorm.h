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

#include <QHash>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace xstorm {

// One accessible object as the screen reader sees it.
struct Node {
    QString path;  // child indices from the application down, "0.3.2"
    QString role;
    QString name;
    QStringList states;
    QRect extents;  // on the screen; empty where not asked for or not shown

    bool has(const char *state) const { return states.contains(QLatin1String(state)); }
};

// The program's accessible objects, in tree order.
struct Tree {
    QList<Node> nodes;
    QString error;  // why it could not be read

    // Top-level windows: the objects right under the application.
    QList<Node> windows() const;
    const Node *named(const QString &name) const;
};

// A screen reader of one program, through the AT-SPI helper script.
class ScreenReader
{
public:
    ScreenReader(XSession &session, const QString &application);
    ~ScreenReader();

    // With extents, for aiming at controls; without, quicker, for comparing with the model.
    Tree tree(bool extents);
    // The tree with extents once the windows have stopped moving, as after a window manager's move.
    Tree settledTree();
    // "Press", "Toggle" or "Focus" on the object at path: the helper's answer, "ok", "refused",
    // "noreply" (the program left the call unanswered) or "error" (it could not ask).
    QString act(const QString &path, const QString &action);
    // A change asked of the text at path ("set", "insert", "delete", "cut"; see atspi.py): "ok",
    // "refused" with the program's reason, "noreply" or "error".
    QString edit(const QString &path, const QString &call, const QString &text = {});
    // The whole text at path, rows joined by "\n"; "error ..." where it cannot be read.
    QString text(const QString &path);
    // The screen tops of the text's rows that hold a character, top to bottom; empty if unreadable.
    QList<int> rowTops(const QString &path);
    // The AT-SPI interfaces the object at path lists ("Text", "EditableText", ...).
    QStringList interfaces(const QString &path);
    // What the object at path says of itself besides its name; "error ..." where it cannot be read.
    QString description(const QString &path);

private:
    QStringList ask(const QString &command);

    QProcess *m_helper = nullptr;
};

// Real X input, as the server's XTest extension fakes it.
class Input
{
public:
    explicit Input(const QString &display);
    ~Input();

    bool isOpen() const { return m_display != nullptr; }
    void move(QPoint to);
    // The pointer taken to a point the way a hand takes it: through the points on its way.
    void glide(QPoint to);
    void button(int button, bool down);
    // A left click at a point, handled by the server before it returns.
    void click(QPoint at);
    // Key names as X spells them ("Tab", "Return", "a"), modifiers first: {"Shift_L", "Tab"}.
    void keys(const QStringList &names);
    // Waits until the server has handled everything sent.
    void sync();
    int sent() const { return m_sent; }

private:
    void *m_display = nullptr;
    int m_sent = 0;
    QPoint m_pointer;
};

enum class Kind { Click, DoubleClick, Drag, Wheel, Keys, MoveWindow, OtherProgram, Accessible };

// One step of a storm; every step is a few X events, or one accessible action.
struct Act {
    Kind kind = Kind::Click;
    QPoint at;
    QPoint to;             // Drag and MoveWindow: where the pointer lets go
    int notches = 0;       // Wheel: positive turns away from the user
    int hold = 0;          // Drag: milliseconds to wait first; a drag that waits goes slowly
    QStringList keys;      // Keys
    QString path, action;  // Accessible

    bool operator==(const Act &) const = default;
};

QString describe(const Act &act);

// A real click on every push button of each top-level window of that title: closes message boxes.
void clickButtonsOf(Input &input, const Tree &tree, const QString &windowTitle);

// What one program's storm brings: how to read its state from the screen reader's tree, how
// the state may change under any input, and a probe that proves it still takes input.
struct Program {
    QString executable;
    QString application;  // its name on the accessibility bus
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
    QRect m_other;   // the other program's window
    Tree m_aim;      // the tree with extents, as last read
    int m_actions = 0;
};

// Rounds of acts from seed, as the offscreen storms play them, with failures shrunk.
QString run(Storm &storm, quint32 seed, int rounds, int actsPerRound);

} // namespace xstorm
