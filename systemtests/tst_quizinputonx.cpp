// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real quizdeck on an X server as a keyboard-only host and assistive tools reach it: keys
// through XTest, what the program shows read back through the screen reader's view of it.
#include "designed.h"
#include "xuser.h"

#include <QHash>
#include <QTemporaryFile>
#include <QTest>

#include <memory>

using namespace xuser;

namespace {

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

// The program on an X server of its own with a screen reader beside it.
struct Quiz {
    XSession session;
    std::unique_ptr<Input> input;
    std::unique_ptr<ScreenReader> reader;
    QProcess *process = nullptr;
    quint64 chooser = 0;
    QStringList topics; // their names, as the open buttons give them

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
        topics = topicNames(tree());
        if (topics.size() != 9)
            return QStringLiteral("%1 topics on the chooser").arg(topics.size());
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

    // The text of that name on the screen, with its extents; an empty path if there is none.
    Node shownText(const QString &name)
    {
        for (const Node &node : tree(true).nodes) {
            if (node.name == name && node.has("showing"))
                return node;
        }
        return {};
    }

    QStringList questionWindowsShown()
    {
        QStringList shown;
        for (const Node &window : tree().windows()) {
            if (window.name != chooserTitle && window.role != QLatin1String("alert")
                && window.has("showing"))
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
        const bool picked = actUntil(
            [&] {
                click(number->extents.center());
                return true;
            },
            [&] {
                // The tree kept while its node is read: named() points into it.
                const Tree now = tree();
                const Node *n = now.named(number->name);
                return n && n->has("checked");
            });
        return picked
               && actUntil(
                   [&] {
                       click(button->extents.center());
                       return true;
                   },
                   [&] { return questionWindowsShown().size() > before; });
    }
};

// Fails the test where the program could not be started and reached, with the reason.
#define START_OR_FAIL(quiz) \
    do { \
        const QString startError = (quiz).start(); \
        QVERIFY2(startError.isEmpty(), qPrintable(startError)); \
    } while (false)

// Pixels of a selection's colour inside a text's frame: the selection is drawn in a blue (on
// Linux), the texts black or maroon on white.
int selectedPixels(const QImage &screen, const QRect &text)
{
    int count = 0;
    const QRect inside = text.adjusted(4, 4, -4, -4) & screen.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            count += qBlue(pixel) - qRed(pixel) > 40;
        }
    }
    return count;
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
    void aTextShowsItsSelectionOnlyWhileItHasTheFocus_data();
    void aTextShowsItsSelectionOnlyWhileItHasTheFocus();
    void onlyTheAnswerBoxTakesTextChangesFromTheAccessibilityBus_data();
    void rowsTypedOrPastedIntoTheAnswerBoxTakeTheQuestionsRowHeight_data();
    void rowsTypedOrPastedIntoTheAnswerBoxTakeTheQuestionsRowHeight();
    void aLongRowFromTheClipboardOrTheAccessibilityBusLeavesTheProgramAnswering_data();
    void aLongRowFromTheClipboardOrTheAccessibilityBusLeavesTheProgramAnswering();
    void onlyTheAnswerBoxTakesTextChangesFromTheAccessibilityBus();
    void noCaretIsLeftBehindOnABlankRow_data();
    void noCaretIsLeftBehindOnABlankRow();
    void aTitleNeverScrollsWhateverTheMouseDoes_data();
    void aTitleNeverScrollsWhateverTheMouseDoes();
    void clicksAtTheReportedExtentsReachTheirControlsAtEveryScale_data();
    void clicksAtTheReportedExtentsReachTheirControlsAtEveryScale();
};

