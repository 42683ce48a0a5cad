// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The built-in texts: the slips a data table invites, not a copy of it.
#include "content.h"

#include <QRect>
#include <QTest>

using namespace quiz;

// Checks the built-in content as plain data, without making a window. Each test reaches it through
// topicContent with topics counted from 1, while the questions and lines inside are arrays counted
// from 0, hence the "- 1" in the tests. The expected numbers and strings are written out here
// apart from the content, so that a line lost or a space trimmed there shows as a failure.
class QuizContent : public QObject
{
    Q_OBJECT

private slots:
    void eachQuestionHasItsLinesAndTrailingEmptyRows_data();
    void eachQuestionHasItsLinesAndTrailingEmptyRows();
    void spacesInsideTheTextsAreKept();
    void blackBoxIsSpeltWithEInTheTitleAndYoInTheCaption();
    void onlyTopicOneQuestionTwoIsEditable();
    void memosOfOneWindowKeepTheirOwnBoxes();
    void everyBoxFitsItsWindowOrPanel();
    void questionsAreNumberedExceptTopicThree();
    void theTwoQuotationsStandInsideGuillemets();
    void everyQuestionWindowIsUsedOnce();
};

void QuizContent::eachQuestionHasItsLinesAndTrailingEmptyRows_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("empty");
    // Each row is topic, question, written lines, empty rows after them. {5, 1, 21, 3} says that
    // topic 5's first question has 21 lines and then 3 empty rows, 24 in all.
    const int table[][4] = {
        {1, 1, 5, 1}, {1, 2, 8, 2}, {2, 1, 13, 2}, {2, 2, 19, 1}, {3, 1, 3, 1}, {3, 2, 2, 1},
        {4, 1, 9, 1}, {4, 2, 9, 1}, {5, 1, 21, 3}, {5, 2, 20, 2}, {6, 1, 5, 2}, {6, 2, 5, 2},
        {7, 1, 4, 2}, {7, 2, 3, 2}, {8, 1, 1, 5},  {8, 2, 1, 5},  {9, 1, 8, 2}, {9, 2, 6, 3},
    };
    for (const auto &row : table)
        QTest::addRow("topic %d question %d", row[0], row[1])
            << row[0] << row[1] << row[2] << row[3];
}

void QuizContent::eachQuestionHasItsLinesAndTrailingEmptyRows()
{
    QFETCH(int, topic);
    QFETCH(int, question);
    QFETCH(int, lines);
    QFETCH(int, empty);

    const QuestionContent &q = topicContent(topic).window.questions[question - 1];
    QCOMPARE(q.memo, QByteArray("Memo") + QByteArray::number(question));
    QCOMPARE(int(q.lines.size()), lines);
    QCOMPARE(q.trailingEmpty, empty);

    // Splitting gives one row more than there are line breaks: for topic 1's first question, 5
    // lines and 1 empty row make 6 rows, so its text must end with exactly one break.
    const QStringList rows = memoText(q).split(QLatin1Char('\n'));
    QCOMPARE(rows.size(), lines + empty);
    for (int i = lines; i < rows.size(); ++i)
        QVERIFY(rows[i].isEmpty());
    // The last written line is text, not one of the empty rows (topic 5 ends on a single space).
    QVERIFY(!rows[lines - 1].isEmpty());
}

// The spaces at the start, in the middle and at the end of a line are part of the layout, so the
// strings are compared exactly, with no trimming.
void QuizContent::spacesInsideTheTextsAreKept()
{
    QCOMPARE(memoText(topicContent(7).title), QStringLiteral("     Конкурс      \n  художников"));
    QCOMPARE(memoText(topicContent(1).title), QStringLiteral(" Занимательная \n     математика"));
    QCOMPARE(QString::fromUtf8(topicContent(4).window.questions[0].lines[1]),
             QStringLiteral("человек подобен дроби.      "));
    // An empty line in the middle of a text counts among its written lines, not among the trailing
    // empty rows.
    QCOMPARE(QString::fromUtf8(topicContent(4).window.questions[0].lines[5]), QString());
    // This is the last of the question's 20 lines. Its single space makes it a written line; were
    // it trimmed, the check of the last line in the first test would fail as well.
    QCOMPARE(QString::fromUtf8(topicContent(5).window.questions[1].lines[19]), QStringLiteral(" "));
    QCOMPARE(QString::fromUtf8(topicContent(1).window.questions[0].lines[1]),
             QStringLiteral("родился    в    1020    году,   а "));
    QCOMPARE(QString::fromUtf8(topicContent(2).window.questions[1].lines[12]),
             QStringLiteral("а пишется особым образом…» Л.Ф.Магницкий "));
}

// The two spellings differ on purpose here: making them agree in the content fails one of the
// comparisons.
void QuizContent::blackBoxIsSpeltWithEInTheTitleAndYoInTheCaption()
{
    QCOMPARE(memoText(topicContent(5).title), QStringLiteral("Черный ящик"));
    QCOMPARE(QString::fromUtf8(topicContent(5).window.caption), QStringLiteral("Чёрный ящик"));
}

