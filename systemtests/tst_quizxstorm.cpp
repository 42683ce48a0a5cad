// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real quizdeck on an X server under storms of every kind of input, read back through
// the screen reader's view of it and judged by the topic rule.
#include "content.h"
#include "designed.h"
#include "xstorm.h"

#include <QRegularExpression>
#include <QTest>

using namespace xstorm;

namespace {

// Rounds of acts per seed: about 10,000 X events and screen-reader actions over the seeds.
constexpr int rounds = 3;
constexpr int actsPerRound = 150;

// Per topic, five flags as the rule names them: "№1" checked and enabled, "№2" checked and
// enabled, the open button enabled, as "1"/"0"; then the question windows on screen and the
// number of warning boxes open.
struct QuizState {
    QStringList topics; // nine strings of five flags
    QStringList shown;  // captions of the question windows on screen
    int boxes = 0;

    static QuizState parse(const QString &text)
    {
        const QStringList parts = text.split(QLatin1Char('|'));
        return {parts.value(0).split(QLatin1Char(' ')),
                parts.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts), parts.value(2).toInt()};
    }
};

int topicOfCaption(const QString &caption)
{
    for (int t = 1; t <= 9; ++t) {
        if (caption == QString::fromUtf8(quiz::topicContent(t).window.caption))
            return t;
    }
    return 0;
}

QString readQuiz(const Tree &tree, QString *error)
{
    static const QRegularExpression frame(QStringLiteral("^Тема (\\d):"));
    QStringList topics(9);
    for (const Node &node : tree.nodes) {
        const QRegularExpressionMatch match = frame.match(node.name);
        if (!match.hasMatch())
            continue;
        const int t = match.captured(1).toInt();
        if (t < 1 || t > 9)
            continue;
        QString flags = QStringLiteral("?????");
        for (const Node &control : tree.nodes) {
            if (!control.path.startsWith(node.path + QLatin1Char('.')))
                continue;
            auto flag = [&](int at, bool on) {
                flags[at] = on ? QLatin1Char('1') : QLatin1Char('0');
            };
            if (control.role == QLatin1String("radio button")
                && control.name.startsWith(QStringLiteral("№1"))) {
                flag(0, control.has("checked"));
                flag(1, control.has("enabled"));
            } else if (control.role == QLatin1String("radio button")
                       && control.name.startsWith(QStringLiteral("№2"))) {
                flag(2, control.has("checked"));
                flag(3, control.has("enabled"));
            } else if (control.role == QLatin1String("push button")) {
                flag(4, control.has("enabled"));
            }
        }
        topics[t - 1] = flags;
    }
    QStringList shown;
    int boxes = 0;
    for (const Node &window : tree.windows()) {
        if (window.name == warningTitle)
            ++boxes;
        else if (topicOfCaption(window.name) && window.has("showing"))
            shown << window.name;
    }
    for (const QString &flags : topics) {
        if (flags.isEmpty() || flags.contains(QLatin1Char('?'))) {
            *error = QStringLiteral("not every topic's controls were found");
            return {};
        }
    }
    shown.sort();
    return QStringLiteral("%1|%2|%3")
        .arg(topics.join(QLatin1Char(' ')), shown.join(QLatin1Char(',')))
        .arg(boxes);
}

// What any input may do to the quiz, the topic rule says: numbers are picked one per topic,
// nothing is ever enabled again, the open button goes out with both numbers, a question
// window is on screen only for a topic that has opened one, and while the warning is open
// nothing changes.
QString judgeQuiz(const QString &beforeText, const QString &afterText)
{
    const QuizState before = QuizState::parse(beforeText), after = QuizState::parse(afterText);
    if (after.boxes > 1)
        return QStringLiteral("%1 warnings are open at once").arg(after.boxes);
    if (before.boxes == 1 && after.boxes == 1
        && (before.topics != after.topics || before.shown != after.shown))
        return QStringLiteral("the quiz changed while the warning was open");
    for (int t = 0; t < 9; ++t) {
        const QString &b = before.topics[t], &a = after.topics[t];
        const QString where = QStringLiteral("topic %1: ").arg(t + 1);
        for (int flag : {1, 3, 4}) {
            if (b[flag] == QLatin1Char('0') && a[flag] == QLatin1Char('1'))
                return where + QStringLiteral("a control was enabled again");
        }
        const bool first = a[0] == QLatin1Char('1'), second = a[2] == QLatin1Char('1');
        const bool firstOn = a[1] == QLatin1Char('1'), secondOn = a[3] == QLatin1Char('1');
        if (first && second)
            return where + QStringLiteral("both numbers are picked");
        if ((a[4] == QLatin1Char('1')) != (firstOn || secondOn))
            return where + QStringLiteral("the open button does not follow the numbers");
        if ((!firstOn || !secondOn) && !first && !second)
            return where + QStringLiteral("a number was retired but none stays picked");
        if ((!firstOn && b[0] == QLatin1Char('0') && first)
            || (!secondOn && b[2] == QLatin1Char('0') && second))
            return where + QStringLiteral("a retired number was picked");
    }
    for (const QString &caption : after.shown) {
        const QString &flags = after.topics[topicOfCaption(caption) - 1];
        if (flags[1] == QLatin1Char('1') && flags[3] == QLatin1Char('1'))
            return QStringLiteral("\"%1\" is on screen though its topic opened no question")
                .arg(caption);
    }
    return {};
}