// Tab and Shift+Tab go round the chooser: every title, one number of each topic (the arrows
// move between the two) and every open button. Once numbers have been opened with the mouse
// (checked and greyed, the other number of the topic still to be picked) the other number takes
// the opened one's place, and a topic whose numbers are both opened drops out but for its title.
void QuizInputOnXTest::tabReachesEveryEnabledControlInTheSameOrderOnceNumbersAreOpened()
{
    Quiz quiz;
    START_OR_FAIL(quiz);
    const QStringList fresh = quiz.cycle({QStringLiteral("Tab")});
    const QStringList &topics = quiz.topics;
    QCOMPARE(fresh.size(), 9 * 3);
    for (const QString &topic : topics) {
        QVERIFY2(fresh.contains(topic)
                     && fresh.contains(QStringLiteral("Нажми меня, %1").arg(topic)),
                 qPrintable(topic));
        QVERIFY2(fresh.contains(QStringLiteral("№1, %1").arg(topic))
                     != fresh.contains(QStringLiteral("№2, %1").arg(topic)),
                 qPrintable(topic));
    }
    QCOMPARE(quiz.cycle({QStringLiteral("Shift_L"), QStringLiteral("Tab")}), reversedCycle(fresh));

    // №1 of topics 1 to 4, №2 of 5 to 8, both of 9.
    QHash<QString, QString> instead; // what the focus visits now in place of a control, if anything
    for (qsizetype t = 0; t < topics.size(); ++t) {
        const QList<int> numbers = t < 4 ? QList<int>{1} : t < 8 ? QList<int>{2} : QList<int>{1, 2};
        for (int k : numbers) {
            QVERIFY2(quiz.open(topics[t], k),
                     qPrintable(quiz.session.diagnostics(QStringLiteral("quizinput-open"))));
            // Closed as the window manager closes it, so that it covers nothing.
            QVERIFY(quiz.session.key(QStringLiteral("alt+F4")));
            QVERIFY(waitUntil([&] { return quiz.questionWindowsShown().isEmpty(); }));
            QVERIFY(waitUntil([&] { return quiz.session.activate(quiz.chooser); }));
        }
        const QString other =
            numbers.size() == 2 ? QString()
                                : QStringLiteral("№%1, %2").arg(3 - numbers.first()).arg(topics[t]);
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
    QCOMPARE(quiz.cycle({QStringLiteral("Shift_L"), QStringLiteral("Tab")}),
             reversedCycle(expected));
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
    START_OR_FAIL(quiz);
    const QStringList &topics = quiz.topics;
    QVERIFY(quiz.open(topics[topic - 1], question));
    const QStringList shown = quiz.questionWindowsShown();
    QCOMPARE(shown.size(), 1);
    const quint64 window = quiz.session.waitForWindow(shown.first());
    QVERIFY(window);
    QVERIFY(quiz.session.activate(window));
    if (clickIntoText) {
        const Node text = quiz.shownText(QStringLiteral("Вопрос №%1").arg(question));
        QVERIFY(!text.path.isEmpty());
        quiz.click(text.extents.center());
        QVERIFY(waitUntil([&] { return quiz.focused() == text.name; }));
    }
    quiz.input->keys({QStringLiteral("Escape")});
    quiz.input->sync();
    QVERIFY2(waitUntil([&] { return quiz.questionWindowsShown().isEmpty(); }),
             qPrintable(quiz.session.diagnostics(QStringLiteral("quizinput-escape"))));
    QVERIFY(quiz.tree().named(chooserTitle));
    QCOMPARE(quiz.process->state(), QProcess::Running);
}

void QuizInputOnXTest::aTextShowsItsSelectionOnlyWhileItHasTheFocus_data()
{
    QTest::addColumn<int>("topic"); // 0: the chooser's title of topic 3, «Да или нет»
    QTest::addColumn<int>("question");
    QTest::newRow("a title, a number clicked after it") << 0 << 0;
    QTest::newRow("a read-only question, the chooser clicked after it") << 2 << 1;
    QTest::newRow("the question one types into, the chooser clicked after it") << 1 << 2;
}

// A word double-clicked in a text is shown selected; once the focus has gone elsewhere (a number
// clicked, another window) the text shows no selection, and shows it again when the focus comes
// back (Shift+Tab from the number, the window made active again).
void QuizInputOnXTest::aTextShowsItsSelectionOnlyWhileItHasTheFocus()
{
    QFETCH(int, topic);
    QFETCH(int, question);
    Quiz quiz;
    START_OR_FAIL(quiz);
    const QStringList &topics = quiz.topics;
    QString textName = QStringLiteral("Да или нет");
    quint64 window = quiz.chooser;
    if (topic) {
        QVERIFY(quiz.open(topics[topic - 1], question));
        window = quiz.session.waitForWindow(quiz.questionWindowsShown().value(0));
        QVERIFY(window);
        QVERIFY(waitUntil([&] { return quiz.session.activate(window); }));
        textName = QStringLiteral("Вопрос №%1").arg(question);
    }
    const QRect text = quiz.shownText(textName).extents;
    QVERIFY(!text.isEmpty());
    // «или» in the middle of the title; a word of the question's first row.
    const QPoint word = topic ? text.topLeft() + QPoint(text.width() / 3, 20) : text.center();
    quiz.input->glide(word);
    for (int i = 0; i < 2; ++i) {
        quiz.input->button(1, true);
        quiz.input->button(1, false);
    }
    quiz.input->sync();
    QVERIFY2(waitUntil([&] { return selectedPixels(quiz.session.grabScreen(), text) > 0; }),
             "no selection to begin with");

    if (topic) {
        // Active, and moved away so that it does not cover the question.
        QVERIFY(quiz.session.restoreAt(chooserTitle, QPoint(1100, 900)));
        QVERIFY(waitUntil([&] { return quiz.session.activeWindow() == quiz.chooser; }));
    } else {
        const QString name = QStringLiteral("№1, %1").arg(textName);
        const Tree aim = quiz.tree(true);
        const Node *number = quiz.control(aim, name);
        QVERIFY(number);
        quiz.click(number->extents.center());
        QVERIFY(waitUntil([&] { return quiz.focused() == name; }));
    }
    QVERIFY2(waitUntil([&] { return selectedPixels(quiz.session.grabScreen(), text) == 0; }),
             qPrintable(quiz.session.diagnostics(QStringLiteral("quizinput-selection"))));

    if (topic)
        QVERIFY(waitUntil([&] { return quiz.session.activate(window); }));
    else
        QCOMPARE(quiz.moveFocus({QStringLiteral("Shift_L"), QStringLiteral("Tab")}), textName);
    QVERIFY2(waitUntil([&] { return selectedPixels(quiz.session.grabScreen(), text) > 0; }),
             "the selection did not come back");
}

void QuizInputOnXTest::onlyTheAnswerBoxTakesTextChangesFromTheAccessibilityBus_data()
{
    QTest::addColumn<int>("topic"); // 0: the chooser's title of topic 3, «Да или нет»
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("takes");
    for (const char *call : {"set", "insert", "delete", "cut"}) {
        QTest::addRow("a title, %s", call) << 0 << 0 << QString::fromLatin1(call) << false;
        QTest::addRow("a read-only question, %s", call)
            << 3 << 1 << QString::fromLatin1(call) << false;
        QTest::addRow("the answer box, %s", call) << 1 << 2 << QString::fromLatin1(call) << true;
    }
}

// Through AT-SPI's EditableText, as a tool may call it whatever the object lists: read-only text
// does not list the interface, and a change asked of it all the same leaves its text as it was;
// the one box the host may type into lists it and takes the change. (Qt's bridge answers every
// such call with yes, whatever the text did.)
void QuizInputOnXTest::onlyTheAnswerBoxTakesTextChangesFromTheAccessibilityBus()
{
    QFETCH(int, topic);
    QFETCH(int, question);
    QFETCH(QString, call);
    QFETCH(bool, takes);
    Quiz quiz;
    START_OR_FAIL(quiz);
    const QStringList &topics = quiz.topics;
    QString textName = QStringLiteral("Да или нет");
    if (topic) {
        QVERIFY(quiz.open(topics[topic - 1], question));
        textName = QStringLiteral("Вопрос №%1").arg(question);
    }
    const QString path = quiz.shownText(textName).path;
    QVERIFY(!path.isEmpty());
    const QString before = quiz.reader->text(path);
    QVERIFY2(!before.startsWith(QLatin1String("error")) && before.size() > 1, qPrintable(before));

    const QStringList interfaces = quiz.reader->interfaces(path);
    QVERIFY2(interfaces.contains(QStringLiteral("Text")),
             qPrintable(interfaces.join(QLatin1Char(','))));
    QCOMPARE(interfaces.contains(QStringLiteral("EditableText")), takes);
    const QString answer = quiz.reader->edit(path, call, QStringLiteral("ЗАМЕНЕНО"));
    QVERIFY2(!answer.startsWith(QLatin1String("noreply"))
                 && !answer.startsWith(QLatin1String("error")),
             qPrintable(answer));
    if (takes)
        QVERIFY(waitUntil([&] { return quiz.reader->text(path) != before; }));
    else
        QCOMPARE(quiz.reader->text(path), before);
    QCOMPARE(quiz.process->state(), QProcess::Running);
}

void QuizInputOnXTest::rowsTypedOrPastedIntoTheAnswerBoxTakeTheQuestionsRowHeight_data()
{
    // Keys as X names them, one press each (modifiers first, joined by "+").
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("typed, Return three times")
        << QStringList{"Control_L+End", "Return", "Return", "Return", "a", "b", "c"};
    QTest::newRow("typed, Return between letters")
        << QStringList{"Control_L+End", "Return", "x", "Return", "y", "Return", "Return", "z"};
    QTest::newRow("typed on the keypad's Enter")
        << QStringList{"Control_L+End", "KP_Enter", "KP_Enter", "a"};
    QTest::newRow("pasted, the question's own rows")
        << QStringList{"Control_L+a", "Control_L+c", "Control_L+End", "Return", "Control_L+v"};
    QTest::newRow("pasted onto empty rows") << QStringList{
        "Control_L+a", "Control_L+c", "Control_L+End", "Return", "Return", "Return", "Control_L+v"};
}

// Topic 1's question 2 takes typing: with real keys on X, every row typed or pasted below the
// question's rows stands as far from the next as the question's own rows do.
void QuizInputOnXTest::rowsTypedOrPastedIntoTheAnswerBoxTakeTheQuestionsRowHeight()
{
    QFETCH(QStringList, keys);
    Quiz quiz;
    START_OR_FAIL(quiz);
    const QStringList &topics = quiz.topics;
    QVERIFY(quiz.open(topics[0], 2));
    const Node memo = quiz.shownText(QStringLiteral("Вопрос №2"));
    const QString path = memo.path;
    const QRect box = memo.extents;
    QVERIFY(!path.isEmpty());
    const QList<int> question = quiz.reader->rowTops(path);
    QVERIFY(question.size() >= 3);
    const int row = question[2] - question[1];
    quiz.click(box.topLeft() + QPoint(box.width() / 2, row / 2));
    QVERIFY(waitUntil([&] { return quiz.focused() == QStringLiteral("Вопрос №2"); }));
    for (const QString &key : keys) {
        quiz.input->keys(key.split(QLatin1Char('+')));
        quiz.input->sync();
    }
    QList<int> rows;
    QVERIFY(
        waitUntil([&] { return (rows = quiz.reader->rowTops(path)).size() > question.size(); }));
    QList<int> gaps;
    for (qsizetype i = 1; i < rows.size(); ++i)
        gaps << rows[i] - rows[i - 1];
    for (int gap : gaps) {
        // The row height is not a whole number of pixels: rows stand one pixel closer now and then.
        QVERIFY2(std::abs(gap - row) <= 1 || gap % row <= 1 || row - gap % row <= 1,
                 qPrintable(QStringLiteral("row height %1, gaps between the rows with text: %2")
                                .arg(row)
                                .arg([&] {
                                    QStringList g;
                                    for (int x : gaps)
                                        g << QString::number(x);
                                    return g.join(QLatin1Char(' '));
                                }())));
    }
}

void QuizInputOnXTest::aLongRowFromTheClipboardOrTheAccessibilityBusLeavesTheProgramAnswering_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how"); // "paste" (real Ctrl+V), or an edit call of atspi.py
    QTest::addColumn<bool>("takes");
    const QString noSpaces = QString(100000, QLatin1Char('x'));
    QString spaces;
    while (spaces.size() < 100000)
        spaces += QStringLiteral("сорок два ");
    QString rows;
    while (rows.size() < 100000)
        rows += QStringLiteral("Ответ: сорок два, и ещё раз сорок два.\n");
    QTest::newRow("a row without spaces, pasted") << noSpaces << "paste" << false;
    QTest::newRow("a row with spaces, pasted") << spaces << "paste" << false;
    QTest::newRow("many short rows, pasted") << rows << "paste" << true;
    // Goes in a piece at a time; the key typed meanwhile comes after it all.
    QString hundredThousand;
    for (int row = 0; row < 100000; ++row)
        hundredThousand += QStringLiteral("Ответ: 42.\n");
    QTest::newRow("100,000 rows, pasted") << hundredThousand << "paste" << true;
    QTest::newRow("a row without spaces, set by an assistive tool") << noSpaces << "set" << false;
    QTest::newRow("a row without spaces, inserted by an assistive tool")
        << noSpaces << "insert" << false;
}

