// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What both random event storms share: their seeds, the closing of message boxes, and the
// shrinking of a failing sequence.
#pragma once

#include <QApplication>
#include <QDateTime>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

namespace storm {

// STORM_SEED replays one seed; otherwise a fixed list and one seed from the clock, printed so
// that a failure under it can be replayed.
inline void addSeedRows()
{
    QTest::addColumn<quint32>("seed");
    bool ok = false;
    const quint32 chosen = qEnvironmentVariable("STORM_SEED").toUInt(&ok);
    if (ok) {
        QTest::addRow("seed %u", chosen) << chosen;
        return;
    }
    for (quint32 seed : {1u, 2u, 3u, 20240601u})
        QTest::addRow("seed %u", seed) << seed;
    const auto clock = quint32(QDateTime::currentMSecsSinceEpoch() % 1000000007);
    qInfo("clock seed %u (replay with STORM_SEED=%u)", clock, clock);
    QTest::addRow("clock seed %u", clock) << clock;
}

// The offscreen platform says on every raise that it cannot stack windows; nothing here needs it.
inline void quietOffscreenNotices()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (type == QtWarningMsg
                && message.startsWith(QLatin1String("This plugin does not support ")))
                return;
            previous(type, context, message);
        });
}

// A message box as it was seen while it was open.
struct Box {
    QString caption;
    QString text;
    bool plain = false; // no icon, one OK button, modal to the whole program

    bool operator==(const Box &) const = default;
};

inline QString describe(const QList<Box> &boxes)
{
    if (boxes.isEmpty())
        return QStringLiteral("no box");
    QStringList parts;
    for (const Box &box : boxes)
        parts << QStringLiteral("\"%1\" / \"%2\"%3")
                     .arg(box.caption, box.text,
                          box.plain ? QString() : QStringLiteral(" (not plain)"));
    return parts.join(QStringLiteral(", "));
}

// While armed, closes every message box the moment its event loop runs, pressing its OK button,
// after running duringBox once. Armed only around one event, so no box can outlive its event.
class BoxCloser
{
public:
    BoxCloser()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { closeOpenBox(); });
    }

    // Runs event with the closer armed and returns the boxes it opened.
    QList<Box> during(const std::function<void()> &event, std::function<void()> duringBox = {})
    {
        m_boxes.clear();
        m_duringBox = std::move(duringBox);
        m_timer.start();
        event();
        m_timer.stop();
        return m_boxes;
    }

private:
    void closeOpenBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        m_boxes << Box{box->windowTitle(), box->text(),
                       box->icon() == QMessageBox::NoIcon
                           && box->standardButtons() == QMessageBox::Ok
                           && box->windowModality() == Qt::ApplicationModal};
        if (m_duringBox)
            std::exchange(m_duringBox, {})();
        if (ok)
            ok->click();
        else
            box->reject();
    }

    QTimer m_timer;
    QList<Box> m_boxes;
    std::function<void()> m_duringBox;
};

// Deletes events, in halving chunks and then one by one, while the sequence still fails; then
// tries the simpler forms of each event that remains. fails replays a sequence on fresh windows;
// attempts are bounded so that shrinking always ends.
template <typename Event>
QList<Event> shrink(QList<Event> events, const std::function<bool(const QList<Event> &)> &fails,
                    const std::function<QList<Event>(const Event &)> &simpler = {},
                    int maxAttempts = 3000)
{
    int attempts = 0;
    for (qsizetype chunk = events.size() / 2; chunk >= 1 && attempts < maxAttempts; chunk /= 2) {
        bool removed = true;
        while (removed && attempts < maxAttempts) {
            removed = false;
            for (qsizetype start = 0; start + chunk <= events.size() && attempts < maxAttempts;) {
                QList<Event> fewer = events;
                fewer.remove(start, chunk);
                ++attempts;
                if (fails(fewer)) {
                    events = fewer;
                    removed = true;
                } else {
                    start += chunk;
                }
            }
        }
    }
    if (!simpler)
        return events;
    for (qsizetype i = 0; i < events.size() && attempts < maxAttempts; ++i) {
        for (const Event &plain : simpler(events[i])) {
            QList<Event> candidate = events;
            candidate[i] = plain;
            ++attempts;
            if (fails(candidate)) {
                events = candidate;
                break;
            }
        }
    }
    return events;
}

// What one replay found: the first difference from the model and the event after which it showed.
struct Replay {
    QString mismatch;
    qsizetype failedAt = -1;
};

template <typename Event>
QString describe(const QList<Event> &events);

// Plays rounds of random events, each on fresh windows; on a failure shrinks the failing round
// and returns a report with the seed and the shortest sequence found, else an empty string.
template <typename Event>
QString run(quint32 seed, int rounds, int eventsPerRound,
            const std::function<Event(QRandomGenerator &)> &randomEvent,
            const std::function<Replay(const QList<Event> &)> &play,
            const std::function<QList<Event>(const Event &)> &simpler, int maxShrinkAttempts = 3000)
{
    QRandomGenerator random(seed);
    for (int round = 1; round <= rounds; ++round) {
        QList<Event> events;
        for (int i = 0; i < eventsPerRound; ++i)
            events << randomEvent(random);
        const Replay replay = play(events);
        if (replay.mismatch.isEmpty())
            continue;
        const QList<Event> shortest = shrink<Event>(
            events.first(replay.failedAt + 1),
            [&](const QList<Event> &candidate) { return !play(candidate).mismatch.isEmpty(); },
            simpler, maxShrinkAttempts);
        return QStringLiteral(
                   "seed %1, round %2, event %3: %4\nshortest failing sequence (%5 events), replay with STORM_SEED=%1:\n%6\nwhere: %7")
            .arg(seed)
            .arg(round)
            .arg(replay.failedAt + 1)
            .arg(replay.mismatch)
            .arg(shortest.size())
            .arg(describe(shortest), play(shortest).mismatch);
    }
    return {};
}

template <typename Event>
QString describe(const QList<Event> &events)
{
    QStringList lines;
    for (qsizetype i = 0; i < events.size(); ++i)
        lines << QStringLiteral("  %1. %2").arg(i + 1).arg(describe(events[i]));
    return lines.join(QLatin1Char('\n'));
}

} // namespace storm
