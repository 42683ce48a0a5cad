// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The topic rule, driven without windows: what each press shows and what it retires.
#include "topics.h"

#include <QTest>

using namespace quiz;

namespace {

// Stands in for the real windows: each operation the topic rule asks for becomes one line of text,
// so a test can compare a whole run as a string list.
class Recorder : public TopicOperations
{
public:
    // Kept in call order, so a comparison also catches a swapped, missing or repeated call.
    QStringList calls;

    void ShowMessageBox(const QString &text, const QString &caption) override
    {
        // The two-argument arg fills both places in one pass, so a percent marker inside the text
        // is not replaced by the caption.
        calls << QStringLiteral("box %1 / %2").arg(text, caption);
    }
    void ShowQuestionWindow(const QuestionWindowContent &window) override
    {
        calls << QStringLiteral("window %1").arg(window.name());
    }
    void ShowQuestion(const QuestionWindowContent &window, int k) override
    {
        calls << QStringLiteral("question %1 %2").arg(window.name()).arg(k);
    }
};

// radio1Checked, radio1Enabled, radio2Checked, radio2Enabled, openEnabled
QString stateOf(const TTopic &t)
{
    // One character per flag, in the order listed above. A fresh topic reads 01011: nothing
    // checked, both numbers enabled, the open button enabled.
    auto bit = [](bool b) { return b ? QLatin1Char('1') : QLatin1Char('0'); };
    return QString() + bit(t.radio1Checked) + bit(t.radio1Enabled) + bit(t.radio2Checked)
           + bit(t.radio2Enabled) + bit(t.openEnabled);
}

// Steps: "1" / "2" pick that number, "p" presses the open button.
void play(TTopics &topics, int topic, const QString &steps, Recorder &recorder)
{
    // Topics are numbered from 1 here. Any step other than "p" goes to Select as a digit, so the
    // strings should hold only "1", "2" and "p".
    for (QChar step : steps) {
        if (step == QLatin1Char('p'))
            OpenTopicQuestion(topics, topic, recorder);
        else
            Select(topics, topic, step.digitValue());
    }
}

// The name of the window the topic's content gives it (tst_content checks that binding).
QString windowOfTopic(int topic)
{
    return topicContent(topic).window.name();
}

} // namespace

class TopicRule : public QObject
{
    Q_OBJECT

private slots:
    void everyTopicStartsFreshWithItsOwnWindow();
    // Qt Test pairs this with the next slot by the _data suffix and runs that slot once for each
    // row added here.
    void aSequenceOfPicksAndPressesGivesTheseCallsAndState_data();
    void aSequenceOfPicksAndPressesGivesTheseCallsAndState();
    void playingOneTopicNeverChangesAnother();
    void aDisabledNumberCannotBePicked();
};

void TopicRule::everyTopicStartsFreshWithItsOwnWindow()
{
    const TTopics topics = initialTopics();
    for (int n = 1; n <= 9; ++n) {
        const TTopic &t = topics[n - 1];
        QCOMPARE(t.number, n);
        QCOMPARE(stateOf(t), QStringLiteral("01011"));
        // Compares addresses, not contents: the topic must point at the very window object that
        // topicContent returns for its number.
        QCOMPARE(t.window, &topicContent(n).window);
        QCOMPARE(t.panel, QByteArray("Panel") + QByteArray::number(n));
    }
    // The irregular numbering that binds the panels to their rows.
    QCOMPARE(topics[3].promptLabel, "Label6");
    QCOMPARE(topics[3].radio1, "RadioButton11");
    // Index 6 is topic 7, which has Button1, while topics 8 and 9 have Button9 and Button10, so a
    // button's name cannot be worked out from the topic number.
    QCOMPARE(topics[6].openButton, "Button1");
    QCOMPARE(topics[6].clickHandler, "Button1Click");
    QCOMPARE(topics[6].radio2, "RadioButton18");
    QCOMPARE(topics[7].openButton, "Button9");
    QCOMPARE(topics[8].openButton, "Button10");
}

