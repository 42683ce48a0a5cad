// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real quizdeck on an X server as a keyboard-only host and assistive tools reach it: keys
// through XTest, what the program shows read back through the screen reader's view of it.
#include "xstorm.h"

#include <QHash>
#include <QTest>

#include <memory>

using namespace xstorm;

namespace {

const QString chooserTitle = QStringLiteral("Выберите задание");

// The program on an X server of its own with a screen reader beside it.
struct Quiz {
    XSession session;
    std::unique_ptr<Input> input;
    std::unique_ptr<ScreenReader> reader;
    QProcess *process = nullptr;
    quint64 chooser = 0;

    QString start()
    {
        if (!session.start() || !session.startAccessibility())
            return session.error();
        input = std::make_unique<Input>(session.display());
        if (!input->isOpen())
            return QStringLiteral("cannot open %1 for XTest").arg(session.display());
        reader = std::make_unique<ScreenReader>(session, QStringLiteral("quizdeck"));
        process = session.launch(QStringLiteral(QUIZDECK));
        if (!process || !waitUntil([&] { return tree().named(chooserTitle) != nullptr; }))
            return QStringLiteral("the chooser did not come to the screen reader");
        chooser = session.waitForWindow(chooserTitle);
        if (!chooser || !session.activate(chooser))
            return QStringLiteral("the chooser could not be made active");
        return {};
    }

    Tree tree(bool extents = false) { return reader->tree(extents); }

    // The chooser's control named name, with its extents.
    const Node *control(const Tree &tree, const QString &name)
    {
        const Node *node = tree.named(name);
        return node && !node->extents.isEmpty() ? node : nullptr;
    }

    // The name of the control that has the focus, in the active window.
    QString focused()
    {
        for (const Node &node : tree().nodes) {
            if (node.path.contains(QLatin1Char('.')) && node.has("focused"))
                return node.name;
        }
        return {};
    }

    // Keys typed, and the focus's new place once it has moved there.
    QString moveFocus(const QStringList &keys)
    {
        const QString before = focused();
        input->keys(keys);
        input->sync();
        QString after;
        waitUntil([&] { return !(after = focused()).isEmpty() && after != before; });
        return after;
    }

    // The names the focus visits from where it is until it comes back there.
    QStringList cycle(const QStringList &keys)
    {
        const QString first = focused();
        QStringList visited{first};
        for (int step = 0; step < 100; ++step) {
            const QString next = moveFocus(keys);
            if (next.isEmpty() || next == first)
                return visited;
            visited << next;
        }
        return visited;
    }

    QStringList questionWindowsShown()
    {
        QStringList shown;
        for (const Node &window : tree().windows()) {
            if (window.name != chooserTitle && window.role != QLatin1String("alert") && window.has("showing"))
                shown << window.name;
        }
        return shown;
    }

    // A left click as a hand makes it, the pointer brought there first.
    void click(QPoint at)
    {
        input->glide(at);
        input->button(1, true);
        input->button(1, false);
        input->sync();
    }

    // Picks topic's number k and presses its open button, with real clicks.
    bool open(const QString &topic, int k)
    {
        const Tree aim = tree(true);
        const Node *number = control(aim, QStringLiteral("№%1, %2").arg(k).arg(topic));
        const Node *button = control(aim, QStringLiteral("Нажми меня, %1").arg(topic));
        if (!number || !button)
            return false;
        const int before = questionWindowsShown().size();
        click(number->extents.center());
        if (!waitUntil([&] { const Node *n = tree().named(number->name); return n && n->has("checked"); }))
            return false;
        click(button->extents.center());
        return waitUntil([&] { return questionWindowsShown().size() > before; });
    }
};

// The topics' names as the open buttons give them, in the tree's order.
QStringList topicNames(const Tree &tree)
{
    QStringList topics;
    const QString prefix = QStringLiteral("Нажми меня, ");
    for (const Node &node : tree.nodes) {
        if (node.role == QLatin1String("push button") && node.name.startsWith(prefix))
            topics << node.name.mid(prefix.size());
    }
    return topics;
}

QStringList reversedCycle(const QStringList &cycle)
{
    QStringList reversed{cycle.value(0)};
    for (qsizetype i = cycle.size() - 1; i > 0; --i)
        reversed << cycle[i];
    return reversed;
}

} // namespace

class QuizInputOnXTest : public QObject
{
    Q_OBJECT

private slots:
    void tabReachesEveryEnabledControlInTheSameOrderOnceNumbersAreOpened();
    void escapeClosesAQuestionWindow_data();
    void escapeClosesAQuestionWindow();
};