bool seen(ScreenReader &reader, const std::function<bool(const QuizState &)> &condition,
          int timeout = waitTimeout)
{
    return xstorm::seen<QuizState>(reader, readQuiz, condition, timeout);
}

// The warning closed by a real click on its button; the chooser brought back in front; then a
// real click on a number that is free to pick must pick it.
QString probeQuiz(Input &input, ScreenReader &reader, XSession &session)
{
    // Each click once more if the screen reader saw no effect of it: on a busy machine it may
    // have come before the program took input.
    if (!actUntil(
            [&] {
                clickButtonsOf(input, reader.tree(true), warningTitle);
                return true;
            },
            [&] {
                return seen(
                    reader, [](const QuizState &s) { return s.boxes == 0; }, 0);
            }))
        return QStringLiteral("the warning did not close on a click on its button");
    if (!session.restoreAt(chooserTitle, QPoint(20, 20)))
        return QStringLiteral("the chooser could not be brought back");
    const Tree tree = reader.settledTree();
    for (const Node &radio : tree.nodes) {
        if (radio.role != QLatin1String("radio button") || !radio.has("enabled")
            || radio.has("checked") || radio.extents.isEmpty())
            continue;
        const QPoint at = radio.extents.center();
        const QString path = radio.path;
        const bool picked = actUntil(
            [&] {
                input.click(at);
                return true;
            },
            [&] {
                for (const Node &node : reader.tree(false).nodes) {
                    if (node.path == path)
                        return node.has("checked");
                }
                return false;
            });
        return picked ? QString()
                      : QStringLiteral("a click on \"%1\" did not pick it").arg(radio.name);
    }
    return {}; // every number is picked or retired: nothing left that a click must change
}

Program quizdeck()
{
    return {QStringLiteral(QUIZDECK),
            QStringLiteral("quizdeck"),
            chooserTitle,
            readQuiz,
            judgeQuiz,
            probeQuiz};
}

const Node *control(const Tree &tree, const QString &role, const QString &name)
{
    for (const Node &node : tree.nodes) {
        if (node.role == role && node.name == name)
            return &node;
    }
    return nullptr;
}

} // namespace

class QuizXStormTest : public QObject
{
    Q_OBJECT

private slots:
    void aDragFromATitleOntoAButtonLeavesEveryWindowTakingInput();
    void screenReaderActionsBehindTheWarningChangeNothing();
    void aScreenReadersPressThatOpensTheWarningIsAnsweredAtOnce();
    void stormsOfEveryKindOfInputKeepTheRules_data();
    void stormsOfEveryKindOfInputKeepTheRules();

private:
    // The chooser's tree with extents, as a fresh quiz shows it.
    Tree freshTree(Storm &storm);
};

Tree QuizXStormTest::freshTree(Storm &storm)
{
    ScreenReader reader(storm.session(), QStringLiteral("quizdeck"));
    QProcess *quiz = storm.session().launch(QStringLiteral(QUIZDECK));
    if (!quiz || !waitUntil([&] { return reader.tree(false).named(chooserTitle) != nullptr; }))
        return {};
    const Tree tree = reader.tree(true);
    quiz->terminate();
    quiz->waitForFinished(10000);
    return tree;
}

