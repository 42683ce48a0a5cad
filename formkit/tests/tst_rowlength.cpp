// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The bound on an editable text's rows, as the keyboard and assistive tools both meet it.
#include "rowlength.h"

#include <QTest>
#include <QWidget>

using namespace formkit;

// Checks the row bound in two parts: whether a change to a text keeps to it, and how a widget
// carries its own. A change is given as the text before it, the text inserted and the text after
// it, and only the rows it touches are measured.
class RowLengthTest : public QObject
{
    Q_OBJECT

private slots:
    void aChangeFitsWhereEveryRowItTouchesStaysWithinTheBound_data();
    void aChangeFitsWhereEveryRowItTouchesStaysWithinTheBound();
    void aTextKeepsItsOwnBound();
};

void RowLengthTest::aChangeFitsWhereEveryRowItTouchesStaysWithinTheBound_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("fits");
    // A bound of 5.
    QTest::newRow("into an empty text")
        << QString() << QStringLiteral("abcde") << QString() << true;
    QTest::newRow("a character past the bound")
        << QString() << QStringLiteral("abcdef") << QString() << false;
    QTest::newRow("between a row's two halves")
        << QStringLiteral("ab") << QStringLiteral("c") << QStringLiteral("de") << true;
    // 2 + 2 + 2 make a row of 6, one past the bound; the row above, with 2 + 1 + 2, just fits.
    QTest::newRow("the halves too long together")
        << QStringLiteral("ab") << QStringLiteral("cd") << QStringLiteral("ef") << false;
    QTest::newRow("a Return splits the row")
        << QStringLiteral("abcd") << QStringLiteral("\n") << QStringLiteral("efgh") << true;
    QTest::newRow("a paragraph separator splits it too")
        << QStringLiteral("abcd") << QString(QChar::ParagraphSeparator) << QStringLiteral("efgh")
        << true;
    // The first row has 8 characters but is not touched. The changed row becomes "abc", so the
    // change fits; a text already too long elsewhere can still be edited.
    QTest::newRow("only the last row of before counts")
        << QStringLiteral("abcdefgh\nab") << QStringLiteral("c") << QString() << true;
    QTest::newRow("only the first row of after counts")
        << QString() << QStringLiteral("a") << QStringLiteral("bcd\nefghijk") << true;
    // "bcdefg" has 6 characters and lies wholly inside the insertion, so measuring only the joined
    // ends would miss it.
    QTest::newRow("a long row inserted whole")
        << QStringLiteral("a\n") << QStringLiteral("bcdefg\nh") << QString() << false;
    // Nothing is inserted, yet the joined row has 3 + 3 characters.
    QTest::newRow("a deletion that joins two long halves")
        << QStringLiteral("abc") << QString() << QStringLiteral("def") << false;
}

void RowLengthTest::aChangeFitsWhereEveryRowItTouchesStaysWithinTheBound()
{
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    QFETCH(bool, fits);
    QCOMPARE(rowsFit(before, inserted, after, 5), fits);
}

void RowLengthTest::aTextKeepsItsOwnBound()
{
    QWidget bounded;
    QWidget free;
    setMaximumRowLength(&bounded, 1000);
    QCOMPARE(maximumRowLength(&bounded), 1000);
    // 0 stands for no bound, both for a widget never given one and for a null pointer.
    QCOMPARE(maximumRowLength(&free), 0);
    QCOMPARE(maximumRowLength(nullptr), 0);
}

QTEST_MAIN(RowLengthTest)
#include "tst_rowlength.moc"