// Whatever the clipboard or the accessibility bus brings into the answer box, the program takes
// the next key: a row too long for the box is refused whole (a paste says why), and text in rows
// of a sound length goes in whole, every character of it.
void QuizInputOnXTest::aLongRowFromTheClipboardOrTheAccessibilityBusLeavesTheProgramAnswering()
{
    QFETCH(QString, text);
    QFETCH(QString, how);
    QFETCH(bool, takes);
    Quiz quiz;
    START_OR_FAIL(quiz);
    const QStringList &topics = quiz.topics;
    QVERIFY(quiz.open(topics[0], 2));
    const Node memo = quiz.shownText(QStringLiteral("Вопрос №2"));
    QVERIFY(!memo.path.isEmpty());
    const QString before = quiz.reader->text(memo.path);
    quiz.click(memo.extents.topLeft() + QPoint(memo.extents.width() / 2, 10));
    QVERIFY(waitUntil([&] { return quiz.focused() == memo.name; }));
    quiz.input->keys({QStringLiteral("Control_L"), QStringLiteral("End")});

    if (how == QLatin1String("paste")) {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(text.toUtf8());
        file.flush();
        QProcess *owner = quiz.session.launch(QStringLiteral(CLIPBOARDOWNER), {file.fileName()});
        QVERIFY(owner && owner->waitForReadyRead(waitTimeout));
        quiz.input->keys({QStringLiteral("Control_L"), QStringLiteral("v")});
        quiz.input->sync();
        if (!takes) {
            const QString said = QStringLiteral(
                "Строка слишком длинная: в одной строке может быть не больше 1000 знаков.");
            QVERIFY2(waitUntil([&] { return quiz.tree().named(said) != nullptr; }),
                     qPrintable(quiz.session.diagnostics(QStringLiteral("quizinput-longrow"))));
            // The box has room for its whole text: at five pixels a character at the least, in
            // rows of 14 (it was once 189x14, «Строка слишком длинная: в о» in it).
            const Tree box = quiz.tree(true);
            const Node *label = box.named(said);
            QVERIFY(label);
            QVERIFY2(label->extents.width() * (label->extents.height() / 14) >= said.size() * 5,
                     qPrintable(QStringLiteral("the text in %1x%2")
                                    .arg(label->extents.width())
                                    .arg(label->extents.height())));
            QVERIFY(actUntil(
                [&] {
                    clickButtonsOf(*quiz.input, quiz.tree(true), QStringLiteral("Внимательно!"));
                    return true;
                },
                [&] { return quiz.tree().named(said) == nullptr; }));
        }
    } else {
        const QString answer = quiz.reader->edit(memo.path, how, text);
        QVERIFY2(!answer.startsWith(QLatin1String("noreply"))
                     && !answer.startsWith(QLatin1String("error")),
                 qPrintable(answer.left(200)));
    }
    // The next key goes in, after whatever was taken.
    QString expected = before;
    if (takes)
        expected += QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    expected += QLatin1Char('z');
    QVERIFY(waitUntil([&] {
        return quiz.session.activate(
            quiz.session.waitForWindow(quiz.questionWindowsShown().value(0)));
    }));
    quiz.input->keys({QStringLiteral("z")});
    quiz.input->sync();
    QString after;
    QVERIFY2(waitUntil([&] { return (after = quiz.reader->text(memo.path)) == expected; }),
             qPrintable(QStringLiteral("%1 characters, %2 expected; ends with %3")
                            .arg(after.size())
                            .arg(expected.size())
                            .arg(after.right(40))));
    QCOMPARE(quiz.process->state(), QProcess::Running);
}