void TopicRule::aSequenceOfPicksAndPressesGivesTheseCallsAndState_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("calls"); // %1 stands for the topic's window
    QTest::addColumn<QString>("state");

    const QString warning = QStringLiteral("box Выбери номер вопроса! / Внимательно!");
    struct Sequence {
        const char *name;
        const char *steps;
        QStringList calls;
        const char *state;
    };
    // Take "2pp1p": the first press opens question 2 and disables that number, giving 01101.
    // Number 2 stays checked, so the second press opens it again. Picking 1 moves the check, and
    // the last press disables number 1 and the button too, giving 10000.
    const Sequence sequences[] = {
        {"fresh press warns and changes nothing", "p", {warning}, "01011"},
        {"pressing twice unpicked warns twice", "pp", {warning, warning}, "01011"},
        {"picking alone retires nothing", "1", {}, "11011"},
        {"picking the other number alone retires nothing", "12", {}, "01111"},
        {"pick 2 and press shows question 2", "2p", {"window %1", "question %1 2"}, "01101"},
        {"pressing again shows question 2 again",
         "2pp",
         {"window %1", "question %1 2", "window %1", "question %1 2"},
         "01101"},
        {"then 1 and press finishes the topic",
         "2pp1p",
         {"window %1", "question %1 2", "window %1", "question %1 2", "window %1", "question %1 1"},
         "10000"},
        {"1 then 2 finishes as well",
         "1p2p",
         {"window %1", "question %1 1", "window %1", "question %1 2"},
         "00100"},
        {"after 1 is used, picking 2 alone keeps the button",
         "1p2",
         {"window %1", "question %1 1"},
         "00111"},
        {"a finished topic ignores picks and reopens the last question",
         "1p2p1p",
         {"window %1", "question %1 1", "window %1", "question %1 2", "window %1", "question %1 2"},
         "00100"},
        {"the warning cannot come back after the first opening",
         "p1pp",
         {warning, "window %1", "question %1 1", "window %1", "question %1 1"},
         "10011"},
    };
    // Eleven sequences for each of nine topics give 99 rows, and the topic number in the row name
    // keeps them apart.
    for (int topic = 1; topic <= 9; ++topic) {
        for (const Sequence &s : sequences) {
            QStringList calls;
            // The warning has no %1, and QString::arg complains at run time when it finds no
            // marker, so such calls are passed through unchanged.
            for (const QString &call : s.calls)
                calls << (call.contains(QLatin1String("%1")) ? call.arg(windowOfTopic(topic))
                                                             : call);
            QTest::addRow("topic %d: %s", topic, s.name)
                << topic << QString::fromLatin1(s.steps) << calls << QString::fromLatin1(s.state);
        }
    }
}

void TopicRule::aSequenceOfPicksAndPressesGivesTheseCallsAndState()
{
    QFETCH(int, topic);
    QFETCH(QString, steps);
    QFETCH(QStringList, calls);
    QFETCH(QString, state);

    // Each row starts from fresh topics and an empty recorder, so no row depends on an earlier
    // one.
    TTopics topics = initialTopics();
    Recorder recorder;
    play(topics, topic, steps, recorder);
    QCOMPARE(recorder.calls, calls);
    QCOMPARE(stateOf(topics[topic - 1]), state);
}

void TopicRule::playingOneTopicNeverChangesAnother()
{
    for (int played = 1; played <= 9; ++played) {
        TTopics topics = initialTopics();
        // This copy must be taken before play, which changes topics in place.
        const TTopics before = topics;
        Recorder recorder;
        // Covers the warning, both openings and the finished state in one run.
        play(topics, played, QStringLiteral("p2p1p"), recorder);
        for (int other = 1; other <= 9; ++other) {
            if (other != played)
                QCOMPARE(topics[other - 1], before[other - 1]);
        }
        // A window call ends with the name and a question call has a space after it. Checking for
        // either keeps a longer name that merely begins with this one from passing.
        for (const QString &call : recorder.calls) {
            if (!call.startsWith(QLatin1String("box")))
                QVERIFY2(call.contains(windowOfTopic(played) + QLatin1Char(' '))
                             || call.endsWith(windowOfTopic(played)),
                         qPrintable(call));
        }
    }
}

void TopicRule::aDisabledNumberCannotBePicked()
{
    TTopics topics = initialTopics();
    Recorder recorder;
    // Pressing with 2 picked disables it, giving 01101; picking 1 then moves the check, giving
    // 11001.
    play(topics, 5, QStringLiteral("2p1"), recorder);
    QCOMPARE(stateOf(topics[4]), QStringLiteral("11001"));
    Select(topics, 5, 2); // retired: stays unchecked
    QCOMPARE(stateOf(topics[4]), QStringLiteral("11001"));
}

// The rule needs no windows, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TopicRule)
#include "tst_topics.moc"
