// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz's text boxes under every kind of input: drags, the wheel, keys and long pastes.
#include "application.h"
#include "glyphs.h"
#include "memo.h"
#include "questionwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QElapsedTimer>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

namespace {

// Every window holds two questions; k picks one.
struct Question {
    int form;
    int k;
};

std::unique_ptr<QuestionWindow> openQuestion(Question q)
{
    auto window = std::make_unique<QuestionWindow>(q.form);
    window->showWindow();
    window->showQuestion(q.k);
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("Form%d was not shown", q.form);
    return window;
}

Memo *memoOf(QuestionWindow *window, int k)
{
    return k == 1 ? window->Memo1 : window->Memo2;
}

void turnWheel(QWidget *viewport, int notches)
{
    const QPointF at = viewport->rect().center();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

// Typed or pasted into topic 1's editable question.
QString rowsOfText(qsizetype characters)
{
    const QString row = QStringLiteral("Ответ: сорок два, и ещё раз сорок два.\n");
    QString text;
    text.reserve(characters + row.size());
    while (text.size() < characters)
        text += row;
    text.truncate(characters);
    return text;
}

void pasteAtEnd(Memo *memo, const QString &text)
{
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class MemoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readOnlyTextCanBeSelectedAndCopiedButNotDragged();
    void aQuestionDoesNotScrollWhereItsTextFits_data();
    void aQuestionDoesNotScrollWhereItsTextFits();
    void aQuestionOpensAtItsTopAgain();
    void pastedAndTypedRowsTakeTheQuestionsLineHeight();
    void aMillionPastedCharactersGoInWhole();
    void aLongPasteLetsTheProgramAnswerBetweenItsPieces();
    void noKeyMakesARowLongerThanTheBound_data();
    void noKeyMakesARowLongerThanTheBound();
    void theEditableQuestionScrollsByWholeRowsAndShowsNoCutRow();
    void rowsNeverOverlapInTheFaceTheMemoGot_data();
    void rowsNeverOverlapInTheFaceTheMemoGot();
};

void MemoTest::initTestCase()
{
    formkit::initApplication(formkit::questionMarkIcon());
}

// A drag of a selection started from a text box does not end on X, and every window of the
// program waits for it; a press on the selection starts a new selection instead.
void MemoTest::readOnlyTextCanBeSelectedAndCopiedButNotDragged()
{
    auto window = openQuestion({4, 1});
    Memo *memo = window->Memo1;
    QVERIFY(memo->isReadOnly());
    QWidget *viewport = memo->viewport();
    const QRect word = memo->cursorRect(memo->document()->findBlockByNumber(0).isValid()
                                            ? QTextCursor(memo->document()->findBlockByNumber(0))
                                            : QTextCursor(memo->document()));
    const QPoint onWord = word.center() + QPoint(30, 0);

    QTest::mouseDClick(viewport, Qt::LeftButton, {}, onWord);
    const QString selected = memo->textCursor().selectedText();
    QVERIFY2(!selected.trimmed().isEmpty(), qPrintable(memo->toPlainText()));
    memo->copy();
    QCOMPARE(QApplication::clipboard()->text(), memo->textCursor().selection().toPlainText());

    // A drag, if one started, is cancelled from inside its own loop, so the test cannot hang.
    bool dragged = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!memo->findChildren<QDrag *>().isEmpty()
            || !viewport->findChildren<QDrag *>().isEmpty()) {
            dragged = true;
            QDrag::cancel();
        }
    });
    watch.start(0);
    QTest::qWait(QApplication::doubleClickInterval() + 10); // the next press is no triple click
    QTest::mousePress(viewport, Qt::LeftButton, {}, onWord);
    for (int step = 1; step <= 10; ++step) {
        const QPointF at = onWord + QPoint(step * QApplication::startDragDistance(), step * 3);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::qWait(QApplication::startDragTime() + 10);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, onWord + QPoint(0, 40));
    watch.stop();
    QVERIFY(!dragged);
    // The press and move selected text anew, as in any read-only text.
    QVERIFY(memo->textCursor().hasSelection());
    memo->copy();
    QCOMPARE(QApplication::clipboard()->text(), memo->textCursor().selection().toPlainText());
}

void MemoTest::aQuestionDoesNotScrollWhereItsTextFits_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("k");
    for (int form = 2; form <= 10; ++form) {
        for (int k = 1; k <= 2; ++k)
            QTest::addRow("Form%d.Memo%d", form, k) << form << k;
    }
}

// The wheel, Ctrl+End, Page Down and the arrows move the caret but never the text, where the
// text fits in its box; in the editable question too, as long as nothing has been added.
void MemoTest::aQuestionDoesNotScrollWhereItsTextFits()
{
    QFETCH(int, form);
    QFETCH(int, k);
    auto window = openQuestion({form, k});
    Memo *memo = memoOf(window.get(), k);
    memo->setFocus();
    const QString text = memo->toPlainText();
    QScrollBar *bar = memo->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    turnWheel(memo->viewport(), -3);
    QCOMPARE(bar->value(), 0);
    // In the editable question the caret may take the view down to the empty rows to type in.
    if (!memo->isReadOnly())
        return;
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(memo, Qt::Key_PageDown);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(memo, Qt::Key_Down);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(memo->toPlainText(), text);
}