// Typed into the answer box in place of its whole text: "ab", two rows down, "cd". The caret
// that stood on the blank row between them is gone from it, every pixel of it, with no repaint
// of the whole box needed.
void QuizInputOnXTest::noCaretIsLeftBehindOnABlankRow_data()
{
    // Between the keys: the caret blinks every half second, and is drawn or not as a key comes.
    QTest::addColumn<int>("pause");
    for (int pause : {0, 120, 260, 400, 560})
        QTest::addRow("%d ms between the keys", pause) << pause;
}

void QuizInputOnXTest::noCaretIsLeftBehindOnABlankRow()
{
    QFETCH(int, pause);
    Quiz quiz;
    START_OR_FAIL(quiz);
    QVERIFY(quiz.open(quiz.topics[0], 2));
    const Node memo = quiz.shownText(QStringLiteral("Вопрос №2"));
    QVERIFY(!memo.path.isEmpty());
    const QList<int> question = quiz.reader->rowTops(memo.path);
    QVERIFY(question.size() >= 3);
    const int row = question[2] - question[1];
    quiz.click(memo.extents.topLeft() + QPoint(memo.extents.width() / 2, row / 2));
    QVERIFY(waitUntil([&] { return quiz.focused() == memo.name; }));
    for (const char *key : {"Control_L+a", "a", "b", "Return", "Return", "c", "d"}) {
        quiz.input->keys(QString::fromLatin1(key).split(QLatin1Char('+')));
        quiz.input->sync();
        QTest::qWait(pause);
    }
    QVERIFY(waitUntil(
        [&] { return quiz.reader->text(memo.path).endsWith(QStringLiteral("ab\\n\\ncd")); }));
    const QList<int> rows = quiz.reader->rowTops(memo.path);
    QVERIFY(!rows.isEmpty());
    QVERIFY(quiz.session.parkPointer());
    QTest::qWait(200);
    // The blank row's band, from the memo's left border to well past where the caret stood.
    const int blank = rows.last() - row;
    const QRect band(memo.extents.left() + 2, blank + 2, 60, row - 4);
    const QImage shot = quiz.session.grabScreen();
    int ink = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x)
            ink += qGray(shot.pixel(x, y)) < 128;
    }
    if (ink)
        qInfo("%s", qPrintable(quiz.session.diagnostics(QStringLiteral("quizinput-caret"))));
    QVERIFY2(ink == 0, qPrintable(QStringLiteral("%1 dark pixels in %2,%3 %4x%5")
                                      .arg(ink)
                                      .arg(band.x())
                                      .arg(band.y())
                                      .arg(band.width())
                                      .arg(band.height())));
}

