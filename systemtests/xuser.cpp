// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xuser.h"

#include <QDeadlineTimer>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace xuser {

namespace {

// Two halves of a test user: one asks a helper process about a program's accessible objects, the
// other fakes pointer and key events over its own X connection. Each ScreenReader query goes
// through ask(), which writes one command line and collects the reply lines, and the public
// methods parse that reply. Input methods queue XTest requests and count them; sync() is what
// makes the server catch up. clickButtonsOf() joins the halves, clicking at extents taken from a
// tree.
constexpr int answerTimeout = 20000;

Display *x(void *display)
{
    return static_cast<Display *>(display);
}

} // namespace

// A path without a dot is a top-level object: "0" is kept, "0.3" is not.
QList<Node> Tree::windows() const
{
    QList<Node> top;
    for (const Node &node : nodes) {
        if (!node.path.contains(QLatin1Char('.')))
            top << node;
    }
    return top;
}

// The first match in tree order wins. The pointer leads into nodes, so it lives no longer than
// this tree does unchanged.
const Node *Tree::named(const QString &name) const
{
    for (const Node &node : nodes) {
        if (node.name == name)
            return &node;
    }
    return nullptr;
}

ScreenReader::ScreenReader(XSession &session, const QString &application)
    : m_helper(session.launch(QStringLiteral(PYTHON3), {QStringLiteral(ATSPI_HELPER), application}))
{ }

ScreenReader::~ScreenReader() = default;

QStringList ScreenReader::ask(const QString &command)
{
    // Reported in the same "error" form as a timeout, so callers need only one check.
    if (!m_helper || m_helper->state() != QProcess::Running)
        return {QStringLiteral("error the screen reader's helper is not running")};
    m_helper->write(command.toUtf8() + '\n');
    QStringList lines;
    QByteArray pending;
    QDeadlineTimer deadline(answerTimeout);
    while (!deadline.hasExpired()) {
        // Waiting in slices of 100 ms lets the loop look at the deadline again while the helper is
        // silent.
        if (!m_helper->canReadLine() && !m_helper->waitForReadyRead(100))
            continue;
        while (m_helper->canReadLine()) {
            const QString line = QString::fromUtf8(m_helper->readLine()).chopped(1);
            if (line == QLatin1String("end"))
                return lines;
            lines << line;
        }
    }
    return {QStringLiteral("error no answer to %1").arg(command)};
}

// On an error line the tree comes back at once with error set, less the "error " prefix.
Tree ScreenReader::tree(bool extents)
{
    Tree tree;
    const QStringList lines = ask(extents ? QStringLiteral("tree") : QStringLiteral("state"));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("error "))) {
            tree.error = line.mid(6);
            return tree;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A node line has exactly five tab-separated fields: path, role, name, states and box;
        // other lines are skipped.
        if (fields.size() != 5)
            continue;
        const QStringList box = fields[4].split(QLatin1Char(','));
        Node node{fields[0],
                  fields[1],
                  fields[2],
                  fields[3].split(QLatin1Char(','), Qt::SkipEmptyParts),
                  {}};
        if (box.size() == 4)
            node.extents = QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
        tree.nodes << node;
    }
    return tree;
}

// Compares only the top-level windows' rectangles, 50 ms apart, until two readings running agree.
// After 20 attempts it returns the latest tree even if windows still move. Two unreadable trees
// also agree, so check error.
Tree ScreenReader::settledTree()
{
    auto places = [](const Tree &tree) {
        QList<QRect> rects;
        for (const Node &window : tree.windows())
            rects << window.extents;
        return rects;
    };
    Tree last = tree(true);
    for (int attempt = 0; attempt < 20; ++attempt) {
        QThread::msleep(50);
        Tree next = tree(true);
        if (places(next) == places(last))
            return next;
        last = next;
    }
    return last;
}

