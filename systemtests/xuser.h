// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A user at an X server of the test's own: the program as a screen reader reads it through
// AT-SPI, and real input from the pointer and keys through XTest.
#pragma once

#include "xsession.h"

#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

namespace xuser {

// One accessible object as the screen reader sees it.
struct Node {
    QString path; // child indices from the application down, "0.3.2"
    QString role;
    QString name;
    QStringList states;
    QRect extents; // on the screen; empty where not asked for or not shown

    bool has(const char *state) const { return states.contains(QLatin1String(state)); }
};

// The program's accessible objects, in tree order.
struct Tree {
    QList<Node> nodes;
    QString error; // why it could not be read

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

// A real click on every push button of each top-level window of that title: closes message boxes.
void clickButtonsOf(Input &input, const Tree &tree, const QString &windowTitle);

} // namespace xuser