void QuizInputOnXTest::aTitleNeverScrollsWhateverTheMouseDoes_data()
{
    // Each press in the middle of the title; the pointer then taken by, held, and let go.
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<int>("hold"); // milliseconds, before the button is let go
    QTest::newRow("dragged below it and held") << QList<QPoint>{{0, 40}, {0, 80}} << 1500;
    QTest::newRow("dragged above it and held") << QList<QPoint>{{0, -40}, {0, -80}} << 1500;
    QTest::newRow("dragged below it, held, then a short drag")
        << QList<QPoint>{{0, 80}, {}, {0, 6}} << 800;
    QTest::newRow("dragged to the right and below") << QList<QPoint>{{200, 30}, {300, 60}} << 800;
}

// A read-only title stands still, whatever the mouse does in it: a drag that selects beyond its
// edges, held there as long as a hand holds it, leaves its rows where they were, on the screen
// as for the screen reader, once the focus has gone on by Tab.
void QuizInputOnXTest::aTitleNeverScrollsWhateverTheMouseDoes()
{
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, hold);
    Quiz quiz;
    START_OR_FAIL(quiz);
    const QString name = quiz.topics.value(6);
    const Node title = quiz.shownText(name);
    QVERIFY2(!title.path.isEmpty(), qPrintable(name));
    const QList<int> rows = quiz.reader->rowTops(title.path);
    QVERIFY(!rows.isEmpty());
    QVERIFY(quiz.session.parkPointer());
    const QImage before = quiz.session.grabScreen().copy(title.extents);

    for (int round = 0; round < 2; ++round) {
        const QPoint centre = title.extents.center();
        quiz.input->glide(centre);
        quiz.input->button(1, true);
        quiz.input->sync();
        for (const QPoint &by : moves) {
            if (by.isNull()) { // let go, and pressed again where it was let go
                quiz.input->button(1, false);
                quiz.input->button(1, true);
                quiz.input->sync();
                continue;
            }
            quiz.input->glide(centre + by);
            quiz.input->sync();
            QTest::qWait(hold / int(moves.size()));
        }
        quiz.input->button(1, false);
        quiz.input->sync();
        quiz.input->keys({QStringLiteral("Tab")});
        quiz.input->sync();
        QVERIFY(waitUntil([&] { return !quiz.focused().isEmpty() && quiz.focused() != name; }));
        QCOMPARE(quiz.reader->rowTops(title.path), rows);
    }
    QVERIFY(quiz.session.parkPointer());
    QImage after;
    const bool same = waitUntil([&] {
        after = quiz.session.grabScreen().copy(title.extents);
        return after == before;
    });
    if (!same) {
        qInfo("%s", qPrintable(quiz.session.diagnostics(QStringLiteral("quizinput-title"))));
        before.save(QStringLiteral("failures/title-before.png"));
        after.save(QStringLiteral("failures/title-after.png"));
    }
    QVERIFY2(
        same,
        "the title is drawn otherwise than before: failures/title-before.png, failures/title-after.png");
}