void MemoTest::aQuestionOpensAtItsTopAgain()
{
    auto window = openQuestion({2, 2});
    Memo *memo = window->Memo2;
    pasteAtEnd(memo, rowsOfText(2000));
    QVERIFY(memo->verticalScrollBar()->value() > 0);
    window->close();
    window->showWindow();
    window->showQuestion(2);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    QVERIFY(memo->toPlainText().endsWith(rowsOfText(2000)));
}

void MemoTest::pastedAndTypedRowsTakeTheQuestionsLineHeight()
{
    auto window = openQuestion({2, 2});
    Memo *memo = window->Memo2;
    const qreal height = memo->lineHeight();
    QVERIFY(height > 0);
    const QString question = memo->toPlainText();
    pasteAtEnd(memo, QStringLiteral("первая\nвторая\r\nтретья"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("typed"));
    QTest::keyClick(memo, Qt::Key_Return);
    // Pasted over a selection that joins two rows, too.
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::PreviousBlock);
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, 3);
    QCOMPARE(cursor.selection().toPlainText(), QStringLiteral("ья\n"));
    memo->setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("x\ny\nz"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);

    const QString expected = question + QStringLiteral("первая\nвторая\nтретx\ny\nztyped\n");
    QCOMPARE(memo->toPlainText().sliced(question.size()), expected.sliced(question.size()));
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        QCOMPARE(block.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
        QCOMPARE(block.blockFormat().lineHeight(), height);
    }
    // The paste is one step to undo, and the question comes back unchanged.
    for (int i = 0; i < 40 && memo->document()->isUndoAvailable(); ++i)
        memo->undo();
    QCOMPARE(memo->toPlainText(), question);
}

// The figure is printed, not checked: the test proves that the paste returns with all of it.
void MemoTest::aMillionPastedCharactersGoInWhole()
{
    auto window = openQuestion({2, 2});
    Memo *memo = window->Memo2;
    const QString question = memo->toPlainText();
    const QString million = rowsOfText(1000000);
    QElapsedTimer clock;
    clock.start();
    pasteAtEnd(memo, million);
    // Typed while the paste still goes in, the keys come after it.
    QTest::keyClicks(memo, QStringLiteral("end"));
    QVERIFY(QTest::qWaitFor([&] { return !memo->isPasting(); }, 60000));
    QCoreApplication::processEvents();
    qInfo("pasting %lld characters and typing after them took %lld ms", million.size(),
          clock.elapsed());
    QCOMPARE(memo->toPlainText(), question + million + QStringLiteral("end"));
    QCOMPARE(memo->document()->lastBlock().blockFormat().lineHeight(), memo->lineHeight());
}

// 100,000 rows pasted go in a piece at a time: the program handles what comes meanwhile (a
// timer's ticks, paints, keys) between the pieces, the keys typed meanwhile land after the whole
// text, and one undo takes the whole paste away again.
void MemoTest::aLongPasteLetsTheProgramAnswerBetweenItsPieces()
{
    auto window = openQuestion({2, 2});
    Memo *memo = window->Memo2;
    const QString question = memo->toPlainText();
    QString rows;
    for (int row = 0; row < 100000; ++row)
        rows += QStringLiteral("Ответ %1: сорок два.\n").arg(row);
    QList<int> seen; // the text's length at each tick while the paste goes in
    QTimer tick;
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, this, [&] {
        if (memo->isPasting())
            seen << memo->document()->characterCount();
    });
    tick.start();
    pasteAtEnd(memo, rows);
    QVERIFY(memo->isPasting());
    QVERIFY(memo->toPlainText().size() < question.size() + rows.size());
    QTest::keyClicks(memo, QStringLiteral("ok"));
    QVERIFY(QTest::qWaitFor([&] { return !memo->isPasting(); }, 60000));
    tick.stop();
    QVERIFY2(seen.size() >= 10,
             qPrintable(QStringLiteral("%1 ticks while pasting").arg(seen.size())));
    QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()) && seen.first() < seen.last());
    QCOMPARE(memo->toPlainText(), question + rows + QStringLiteral("ok"));
    QCOMPARE(memo->document()->lastBlock().blockFormat().lineHeight(), memo->lineHeight());
    // "ok" was typed after the paste; two undos take it and then the whole paste.
    memo->undo();
    memo->undo();
    QCOMPARE(memo->toPlainText(), question);
}