QString ScreenReader::act(const QString &path, const QString &action)
{
    const QStringList answer = ask(QStringLiteral("do %1 %2").arg(path, action));
    return answer.isEmpty() ? QStringLiteral("no answer") : answer.first();
}

QString ScreenReader::edit(const QString &path, const QString &call, const QString &text)
{
    // Trimming drops the space left at the end when text is empty.
    const QStringList answer = ask(QStringLiteral("edit %1 %2 %3").arg(path, call, text).trimmed());
    return answer.isEmpty() ? QStringLiteral("no answer") : answer.first();
}

QString ScreenReader::text(const QString &path)
{
    const QStringList answer = ask(QStringLiteral("text %1").arg(path));
    return answer.isEmpty() ? QStringLiteral("error no answer") : answer.first();
}

QList<int> ScreenReader::rowTops(const QString &path)
{
    QList<int> tops;
    // value(0) gives an empty string for an empty reply, which then splits into no rows.
    const QString answer = ask(QStringLiteral("rows %1").arg(path)).value(0);
    if (answer.startsWith(QLatin1String("error")))
        return tops;
    for (const QString &top : answer.split(QLatin1Char(','), Qt::SkipEmptyParts))
        tops << top.toInt();
    return tops;
}

QStringList ScreenReader::interfaces(const QString &path)
{
    return ask(QStringLiteral("interfaces %1").arg(path))
        .value(0)
        .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString ScreenReader::description(const QString &path)
{
    const QStringList answer = ask(QStringLiteral("description %1").arg(path));
    return answer.isEmpty() ? QStringLiteral("error no answer") : answer.first();
}

Input::Input(const QString &display)
    : m_display(XOpenDisplay(display.toLocal8Bit().constData()))
{ }

Input::~Input()
{
    if (m_display)
        XCloseDisplay(x(m_display));
}

void Input::move(QPoint to)
{
    XTestFakeMotionEvent(x(m_display), -1, to.x(), to.y(), CurrentTime);
    m_pointer = to;
    ++m_sent;
}

// Sends four motions: from (0,0) to (100,40) they are (25,10), (50,20), (75,30) and the target
// itself. The start is the last point sent through move(), not one asked of the server.
void Input::glide(QPoint to)
{
    const QPoint from = m_pointer;
    for (int step = 1; step <= 3; ++step)
        move(from + (to - from) * step / 4);
    move(to);
}

void Input::button(int button, bool down)
{
    XTestFakeButtonEvent(x(m_display), unsigned(button), down, CurrentTime);
    ++m_sent;
}

void Input::click(QPoint at)
{
    move(at);
    button(1, true);
    button(1, false);
    sync();
}

// Names Xlib does not know are skipped.
void Input::keys(const QStringList &names)
{
    QList<KeyCode> codes;
    for (const QString &name : names) {
        if (const KeySym sym = XStringToKeysym(name.toLatin1().constData()))
            codes << XKeysymToKeycode(x(m_display), sym);
    }
    for (KeyCode code : codes) {
        XTestFakeKeyEvent(x(m_display), code, True, CurrentTime);
        ++m_sent;
    }
    // Released in reverse, so modifiers outlast the key: Shift_L down, Tab down, Tab up, Shift_L
    // up.
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
        XTestFakeKeyEvent(x(m_display), *it, False, CurrentTime);
        ++m_sent;
    }
}

void Input::sync()
{
    XSync(x(m_display), False);
}

// Needs a tree read with extents, since it clicks at their centres.
void clickButtonsOf(Input &input, const Tree &tree, const QString &windowTitle)
{
    for (const Node &window : tree.windows()) {
        if (window.name != windowTitle)
            continue;
        for (const Node &node : tree.nodes) {
            // The added dot keeps window "1" from claiming the children of window "10".
            if (node.path.startsWith(window.path + QLatin1Char('.'))
                && node.role == QLatin1String("push button"))
                input.click(node.extents.center());
        }
    }
}

} // namespace xuser