void QuizInputOnXTest::clicksAtTheReportedExtentsReachTheirControlsAtEveryScale_data()
{
    QTest::addColumn<QString>("factor"); // QT_SCALE_FACTOR
    QTest::addColumn<QSize>("screen");
    QTest::newRow("unscaled") << "1" << QSize(1280, 1024);
    QTest::newRow("one and a half") << "1.5" << QSize(1600, 1200);
    QTest::newRow("twice") << "2" << QSize(2048, 1536);
    // Too large for the screen at 2: the program draws itself smaller by a factor of its own.
    QTest::newRow("twice, reduced to fit") << "2" << QSize(1280, 1024);
}

// A magnifier following the focus, a screen reader's mouse review and any tool that clicks
// where the bus says a control is, all work in the screen's pixels: a real click at the centre
// of every number's reported extents checks that number, and one at the open button's opens the
// question, whatever the program's scale.
void QuizInputOnXTest::clicksAtTheReportedExtentsReachTheirControlsAtEveryScale()
{
    QFETCH(QString, factor);
    QFETCH(QSize, screen);
    Quiz quiz;
    quiz.session.setScreenSize(screen);
    quiz.session.setProgramVariable(QStringLiteral("QT_SCALE_FACTOR"), factor);
    START_OR_FAIL(quiz);
    const QRect client = quiz.session.clientArea(quiz.chooser);
    const Tree aim = quiz.tree(true);
    const Node *window = aim.named(chooserTitle);
    QVERIFY(window);
    // At a fractional scale the window's size is rounded to whole pixels.
    const QSize off = window->extents.size() - client.size();
    QVERIFY2(std::abs(off.width()) <= 1 && std::abs(off.height()) <= 1
                 && (window->extents.topLeft() - client.topLeft()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("the window at %1,%2 %3x%4 says it is at %5,%6 %7x%8")
                            .arg(client.x())
                            .arg(client.y())
                            .arg(client.width())
                            .arg(client.height())
                            .arg(window->extents.x())
                            .arg(window->extents.y())
                            .arg(window->extents.width())
                            .arg(window->extents.height())));
    for (const QString &topic : std::as_const(quiz.topics)) {
        const QString name = QStringLiteral("№2, %1").arg(topic);
        const Node *number = quiz.control(aim, name);
        QVERIFY2(number && client.adjusted(-1, -1, 1, 1).contains(number->extents),
                 qPrintable(name));
        quiz.click(number->extents.center());
        QVERIFY2(waitUntil([&] {
                     const Tree now = quiz.tree();
                     const Node *n = now.named(name);
                     return n && n->has("checked");
                 }),
                 qPrintable(quiz.session.diagnostics(QStringLiteral("quizinput-extents"))));
    }
    QVERIFY(quiz.open(quiz.topics[4], 1));
}

QTEST_GUILESS_MAIN(QuizInputOnXTest)
#include "tst_quizinputonx.moc"
