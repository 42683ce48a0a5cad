// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xstorm.h"

#include <QThread>

namespace xstorm {

namespace {

// Every attempt replays a round on a fresh program, on a real server: a few seconds each.
constexpr int maxShrinkAttempts = 12;
// Has to agree with the session's own default of 1280 x 1024, as start() never calls
// setScreenSize(). randomAct() draws its anywhere-on-screen points from this.
constexpr QSize screenSize(1280, 1024);
// Serves as the window's title and its message, and start() finds the window by an exact match on
// it.
const QString otherTitle = QStringLiteral("another program");

QString pointText(QPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

} // namespace

// One line per act for traces. A drag with a hold of 600 reads "drag from (10, 20) to (30, 40),
// slowly after 600 ms"; with a hold of 0 the third placeholder becomes empty text.
QString describe(const Act &act)
{
    switch (act.kind) {
    case Kind::Click: return QStringLiteral("click at %1").arg(pointText(act.at));
    case Kind::DoubleClick: return QStringLiteral("double click at %1").arg(pointText(act.at));
    case Kind::Drag:
        return QStringLiteral("drag from %1 to %2%3")
            .arg(pointText(act.at), pointText(act.to),
                 act.hold ? QStringLiteral(", slowly after %1 ms").arg(act.hold) : QString());
    case Kind::Wheel:
        return QStringLiteral("wheel %1 notches at %2").arg(act.notches).arg(pointText(act.at));
    case Kind::Keys: return QStringLiteral("keys %1").arg(act.keys.join(QLatin1Char('+')));
    case Kind::MoveWindow:
        return QStringLiteral("move a window by its title bar from %1 to %2")
            .arg(pointText(act.at), pointText(act.to));
    case Kind::OtherProgram: return QStringLiteral("click into another program");
    case Kind::Accessible:
        return QStringLiteral("screen reader: %1 on %2").arg(act.action, act.path);
    }
    // Reached only if kind holds none of the values above, as each case returns.
    return {};
}

Storm::Storm(const Program &program)
    : m_program(program)
{ }

Storm::~Storm()
{
    // The reader was built on *m_session, so it goes here, while the session still exists; the
    // session itself goes with the members after this body.
    stopProgram();
    m_reader.reset();
}

// Sets up what all rounds share: session, input, a second program and the reader. The tested
// program runs here just long enough to give randomAct() a first tree to aim at. On false, *error
// says why.
bool Storm::start(QString *error)
{
    m_session = std::make_unique<XSession>();
    // The accessibility bus must be up before the first launch, since only programs launched
    // afterwards talk to it.
    if (!m_session->start() || !m_session->startAccessibility()) {
        *error = m_session->error();
        return false;
    }
    m_input = std::make_unique<Input>(m_session->display());
    if (!m_input->isOpen()) {
        *error = QStringLiteral("cannot open %1 for XTest").arg(m_session->display());
        return false;
    }
    // Another program in a corner, to take the focus away now and then.
    m_session->launch(QStringLiteral("xmessage"),
                      {QStringLiteral("-geometry"), QStringLiteral("+1100+950"),
                       QStringLiteral("-title"), otherTitle, otherTitle});
    // Its window failing to come is no error: m_other then keeps the value it had, and the start
    // goes on.
    if (const quint64 other = m_session->waitForWindow(otherTitle))
        m_other = m_session->clientArea(other);
    m_reader = std::make_unique<ScreenReader>(*m_session, m_program.application);
    if (!launch(error))
        return false;
    m_aim = m_reader->tree(true);
    // play() launches a program of its own for every list of acts, so this one is no longer
    // needed.
    stopProgram();
    return true;
}

// Counts the program as up only when the reader gets a tree without error that has the main title
// in it, not when the process merely runs. After a timeout m_process stays set, so that
// stopProgram() can still end it.
bool Storm::launch(QString *error)
{
    m_process = m_session->launch(m_program.executable);
    if (!m_process) {
        *error = m_session->error();
        return false;
    }
    const bool up = waitUntil([&] {
        const Tree tree = m_reader->tree(false);
        return tree.error.isEmpty() && tree.named(m_program.mainTitle);
    });
    if (!up)
        *error = QStringLiteral("%1 did not show %2 to the screen reader")
                     .arg(m_program.executable, m_program.mainTitle);
    return up;
}

// Asks first and kills after five seconds without an exit. Does nothing but clear the pointer if
// no program runs, so it may be called at any time; the process object is not deleted here, as the
// session keeps it.
void Storm::stopProgram()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process = nullptr;
}

// Carries out one act and returns an empty string unless a screen reader call went unanswered.
// Whether the act did the program harm is found out afterwards, by settle() and judge() in play().
QString Storm::perform(const Act &act)
{
    // A slow drag waits first, so that a click just before is no part of it, and then goes step
    // by step as a hand does, giving the program time to start a drag of its own.
    auto pause = [&](int ms) {
        // With a hold of 0 there is no waiting at all, and the whole drag goes out at full speed.
        if (act.hold > 0) {
            m_input->sync();
            QThread::msleep(ms);
        }
    };
    // Multiplying before dividing makes the fourth step land exactly on the target: from (100,
    // 100) to (200, 140) it passes (125, 110), (150, 120) and (175, 130). A hold of 600 adds 600 +
    // 4 * 100 + 100 = 1100 ms of waiting.
    auto dragTo = [&](QPoint from, QPoint to) {
        pause(act.hold);
        m_input->glide(from);
        m_input->button(1, true);
        for (int step = 1; step <= 4; ++step) {
            pause(100);
            m_input->move(from + (to - from) * step / 4);
        }
        pause(100);
        m_input->button(1, false);
    };
    switch (act.kind) {
    case Kind::Click:
        m_input->glide(act.at);
        m_input->button(1, true);
        m_input->button(1, false);
        break;
    case Kind::DoubleClick:
        m_input->glide(act.at);
        for (int i = 0; i < 2; ++i) {
            m_input->button(1, true);
            m_input->button(1, false);
        }
        break;
    case Kind::Drag:
    case Kind::MoveWindow: dragTo(act.at, act.to); break;
    case Kind::Wheel:
        m_input->glide(act.at);
        for (int i = 0; i < std::abs(act.notches); ++i) {
            // X has no wheel events in its core protocol: a notch up is a press and release of
            // button 4, a notch down of button 5. So -3 notches are three clicks of button 5.
            m_input->button(act.notches > 0 ? 4 : 5, true);
            m_input->button(act.notches > 0 ? 4 : 5, false);
        }
        break;
    case Kind::Keys: m_input->keys(act.keys); break;
    case Kind::OtherProgram:
        m_input->glide(m_other.center());
        m_input->button(1, true);
        m_input->button(1, false);
        break;
    case Kind::Accessible: {
        const QString answer = m_reader->act(act.path, act.action);
        ++m_actions;
        // A screen reader hangs while its call goes unanswered; the program may refuse, not stay
        // silent.
        if (answer.startsWith(QLatin1String("noreply")))
            return QStringLiteral("the screen reader's %1 got no answer: %2")
                .arg(act.action, answer);
        break;
    }
    }
    m_input->sync();
    return {};
}

// The state after the last act, once the screen reader can read it; a program that has ended
// leaves an empty state. The screen reader's view is pieced together from change events that
// arrive while it reads, so a changed state counts only once two readings agree.
QString Storm::settle(QString *state, const QString &previous)
{
    // why belongs to the latest attempt only, and last is the latest good reading. With previous
    // A, the readings B, C, C settle on C at the third attempt, while a reading of A is taken at
    // once.
    QString why, last;
    for (int attempt = 0; attempt < 10; ++attempt) {
        // state() alone can lag behind, as QProcess notices an exit while it handles events, which
        // waitForFinished() does. From the second attempt on, this also spaces the readings by up
        // to 50 ms.
        if (m_process->state() == QProcess::NotRunning
            || m_process->waitForFinished(attempt == 0 ? 0 : 50)) {
            // An empty state with an empty return value means a clean exit, which play() treats as
            // the user closing the program; any other exit is reported as a failure.
            state->clear();
            if (m_process->exitStatus() != QProcess::NormalExit || m_process->exitCode() != 0)
                return QStringLiteral("the program ended with %1 %2")
                    .arg(m_process->exitStatus() == QProcess::NormalExit
                             ? QStringLiteral("exit code")
                             : QStringLiteral("signal"))
                    .arg(m_process->exitCode());
            return {};
        }
        const Tree tree = m_reader->tree(false);
        why = tree.error;
        if (why.isEmpty()) {
            const QString read = m_program.read(tree, &why);
            if (why.isEmpty()) {
                if (read == previous || read == last) {
                    *state = read;
                    return {};
                }
                last = read;
                continue;
            }
        }
        // A failed reading breaks the pair: the two that agree must follow each other directly.
        last.clear();
        QThread::msleep(100);
    }
    // The last attempt could be read but no two agreed, as with a display that keeps changing. The
    // newest reading is accepted rather than failing the round.
    if (why.isEmpty()) {
        *state = last;
        return {};
    }
    return QStringLiteral("the screen reader could not read the program: %1").arg(why);
}

// Aims by m_aim, a tree read in an earlier run of the program, so a point may miss what has moved
// since. That is harmless for replays, as the act stores plain coordinates and a path.
Act Storm::randomAct(QRandomGenerator &random)
{
    QList<Node> controls, windows;
    for (const Node &node : m_aim.nodes) {
        // Besides being invisible, a node without an area would give random.bounded() an empty
        // range below.
        if (node.extents.isEmpty())
            continue;
        // A path without a dot is a top-level window; one with a dot lies inside a window.
        if (!node.path.contains(QLatin1Char('.')))
            windows << node;
        else if (node.role != QLatin1String("filler") && node.role != QLatin1String("scroll bar"))
            controls << node;
    }
    // Out of 100 draws about 60 hit a control, 25 a window and 15 any point of the screen. An
    // empty list passes its share on to the next choice.
    auto somewhere = [&]() -> QPoint {
        const int where = random.bounded(100);
        if (where < 60 && !controls.isEmpty()) {
            const QRect r = controls[random.bounded(controls.size())].extents;
            return {r.left() + random.bounded(r.width()), r.top() + random.bounded(r.height())};
        }
        // A window at (100, 100) of 400 x 300 is widened to start at (92, 70) and measure 416 x
        // 338.
        if (where < 85 && !windows.isEmpty()) {
            // The frame, the title bar and the gaps between controls too.
            const QRect r = windows[random.bounded(windows.size())].extents.adjusted(-8, -30, 8, 8);
            return {r.left() + random.bounded(r.width()), r.top() + random.bounded(r.height())};
        }
        return {random.bounded(screenSize.width()), random.bounded(screenSize.height())};
    };
    // The order matters at both ends: the last entry is held back from most draws by its index,
    // and the first is the fallback when the screen reader has no target.
    static const QList<QStringList> keys = {
        {"Tab"},
        {"Shift_L", "Tab"},
        {"space"},
        {"Return"},
        {"Escape"},
        {"Up"},
        {"Down"},
        {"Left"},
        {"Right"},
        {"a"},
        {"x"},
        {"1"},
        {"Control_L", "End"},
        {"Control_L", "a"},
        {"Control_L", "c"},
        {"Control_L", "v"},
        {"Page_Down"},
        {"BackSpace"},
        {"Alt_L", "F4"},
    };
    Act act;
    // The limits are cumulative: 30 in 100 are clicks, 8 double clicks, 10 drags, 7 wheel turns,
    // 24 keys, 4 window moves, 3 clicks elsewhere and 14 screen reader actions. Without windows,
    // the share of window moves goes to the other program.
    const int kind = random.bounded(100);
    if (kind < 30) {
        act.kind = Kind::Click;
        act.at = somewhere();
    } else if (kind < 38) {
        act.kind = Kind::DoubleClick;
        act.at = somewhere();
    } else if (kind < 48) {
        act.kind = Kind::Drag;
        act.at = somewhere();
        act.to = somewhere();
        if (random.bounded(4) == 0)
            act.hold = 600;
    } else if (kind < 55) {
        act.kind = Kind::Wheel;
        act.at = somewhere();
        // Gives 1 to 3 or -1 to -3, so never a turn of zero notches.
        act.notches = random.bounded(2) ? 1 + random.bounded(3) : -1 - random.bounded(3);
    } else if (kind < 79) {
        act.kind = Kind::Keys;
        // Alt+F4 ends the program when its main window has the focus: rarely, or little else runs.
        act.keys = keys[random.bounded(random.bounded(10) == 0 ? keys.size() : keys.size() - 1)];
    } else if (kind < 83 && !windows.isEmpty()) {
        act.kind = Kind::MoveWindow;
        const QRect r = windows[random.bounded(windows.size())].extents;
        // Ten pixels above the window's extents, where its title bar is expected.
        act.at = QPoint(r.left() + random.bounded(std::max(1, r.width())), r.top() - 10);
        act.to = act.at + QPoint(random.bounded(-200, 200), random.bounded(-150, 150));
    } else if (kind < 86) {
        act.kind = Kind::OtherProgram;
    } else {
        act.kind = Kind::Accessible;
        QList<Node> targets = controls + windows;
        if (targets.isEmpty()) {
            act.kind = Kind::Keys;
            act.keys = keys.first();
            return act;
        }
        act.path = targets[random.bounded(targets.size())].path;
        static const QString actions[] = {QStringLiteral("Press"), QStringLiteral("Toggle"),
                                          QStringLiteral("Focus")};
        act.action = actions[random.bounded(3)];
    }
    return act;
}

// Plays the acts on a fresh program, so each replay of a shortened list begins from the same
// start. Returns an empty result if all went well, otherwise the reason and the index of the act
// it followed; trouble before the first act is reported as index 0.
storm::Replay Storm::play(const QList<Act> &acts)
{
    stopProgram();
    QString error;
    if (!launch(&error))
        return {error, 0};
    QString before;
    if (const QString why = settle(&before); !why.isEmpty())
        return {why, 0};
    for (qsizetype i = 0; i < acts.size(); ++i) {
        if (const QString why = perform(acts[i]); !why.isEmpty())
            return {why, i};
        QString after;
        if (const QString why = settle(&after, before); !why.isEmpty()) {
            if (qEnvironmentVariableIsSet("XSTORM_TRACE"))
                qInfo("%lld. %s: %s", qlonglong(i + 1), qPrintable(describe(acts[i])),
                      qPrintable(why));
            return {why, i};
        }
        if (qEnvironmentVariableIsSet("XSTORM_TRACE"))
            qInfo("%lld. %s -> %s", qlonglong(i + 1), qPrintable(describe(acts[i])),
                  qPrintable(after));
        if (after.isEmpty()) {
            // Closed as a user closes it: the rest of the round goes to the program started anew.
            if (!launch(&error))
                return {error, i};
            if (const QString why = settle(&before); !why.isEmpty())
                return {why, i};
            continue;
        }
        // Compares neighbouring states only, which is why before must be renewed after every act,
        // relaunch and probe.
        if (const QString why = m_program.judge(before, after); !why.isEmpty())
            return {QStringLiteral("%1\nbefore: %2\nafter:  %3").arg(why, before, after), i};
        before = after;
        // The last act is always followed by a probe, even in a short burst: were burst 5, a list
        // of 12 acts would be probed after acts 5, 10 and 12.
        if ((i + 1) % burst == 0 || i + 1 == acts.size()) {
            if (const QString why = m_program.probe(*m_input, *m_reader, *m_session);
                !why.isEmpty()) {
                if (qEnvironmentVariableIsSet("XSTORM_TRACE"))
                    qInfo("probe: %s", qPrintable(why));
                // A close asked for by the last acts (a screen reader's press on a close button
                // answers before the program acts on it) may end the program only while it is
                // probed: then it was closed as a user closes it, and the round goes on anew.
                if (m_process->state() != QProcess::NotRunning)
                    m_process->waitForFinished(5000);
                if (m_process->state() == QProcess::NotRunning) {
                    // On an ended process this only checks how it ended: a crash or a nonzero exit
                    // code still fails the round.
                    if (const QString ended = settle(&before); !ended.isEmpty())
                        return {ended, i};
                    if (qEnvironmentVariableIsSet("XSTORM_TRACE"))
                        qInfo("the program ended cleanly while it was probed");
                    if (!launch(&error))
                        return {error, i};
                    if (const QString why = settle(&before); !why.isEmpty())
                        return {why, i};
                    continue;
                }
                return {QStringLiteral("the probe after this act: %1").arg(why), i};
            }
            // The probe may itself have changed the state, so the next act is judged against a new
            // reading. Unlike after an act, a clean exit here counts as a failure.
            if (const QString why = settle(&before); !why.isEmpty() || before.isEmpty()) {
                if (qEnvironmentVariableIsSet("XSTORM_TRACE"))
                    qInfo("after the probe: %s",
                          qPrintable(why.isEmpty() ? QStringLiteral("the program ended") : why));
                return {why.isEmpty() ? QStringLiteral("the probe ended the program") : why, i};
            }
        }
    }
    // Later acts aim at the program as this round left it. A failed or empty reading keeps the old
    // tree, and a round that failed never gets here.
    const Tree aim = m_reader->tree(true);
    if (aim.error.isEmpty() && !aim.nodes.isEmpty())
        m_aim = aim;
    return {};
}

QString run(Storm &storm, quint32 seed, int rounds, int actsPerRound)
{
    auto simpler = [](const Act &act) {
        QList<Act> plain;
        if (act.kind != Kind::Click && act.kind != Kind::Accessible && act.kind != Kind::Keys) {
            Act click;
            click.at = act.at;
            plain << click;
        }
        if (act.kind == Kind::Keys && act.keys.size() > 1) {
            Act key = act;
            key.keys = {act.keys.last()};
            plain << key;
        }
        return plain;
    };
    // Before :: the name storm can only mean the namespace, not the parameter of the same name.
    return storm::run<Act>(
        seed, rounds, actsPerRound, [&](QRandomGenerator &r) { return storm.randomAct(r); },
        [&](const QList<Act> &acts) { return storm.play(acts); }, simpler, maxShrinkAttempts);
}

} // namespace xstorm