// A word of topic 3's title double-clicked, pressed on and dragged onto topic 2's open button:
// the drag of a selection does not end on X, so the title must start none; the probe after it
// proves every window still takes clicks.
void QuizXStormTest::aDragFromATitleOntoAButtonLeavesEveryWindowTakingInput()
{
    Storm storm(quizdeck());
    QString error;
    QVERIFY2(storm.start(&error), qPrintable(error));
    const Tree tree = freshTree(storm);
    const Node *title = control(tree, QStringLiteral("text"), QStringLiteral("Да или нет"));
    const Node *button =
        control(tree, QStringLiteral("push button"), QStringLiteral("Нажми меня, Тайны чисел"));
    QVERIFY(title && button);
    // «Да» is the title's first word, after its leading spaces.
    const QPoint word =
        title->extents.topLeft() + QPoint(title->extents.width() / 4, title->extents.height() / 2);
    const QList<Act> acts = {
        Act{Kind::DoubleClick, word, {}, 0, 0, {}, {}, {}},
        Act{Kind::Drag, word, button->extents.center(), 0, 600, {}, {}, {}},
        Act{Kind::Keys, {}, {}, 0, 0, {QStringLiteral("Escape")}, {}, {}},
    };
    const storm::Replay replay = storm.play(acts);
    QVERIFY2(replay.mismatch.isEmpty(),
             qPrintable(replay.mismatch + QLatin1Char('\n')
                        + storm.session().diagnostics(QStringLiteral("quizxstorm-drag"))));
}

// With the warning open, a screen reader toggles numbers and presses open buttons behind it:
// nothing may change and no second warning may open.
void QuizXStormTest::screenReaderActionsBehindTheWarningChangeNothing()
{
    Storm storm(quizdeck());
    QString error;
    QVERIFY2(storm.start(&error), qPrintable(error));
    const Tree tree = freshTree(storm);
    const Node *open = control(tree, QStringLiteral("push button"),
                               QStringLiteral("Нажми меня, Занимательная математика"));
    QVERIFY(open);
    QList<Act> acts = {Act{Kind::Click, open->extents.center(), {}, 0, 0, {}, {}, {}}};
    for (const Node &node : tree.nodes) {
        if (node.role == QLatin1String("radio button"))
            acts << Act{Kind::Accessible, {}, {}, 0, 0, {}, node.path, QStringLiteral("Toggle")};
        else if (node.role == QLatin1String("push button"))
            acts << Act{Kind::Accessible, {}, {}, 0, 0, {}, node.path, QStringLiteral("Press")};
    }
    const storm::Replay replay = storm.play(acts);
    QVERIFY2(replay.mismatch.isEmpty(),
             qPrintable(QStringLiteral("after act %1: %2\n%3")
                            .arg(replay.failedAt + 1)
                            .arg(replay.mismatch, storm.session().diagnostics(
                                                      QStringLiteral("quizxstorm-warning")))));
}

// Every topic's open button pressed by a screen reader with no number picked opens the warning;
// each press is answered while the warning is open (the storm counts a press left unanswered as
// a failure), and a press behind it is answered too. Return closes the warning, as a user does.
void QuizXStormTest::aScreenReadersPressThatOpensTheWarningIsAnsweredAtOnce()
{
    Storm storm(quizdeck());
    QString error;
    QVERIFY2(storm.start(&error), qPrintable(error));
    const Tree tree = freshTree(storm);
    QList<Act> acts;
    QString previous;
    for (const Node &node : tree.nodes) {
        if (node.role != QLatin1String("push button"))
            continue;
        if (!previous.isEmpty())
            acts << Act{Kind::Accessible, {}, {}, 0, 0, {}, previous, QStringLiteral("Press")};
        acts << Act{Kind::Accessible, {}, {}, 0, 0, {}, node.path, QStringLiteral("Press")}
             << Act{Kind::Keys, {}, {}, 0, 0, {QStringLiteral("Return")}, {}, {}};
        previous = node.path;
    }
    QCOMPARE(acts.size(), 9 * 3 - 1);
    const storm::Replay replay = storm.play(acts);
    QVERIFY2(replay.mismatch.isEmpty(),
             qPrintable(QStringLiteral("after act %1 (%2): %3\n%4")
                            .arg(replay.failedAt + 1)
                            .arg(replay.failedAt >= 0 ? describe(acts[replay.failedAt]) : QString())
                            .arg(replay.mismatch, storm.session().diagnostics(
                                                      QStringLiteral("quizxstorm-answered")))));
}

void QuizXStormTest::stormsOfEveryKindOfInputKeepTheRules_data()
{
    storm::addSeedRows();
}

void QuizXStormTest::stormsOfEveryKindOfInputKeepTheRules()
{
    QFETCH(quint32, seed);
    Storm storm(quizdeck());
    QString error;
    QVERIFY2(storm.start(&error), qPrintable(error));
    const QString failure = run(storm, seed, rounds, actsPerRound);
    qInfo("seed %u: %d X events and screen-reader actions sent", seed, storm.eventsSent());
    QVERIFY2(failure.isEmpty(),
             qPrintable(failure + QLatin1Char('\n')
                        + storm.session().diagnostics(QStringLiteral("quizxstorm-%1").arg(seed))));
}

QTEST_GUILESS_MAIN(QuizXStormTest)
#include "tst_quizxstorm.moc"