void QuizContent::onlyTopicOneQuestionTwoIsEditable()
{
    for (int topic = 1; topic <= 9; ++topic) {
        // k counts from 0 here, so k == 1 is the second question; each of the other seventeen must
        // be read-only.
        for (int k = 0; k < 2; ++k)
            QCOMPARE(topicContent(topic).window.questions[k].readOnly, !(topic == 1 && k == 1));
    }
}

// Guards against one question's numbers being copied to the other of the same window. The
// differences are small: topic 5's boxes are a single pixel apart in left, top and height, and
// topic 9's fonts are 25 and 27.
void QuizContent::memosOfOneWindowKeepTheirOwnBoxes()
{
    auto rect = [](const Box &b) { return QRect(b.left, b.top, b.width, b.height); };
    const auto &topic2 = topicContent(2).window.questions;
    QCOMPARE(rect(topic2[0].box), QRect(8, 8, 745, 569));
    QCOMPARE(rect(topic2[1].box), QRect(8, 8, 745, 617));
    const auto &topic5 = topicContent(5).window.questions;
    QCOMPARE(rect(topic5[0].box), QRect(7, 5, 874, 684));
    QCOMPARE(rect(topic5[1].box), QRect(6, 4, 874, 685));
    const auto &topic9 = topicContent(9).window.questions;
    QCOMPARE(topic9[0].fontHeight, 25);
    QCOMPARE(topic9[1].fontHeight, 27);
}

void QuizContent::everyBoxFitsItsWindowOrPanel()
{
    const QRect panel(0, 0, 270, 200);
    for (int topic = 1; topic <= 9; ++topic) {
        const TopicContent &c = topicContent(topic);
        const Box &t = c.title.box;
        // A box may touch the edge but not cross it: one at left 8 and 745 wide needs a width of
        // at least 753.
        QVERIFY2(panel.contains(QRect(t.left, t.top, t.width, t.height)),
                 qPrintable(QString::number(topic)));
        const QRect client(0, 0, c.window.clientWidth, c.window.clientHeight);
        for (const QuestionContent &q : c.window.questions) {
            const QRect box(q.box.left, q.box.top, q.box.width, q.box.height);
            QVERIFY2(client.contains(box),
                     qPrintable(QStringLiteral("%1 %2").arg(c.window.name(), q.memo)));
        }
    }
}

void QuizContent::questionsAreNumberedExceptTopicThree()
{
    for (int topic = 1; topic <= 9; ++topic) {
        for (int k = 1; k <= 2; ++k) {
            // Trimmed first, as the number may stand after leading spaces.
            const QString first =
                QString::fromUtf8(topicContent(topic).window.questions[k - 1].lines[0]).trimmed();
            const bool numbered = first.startsWith(QString::number(k) + QLatin1Char('.'));
            // The equality works both ways: the other topics must begin with "1." or "2.", and
            // topic 3 must not.
            QVERIFY2(numbered == (topic != 3), qPrintable(first));
        }
    }
}

void QuizContent::theTwoQuotationsStandInsideGuillemets()
{
    struct Quote {
        int question, first, last; // 1-based line numbers
    };
    for (const Quote &quote : {Quote{1, 17, 19}, Quote{2, 13, 16}}) {
        const auto &lines = topicContent(5).window.questions[quote.question - 1].lines;
        QString text;
        for (int i = quote.first; i <= quote.last; ++i)
            text += QString::fromUtf8(lines[i - 1]);
        text = text.trimmed();
        // The closing mark comes before the full stop, and the counts below allow one pair only,
        // so no line of the quotation may open or close marks of its own.
        QVERIFY2(text.startsWith(QStringLiteral("«")) && text.endsWith(QStringLiteral("».")),
                 qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("«")), 1);
        QCOMPARE(text.count(QStringLiteral("»")), 1);
    }
}

void QuizContent::everyQuestionWindowIsUsedOnce()
{
    // The design's binding, stated apart from the content: topic 7 has the last window, Form10.
    constexpr int formOfTopic[] = {2, 3, 4, 5, 6, 7, 10, 8, 9};
    // The expected forms are 2 to 10 with none repeated, so matching each topic to its own also
    // proves that no two topics share a window.
    for (int topic = 1; topic <= 9; ++topic)
        QCOMPARE(topicContent(topic).window.form, formOfTopic[topic - 1]);
    QCOMPARE(topicContent(7).window.name(), QStringLiteral("Form10"));
    QCOMPARE(topicContent(7).window.className(), QStringLiteral("TForm10"));
}

// Runs without a GUI application, so no display is needed; a test added here cannot use widgets or
// fonts.
QTEST_GUILESS_MAIN(QuizContent)
#include "tst_content.moc"