// Tab and Shift+Tab go round the chooser: every title, one number of each topic (the arrows
// move between the two) and every open button. Once numbers have been opened with the mouse
// (checked and greyed, the other number of the topic still to be picked) the other number takes
// the opened one's place, and a topic whose numbers are both opened drops out but for its title.
void QuizInputOnXTest::tabReachesEveryEnabledControlInTheSameOrderOnceNumbersAreOpened()
{
    Quiz quiz;
    const QString error = quiz.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList fresh = quiz.cycle({QStringLiteral("Tab")});
    const QStringList topics = topicNames(quiz.tree());
    QCOMPARE(topics.size(), 9);
    QCOMPARE(fresh.size(), 9 * 3);
    for (const QString &topic : topics) {
        QVERIFY2(fresh.contains(topic) && fresh.contains(QStringLiteral("Нажми меня, %1").arg(topic)), qPrintable(topic));
        QVERIFY2(fresh.contains(QStringLiteral("№1, %1").arg(topic)) != fresh.contains(QStringLiteral("№2, %1").arg(topic)), qPrintable(topic));
    }
    QCOMPARE(quiz.cycle({QStringLiteral("Shift_L"), QStringLiteral("Tab")}), reversedCycle(fresh));

    // №1 of topics 1 to 4, №2 of 5 to 8, both of 9.
    QHash<QString, QString> instead;  // what the focus visits now in place of a control, if anything
    for (qsizetype t = 0; t < topics.size(); ++t) {
        const QList<int> numbers = t < 4 ? QList<int>{1} : t < 8 ? QList<int>{2} : QList<int>{1, 2};
        for (int k : numbers) {
            QVERIFY2(quiz.open(topics[t], k), qPrintable(quiz.session.diagnostics(QStringLiteral("quizinput-open"))));
            // Closed as the window manager closes it, so that it covers nothing.
            QVERIFY(quiz.session.key(QStringLiteral("alt+F4")));
            QVERIFY(waitUntil([&] { return quiz.questionWindowsShown().isEmpty(); }));
            QVERIFY(waitUntil([&] { return quiz.session.activate(quiz.chooser); }));
        }
        const QString other = numbers.size() == 2 ? QString() : QStringLiteral("№%1, %2").arg(3 - numbers.first()).arg(topics[t]);
        instead.insert(QStringLiteral("№1, %1").arg(topics[t]), other);
        instead.insert(QStringLiteral("№2, %1").arg(topics[t]), other);
        if (numbers.size() == 2)
            instead.insert(QStringLiteral("Нажми меня, %1").arg(topics[t]), QString());
    }
    QStringList expected;
    for (const QString &name : fresh) {
        const QString now = instead.value(name, name);
        if (!now.isEmpty())
            expected << now;
    }
    QStringList tab = quiz.cycle({QStringLiteral("Tab")});
    // The cycle starts where the last click left the focus.
    const qsizetype start = expected.indexOf(tab.value(0));
    QVERIFY2(start >= 0, qPrintable(tab.value(0)));
    expected = expected.mid(start) + expected.mid(0, start);
    QCOMPARE(tab, expected);
    QCOMPARE(quiz.cycle({QStringLiteral("Shift_L"), QStringLiteral("Tab")}), reversedCycle(expected));
}

void QuizInputOnXTest::escapeClosesAQuestionWindow_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("question");
    QTest::addColumn<bool>("clickIntoText");
    QTest::newRow("as it opens") << 3 << 1 << false;
    QTest::newRow("a read-only question clicked into") << 5 << 2 << true;
    QTest::newRow("the question one types into, clicked into") << 1 << 2 << true;
}

// Escape closes a question window, whether its text has the focus or not; the chooser stays.
void QuizInputOnXTest::escapeClosesAQuestionWindow()
{
    QFETCH(int, topic);
    QFETCH(int, question);
    QFETCH(bool, clickIntoText);
    Quiz quiz;
    const QString error = quiz.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList topics = topicNames(quiz.tree());
    QCOMPARE(topics.size(), 9);
    QVERIFY(quiz.open(topics[topic - 1], question));
    const QStringList shown = quiz.questionWindowsShown();
    QCOMPARE(shown.size(), 1);
    const quint64 window = quiz.session.waitForWindow(shown.first());
    QVERIFY(window);
    QVERIFY(quiz.session.activate(window));
    if (clickIntoText) {
        const Tree tree = quiz.tree(true);
        const Node *text = nullptr;
        for (const Node &node : tree.nodes) {
            if (node.name == QStringLiteral("Вопрос №%1").arg(question) && node.has("showing"))
                text = &node;
        }
        QVERIFY(text);
        quiz.click(text->extents.center());
        QVERIFY(waitUntil([&] { return quiz.focused() == text->name; }));
    }
    quiz.input->keys({QStringLiteral("Escape")});
    quiz.input->sync();
    QVERIFY2(waitUntil([&] { return quiz.questionWindowsShown().isEmpty(); }), qPrintable(quiz.session.diagnostics(QStringLiteral("quizinput-escape"))));
    QVERIFY(quiz.tree().named(chooserTitle));
    QCOMPARE(quiz.process->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(QuizInputOnXTest)
#include "tst_quizinputonx.moc"