void MemoTest::noKeyMakesARowLongerThanTheBound_data()
{
    // Two rows, the first of them full; the caret where the keys start, then the keys.
    QTest::addColumn<int>("secondRow");
    QTest::addColumn<QString>("caret"); // "end of the first", "start of the second", "across"
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<bool>("changes");
    QTestEventList letter;
    letter.addKeyClick(Qt::Key_A, Qt::NoModifier);
    QTestEventList backspace;
    backspace.addKeyClick(Qt::Key_Backspace);
    QTestEventList del;
    del.addKeyClick(Qt::Key_Delete);
    QTestEventList cut;
    cut.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    QTestEventList newRow;
    newRow.addKeyClick(Qt::Key_Return);
    newRow.addKeyClick(Qt::Key_A, Qt::NoModifier);
    QTest::newRow("a letter at the end of a full row")
        << 5 << "end of the first" << letter << false;
    QTest::newRow("Backspace joining a full row with the next")
        << 5 << "start of the second" << backspace << false;
    QTest::newRow("Delete joining a full row with the next")
        << 5 << "end of the first" << del << false;
    QTest::newRow("a cut joining a full row with the next") << 5 << "across" << cut << false;
    QTest::newRow("Return, then a letter on the new row")
        << 5 << "end of the first" << newRow << true;
    QTest::newRow("Backspace joining a full row with an empty one")
        << 0 << "start of the second" << backspace << true;
}

// The editable memo's rows are bounded (a longer row is laid out too slowly at every key); a key
// that would make one longer is refused, and the text stays as it was.
void MemoTest::noKeyMakesARowLongerThanTheBound()
{
    QFETCH(int, secondRow);
    QFETCH(QString, caret);
    QFETCH(QTestEventList, keys);
    QFETCH(bool, changes);
    auto window = openQuestion({2, 2});
    Memo *memo = window->Memo2;
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    const QString full(Memo::maximumRowLength, QLatin1Char('x'));
    memo->textCursor().insertText(QLatin1Char('\n') + full + QLatin1Char('\n')
                                  + QString(secondRow, QLatin1Char('y')));
    const QString before = memo->toPlainText();
    QTextCursor cursor = memo->textCursor();
    const int secondStart = memo->document()->lastBlock().position();
    cursor.setPosition(caret == QLatin1String("across")             ? secondStart - 2
                       : caret == QLatin1String("end of the first") ? secondStart - 1
                                                                    : secondStart);
    if (caret == QLatin1String("across"))
        cursor.setPosition(secondStart, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    keys.simulate(memo);
    QCOMPARE(memo->toPlainText() != before, changes);
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        QVERIFY(block.length() - 1 <= Memo::maximumRowLength);
}

// Rows typed past the bottom scroll the question by whole rows, and the row under the caret is
// always shown whole.
void MemoTest::theEditableQuestionScrollsByWholeRowsAndShowsNoCutRow()
{
    auto window = openQuestion({2, 2});
    Memo *memo = window->Memo2;
    const int row = int(memo->lineHeight());
    QScrollBar *bar = memo->verticalScrollBar();
    const QRgb ground = memo->palette().color(QPalette::Base).rgb();
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    for (int i = 1; i <= 20; ++i) {
        QTest::keyClicks(memo, QStringLiteral("Row %1").arg(i));
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("W"));
        QCoreApplication::processEvents();
        const QString where = QStringLiteral("row %1, scrolled by %2").arg(i).arg(bar->value());
        QVERIFY2(bar->value() % row == 0, qPrintable(where));
        QVERIFY2(memo->cursorRect().bottom() < memo->viewport()->height(), qPrintable(where));
        QVERIFY2(memo->cursorRect().top() >= 0, qPrintable(where));

        // A row the viewport cannot show whole is not drawn at all.
        const QImage drawn =
            memo->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const QRectF &ink : memo->rowInk()) {
            if (ink.bottom() <= drawn.height() || ink.top() >= drawn.height())
                continue;
            for (int y = std::max(0, int(ink.top())); y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x)
                    QVERIFY2(drawn.pixel(x, y) == ground,
                             qPrintable(
                                 where + QStringLiteral(": cut row drawn at %1,%2").arg(x).arg(y)));
            }
        }
    }
    turnWheel(memo->viewport(), 1);
    QVERIFY(bar->value() % row == 0);
    turnWheel(memo->viewport(), -1);
    QVERIFY(bar->value() % row == 0);
}

void MemoTest::rowsNeverOverlapInTheFaceTheMemoGot_data()
{
    aQuestionDoesNotScrollWhereItsTextFits_data();
}

// Whatever face the system gives for the designed one, rows are spaced by that face's own ink.
void MemoTest::rowsNeverOverlapInTheFaceTheMemoGot()
{
    QFETCH(int, form);
    QFETCH(int, k);
    auto window = openQuestion({form, k});
    Memo *memo = memoOf(window.get(), k);
    qInfo() << memo->font().family() << QFontInfo(memo->font()).family() << "rows"
            << memo->lineHeight();
    const QList<QRectF> ink = memo->rowInk();
    for (qsizetype i = 1; i < ink.size(); ++i) {
        QVERIFY2(ink[i - 1].bottom() <= ink[i].top(),
                 qPrintable(QStringLiteral("row %1 ends at %2, row %3 starts at %4")
                                .arg(i)
                                .arg(ink[i - 1].bottom())
                                .arg(i + 1)
                                .arg(ink[i].top())));
    }
}

QTEST_MAIN(MemoTest)
#include "tst_memo.moc"
