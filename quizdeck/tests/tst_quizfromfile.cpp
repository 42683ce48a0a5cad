// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A teacher's quiz from a file on the real windows, headless: opening it, what the board then
// shows, and texts of any length in their boxes.
#include "boxcloser.h"
#include "longestquiz.h"
#include "markup.h"
#include "memo.h"
#include "offscreenscreen.h"
#include "questionwindows.h"
#include "quizfile.h"
#include "quizjobs.h"
#include "startup.h"
#include "unit1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTextBlock>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Gives one line of count words without a row break: six characters each with a space between, the
// last digit running 0 to 9 and round again. words(40) is therefore 40 · 7 − 1 = 279 characters,
// long enough to wrap in a question box. A count of 0 gives an empty string.
QString words(int count)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << QStringLiteral("слово%1").arg(i % 10);
    return all.join(u' ');
}

// Answers each modal box as it comes up, with the button of the given role, and remembers what
// each one said: its caption, its text and, for a list of problems, the list.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || !box->isVisible())
                return;
            QString said = box->windowTitle();
            if (auto *message = qobject_cast<QMessageBox *>(box)) {
                said += QStringLiteral(" / ") + wholeText(message);
                shown << said;
                message->button(message->standardButtons() & answer ? answer : QMessageBox::Ok)
                    ->click();
                return;
            }
            if (auto *list = box->findChild<QPlainTextEdit *>(QStringLiteral("Problems")))
                said += QStringLiteral(" / ") + list->toPlainText();
            if (auto *advice = box->findChild<QLabel *>(QStringLiteral("Advice")))
                said += QStringLiteral(" / ") + advice->text();
            shown << said;
            static_cast<QDialog *>(box)->accept();
        });
        m_timer.start(10);
    }
    QStringList shown;

private:
    QTimer m_timer;
};

// The memo's text without the empty rows its box adds below it.
QString shown(const Memo *memo)
{
    QString text = memo->toPlainText();
    // Row ends that belong to the text itself are cut as well, so an expected text must not end in
    // one.
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// In the order of the topics, which count from 1 here and in titleMemo, while the topics of a
// quiz::Quiz are indexed from 0.
QList<Memo *> titles()
{
    QList<Memo *> all;
    for (int topic = 1; topic <= 9; ++topic)
        all << Form1->titleMemo(topic);
    return all;
}

// Each control of a panel as the board shows it.
struct PanelState {
    QString title;
    bool radio1, radio2, button;
    // Lets QCOMPARE check the title and the three enabled states in one go.
    bool operator==(const PanelState &) const = default;
};

// What a question's text was fitted to, every question window's, in form order.
QStringList questionsFitted()
{
    QStringList all;
    for (QuestionWindow *window : allQuestionWindows()) {
        for (const Memo *memo : {window->Memo1, window->Memo2}) {
            QStringList ink;
            for (const QRectF &row : memo->rowInk())
                ink << QStringLiteral("%1,%2,%3,%4")
                           .arg(row.x())
                           .arg(row.y())
                           .arg(row.width())
                           .arg(row.height());
            // An empty text has no rows to space.
            if (ink.isEmpty()) {
                all << QStringLiteral("%1.%2: %3 px, no rows")
                           .arg(window->objectName(), memo->objectName())
                           .arg(memo->font().pixelSize());
                continue;
            }
            all << QStringLiteral("%1.%2: %3 px, rows %4 apart, %5; %6")
                       .arg(window->objectName(), memo->objectName())
                       .arg(memo->font().pixelSize())
                       .arg(memo->lineHeight())
                       .arg(memo->textFits() ? QStringLiteral("fits") : QStringLiteral("scrolls"),
                            ink.join(u' '));
        }
    }
    return all;
}

// The window whose questions are being prepared: the first not prepared yet; 0 for none.
int windowBeingPrepared()
{
    const QuestionWindowArray windows = allQuestionWindows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (!windows[i]->isPrepared())
            return int(i) + 1;
    }
    return 0;
}

PanelState panel(int topic)
{
    const auto *radios = Form1->titleMemo(topic)->parentWidget();
    const QList<QRadioButton *> pair = radios->findChildren<QRadioButton *>();
    const QPushButton *button = radios->findChild<QPushButton *>();
    return {Form1->titleMemo(topic)->toPlainText(), pair[0]->isEnabled(), pair[1]->isEnabled(),
            button->isEnabled()};
}

} // namespace

class QuizFromFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aFilesQuizTakesTheBoardWithEmptyPanelsAfterItsTopics();
    void everyFaceTheBoardUsesHasTheSignsOfMaths();
    void raisedAndLoweredTextIsRichTextThatReadsAsItsCharacters();
    void aFormulaWrapsWholeBeforeItStarts();
    void aTeachersRowsStayWhereTheyFitAndFlowWhereTheyWouldWrap();
    void whatIsTypedOrPastedBesideAFractionIsSeen();
    void aTextOfAnyLengthFitsItsBoxBySizeThenByScrolling_data();
    void aTextOfAnyLengthFitsItsBoxBySizeThenByScrolling();
    void raisedTextStaysInsideATightBox_data();
    void raisedTextStaysInsideATightBox();
    void aTitleOfMoreRowsThanItsBoxTakesASmallerFont_data();
    void aTitleOfMoreRowsThanItsBoxTakesASmallerFont();
    void aPictureSharesItsQuestionsBoxWholeAndInProportion_data();
    void aPictureSharesItsQuestionsBoxWholeAndInProportion();
    void aFileWithProblemsIsReportedAndChangesNothing_data();
    void aFileWithProblemsIsReportedAndChangesNothing();
    void startingAnotherQuizAsksOnceAQuestionHasBeenShown();
    void theBuiltInQuizComesBackAsItWas();
    void reopeningReadsTheFileAgain();
    void f5TriesTheFileLastTriedAgainWhetherItOpenedOrNot_data();
    void f5TriesTheFileLastTriedAgainWhetherItOpenedOrNot();
    void theOpenDialogStartsAmongTheExamplesFirst();
    void aFilesAnswersWaitInTheirQuestionsWindows();
    void aFileDroppedOnTheChooserOpens();
    void aFileWhoseNameIsNotUtf8OpensWhenDropped();
    void aQuizOfTheLongestTextsOpensWhileTheProgramAnswers();
    void anotherQuizOpenedMeanwhileStopsThePreparationCleanly();
    void theBuiltInQuizPreparedSlowlyKeepsTheChoosersTitle();
    void theChoosersMenuOffersTheQuizzes();
    void theCommandLineChecksAFileWithoutAWindow_data();
    void theCommandLineChecksAFileWithoutAWindow();
    void theCommandLineWritesTheExampleWithoutAWindow();

private:
    QString write(const QString &name, const QString &text);

    std::unique_ptr<QuizWindowOwner> m_windows;
    // Lives as long as the test object and is removed with it, so the files written need no
    // clearing up.
    QTemporaryDir m_folder;
};

void QuizFromFileTest::init()
{
    m_windows = std::make_unique<QuizWindowOwner>();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void QuizFromFileTest::cleanup()
{
    // Runs after a failed test too, so windows it left open don't reach the next one.
    m_windows.reset();
}

// The text is stored as UTF-8 with its row ends as given, and the file is closed on return, so the
// caller can have it read at once.
QString QuizFromFileTest::write(const QString &name, const QString &text)
{
    const QString path = m_folder.filePath(name);
    QFile file(path);
    // QVERIFY can't be used in a function that returns a value, so a failure to write ends the
    // whole run.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void QuizFromFileTest::aFilesQuizTakesTheBoardWithEmptyPanelsAfterItsTopics()
{
    const QString path = write(
        QStringLiteral("дроби.quiz"),
        QStringLiteral("Тема: Дроби\n№1\nСократите дробь 12/18.\n№2\nЧто больше: 3/4 или 5/7?\n"
                       "Тема: Степени\n№1\nВычислите 10 · 10.\n№2\nЧто больше?\n"));
    QVERIFY(Form1->openQuizFile(path));
    QCOMPARE(Form1->quizFile(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(panel(1), (PanelState{QStringLiteral("Дроби"), true, true, true}));
    QCOMPARE(panel(2), (PanelState{QStringLiteral("Степени"), true, true, true}));
    for (int topic = 3; topic <= 9; ++topic)
        QCOMPARE(panel(topic), (PanelState{QString(), false, false, false}));
    QCOMPARE(windowOfTopic(1)->windowTitle(), QStringLiteral("Дроби"));

    // The new quiz plays as the built-in one does.
    Form1->titleMemo(2)->parentWidget()->findChildren<QRadioButton *>()[1]->click();
    Form1->Button3->click();
    QVERIFY(windowOfTopic(2)->isVisible());
    QVERIFY(windowOfTopic(2)->Memo2->isVisible());
    QCOMPARE(shown(windowOfTopic(2)->Memo2), QStringLiteral("Что больше?"));
    QCOMPARE(windowOfTopic(2)->windowTitle(), QStringLiteral("Степени"));

    auto spoken = [](QWidget *w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    QCOMPARE(spoken(Form1->Button3), QStringLiteral("Нажми меня, Степени"));

    QCOMPARE(spoken(Form1->titleMemo(1)), QStringLiteral("Дроби"));
    // The question windows lay their new texts out unseen, in later turns of the loop, as at
    // start-up: opening one then waits for nothing.
    BoxAnswerer yes(QMessageBox::Yes);
    QVERIFY(Form1->openQuizFile(write(QStringLiteral("другая.quiz"),
                                      QStringLiteral("Тема: Другая\n№1\nПервый\n№2\nВторой\n"))));
    QTRY_COMPARE(shown(windowOfTopic(1)->Memo2), QStringLiteral("Второй"));
    QVERIFY(!windowOfTopic(1)->isVisible());
}

// A teacher writes × ÷ − ≤ ≥ ≠ √ π ° ½ as they are: the faces of the titles, questions, numbers
// and labels, the designed ones' stand-ins included, draw them themselves.
void QuizFromFileTest::everyFaceTheBoardUsesHasTheSignsOfMaths()
{
    const QString signs = QStringLiteral("×÷−≤≥≠√π°½«»—№");
    const QList<QWidget *> faces = {Form1->titleMemo(1), windowOfTopic(1)->Memo1,
                                    Form1->RadioButton1, Form1->Label1, Form1->Button2};
    for (QWidget *widget : faces) {
        const QFontMetricsF metrics(widget->font());
        for (const QChar sign : signs)
            QVERIFY2(metrics.inFontUcs4(sign.unicode()),
                     qPrintable(QStringLiteral("%1 has no %2")
                                    .arg(QFontInfo(widget->font()).family())
                                    .arg(sign)));
    }
}

void QuizFromFileTest::raisedAndLoweredTextIsRichTextThatReadsAsItsCharacters()
{
    const QString path =
        write(QStringLiteral("степени.quiz"),
              QStringLiteral(
                  "Тема: x^2 и a_{10}\n№1\nВычислите 2^{10} − 10^3.\n№2\nНайдите a_1 + a_{12}.\n"));
    QVERIFY(Form1->openQuizFile(path));
    Memo *title = Form1->titleMemo(1);
    // A power is read as one: «x в степени 2», not «x2».
    QCOMPARE(title->toPlainText(), QStringLiteral("x в степени 2 и a10"));
    Memo *question = windowOfTopic(1)->Memo1;
    question->ensureLoaded();
    QCOMPARE(shown(question), QStringLiteral("Вычислите 2 в степени 10 − 10 в степени 3."));
    // Which characters stand raised or lowered, in the order of the text.
    QString shifts;
    for (QTextBlock block = question->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const auto alignment = fragment.charFormat().verticalAlignment();
            const QChar mark = alignment == QTextCharFormat::AlignSuperScript ? u'^'
                               : alignment == QTextCharFormat::AlignSubScript ? u'_'
                                                                              : u'.';
            shifts += QString(fragment.length(), mark);
        }
    }
    const QString power = QString(QStringLiteral(" в степени ").size(), u'.');
    QCOMPARE(shifts, QStringLiteral("...........") + power + QStringLiteral("^^.....") + power
                         + QStringLiteral("^."));
    Memo *lowered = windowOfTopic(1)->Memo2;
    lowered->ensureLoaded();
    QCOMPARE(shown(lowered), QStringLiteral("Найдите a1 + a12."));
    QVERIFY(lowered->document()->toHtml().contains(QStringLiteral("vertical-align:sub")));
}

// The document row (line of its layout) each occurrence of part stands on, first and last
// character; the document holds no-break spaces where the file has spaces around signs.
QList<std::pair<int, int>> rowsOf(const Memo *memo, const QString &part)
{
    QList<std::pair<int, int>> rows;
    int before = 0; // rows of the blocks above
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        QString text = block.text();
        text.replace(QChar(0xa0), u' ').remove(QChar(0x2060));
        // Positions in the text without word joiners, mapped back to the block's.
        QList<int> positions;
        for (int i = 0; i < block.text().size(); ++i) {
            if (block.text()[i] != QChar(0x2060))
                positions << i;
        }
        const QTextLayout *layout = block.layout();
        auto row = [&](int at) {
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                if (at >= line.textStart() && at < line.textStart() + line.textLength())
                    return before + i;
            }
            return -1;
        };
        for (qsizetype from = text.indexOf(part); from >= 0; from = text.indexOf(part, from + 1))
            rows.append({row(positions[from]), row(positions[from + part.size() - 1])});
        before += layout->lineCount();
    }
    return rows;
}

// A sign between spaces stays with its terms, a fraction or a root is one word: a formula that
// would not fit on the row's rest starts on the next, wherever the row ends.
void QuizFromFileTest::aFormulaWrapsWholeBeforeItStarts()
{
    const QString formulas[] = {QStringLiteral("x² − 5x + 6 = 0"), QStringLiteral("∠ABC = 40°"),
                                QStringLiteral("12/18"), QStringLiteral("корень из (x+1)"),
                                QStringLiteral("a ∥ b")};
    // Each formula after runs of words of every length, so that some row ends inside it.
    QStringList rows;
    for (int i = 0; i < 12; ++i) {
        const QString lead = QStringLiteral("Решите ") + QStringLiteral("ж").repeated(i);
        rows << lead + QStringLiteral(" x² − 5x + 6 = 0, ∠ABC = 40°, {12/18} и √{x+1}, a ∥ b.");
    }
    rows << QStringLiteral("0,12 - 0,69 и (a) - b, но слово - слово");
    QVERIFY(Form1->openQuizFile(
        write(QStringLiteral("формулы.quiz"),
              QStringLiteral("Тема: Формулы\n№1\n%1\n№2\nb\n").arg(rows.join(u'\n')))));
    Memo *memo = windowOfTopic(1)->Memo1;
    memo->ensureLoaded();
    int wrapped = 0;
    for (const QString &formula : formulas) {
        const QList<std::pair<int, int>> found = rowsOf(memo, formula);
        QCOMPARE(found.size(), 12);
        for (const auto &[first, last] : found) {
            QVERIFY2(
                first >= 0 && first == last,
                qPrintable(
                    QStringLiteral("«%1» from row %2 to %3").arg(formula).arg(first).arg(last)));
            wrapped += first;
        }
    }
    QVERIFY2(wrapped > 0, "nothing wrapped: the test shows nothing");
    // The text as a screen reader has it: words, the signs with their spaces.
    QVERIFY(memo->toPlainText().contains(
        QStringLiteral("x² − 5x + 6 = 0, ∠ABC = 40°, 12/\u206018 и корень из (\u2060x+\u20601)")));
    // A hyphen between terms is set as a minus; between words it stays the teacher's dash.
    QVERIFY(
        memo->toPlainText().contains(QStringLiteral("0,12 − 0,69 и (a) − b, но слово - слово")));
}

// Rows that fit stay as the teacher typed them; where any would wrap, each paragraph flows,
// items of a list kept on rows of their own. A title keeps its rows: they are how it stands on
// the board.
void QuizFromFileTest::aTeachersRowsStayWhereTheyFitAndFlowWhereTheyWouldWrap()
{
    const QString fits = QStringLiteral("Сократите\n{12/18}\n\nи {3/4}");
    const QString wraps = QStringLiteral(
        "Из двух сёл, расстояние между которыми 36 км,\nодновременно навстречу\n"
        "друг другу вышли два пешехода.\n\nСкорость одного 4 км/ч.\n· первый\n1) второй");
    QVERIFY(Form1->openQuizFile(
        write(QStringLiteral("строки.quiz"),
              QStringLiteral("Тема: Задача\nв две строки\n№1\n%1\n№2\n%2\n").arg(fits, wraps))));
    auto blocks = [](const Memo *memo) {
        QStringList out;
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
            out << block.text().replace(QChar(0xa0), u' ').remove(QChar(0x2060));
        while (!out.isEmpty() && out.back().isEmpty())
            out.removeLast();
        return out;
    };
    Memo *asWritten = windowOfTopic(1)->Memo1;
    asWritten->ensureLoaded();
    QCOMPARE(blocks(asWritten), (QStringList{QStringLiteral("Сократите"), QStringLiteral("12/18"),
                                             QString(), QStringLiteral("и 3/4")}));
    Memo *flowing = windowOfTopic(1)->Memo2;
    flowing->ensureLoaded();
    QCOMPARE(
        blocks(flowing),
        (QStringList{QStringLiteral("Из двух сёл, расстояние между которыми 36 км, одновременно "
                                    "навстречу друг другу вышли два пешехода."),
                     QString(), QStringLiteral("Скорость одного 4 км/ч."),
                     QStringLiteral("· первый"), QStringLiteral("1) второй")}));
    QCOMPARE(blocks(Form1->titleMemo(1)),
             (QStringList{QStringLiteral("Задача"), QStringLiteral("в две строки")}));
}

// A fraction's plain text stands unseen under its drawing; what a pupil types or pastes right
// after it is text of the row, in the row's format.
void QuizFromFileTest::whatIsTypedOrPastedBesideAFractionIsSeen()
{
    QVERIFY(Form1->openQuizFile(write(QStringLiteral("решение.quiz"),
                                      QStringLiteral("Тема: Дроби\n№1\na\n№2\nРешение: {1/2}\n"))));
    Memo *memo = windowOfTopic(1)->Memo2;
    QVERIFY(!memo->isReadOnly());
    windowOfTopic(1)->showQuestion(2);
    memo->ensureLoaded();
    memo->setFocus();
    QTextCursor end = memo->textCursor();
    end.setPosition(memo->document()->firstBlock().length() - 1);
    memo->setTextCursor(end);
    QTest::keyClicks(memo, QStringLiteral("5"));
    QApplication::clipboard()->setText(QStringLiteral("7"));
    memo->paste();
    QCOMPARE(memo->document()->firstBlock().text().remove(QChar(0x2060)),
             QStringLiteral("Решение: 1/257"));
    const QTextBlock block = memo->document()->firstBlock();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.text().contains(u'5') || fragment.text().contains(u'7')) {
            QVERIFY2(!fragment.charFormat().hasProperty(QTextFormat::FontPixelSize),
                     qPrintable(fragment.text()));
            QVERIFY(fragment.charFormat().foreground().color().alpha() != 0);
        }
    }
}

void QuizFromFileTest::aTextOfAnyLengthFitsItsBoxBySizeThenByScrolling_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("smaller"); // in a font smaller than designed
    QTest::addColumn<bool>("scrolling");
    // Form3 is designed for 35 px, Form8 for 35 px in a box two rows high.
    QTest::newRow("a short question")
        << 2 << QStringLiteral("Сократите дробь 12/18.") << false << false;
    QTest::newRow("one line wider than the box") << 2 << words(40) << false << false;
    QTest::newRow("more rows than the box holds") << 2 << words(160) << true << false;
    QTest::newRow("far more than the smallest font holds") << 2 << words(3000) << true << true;
    QTest::newRow("a word longer than the box")
        << 8 << QStringLiteral("Удлинённоеслово").repeated(4) << true << false;
    QTest::newRow("many short rows")
        << 8 << QStringLiteral("a\n").repeated(40) + QStringLiteral("b") << true << true;
}

void QuizFromFileTest::aTextOfAnyLengthFitsItsBoxBySizeThenByScrolling()
{
    QFETCH(int, topic);
    QFETCH(QString, text);
    QFETCH(bool, smaller);
    QFETCH(bool, scrolling);
    quiz::Quiz quiz = quiz::builtInQuiz();
    quiz.topics[topic - 1].questions[0] = text.split(u'\n');
    Form1->showQuiz(quiz);
    QuestionWindow *window = windowOfTopic(topic);
    window->showWindow();
    window->showQuestion(1);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    Memo *memo = window->Memo1;
    const int designed = quiz::topicContent(topic).window.questions[0].fontHeight;
    QCOMPARE(memo->font().pixelSize() < designed, smaller);
    QVERIFY(memo->font().pixelSize() >= std::max(14, (designed + 1) / 2));
    QCOMPARE(memo->textFits(), !scrolling);
    QCOMPARE(memo->verticalScrollBar()->isVisible(), scrolling);
    QCOMPARE(shown(memo), text);

    // No row is ever cut: every row in view is whole, at the top and after each scroll; one that
    // would stand only in part at the bottom is not drawn.
    const int height = memo->viewport()->height();
    const QRgb ground = memo->palette().color(QPalette::Base).rgb();
    for (int step = 0; step < 3; ++step) {
        const QImage drawn =
            memo->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = drawn.devicePixelRatio();
        for (const QRectF &row : memo->rowInk()) {
            if (row.bottom() <= 0 || row.top() >= height)
                continue;
            QVERIFY(row.top() >= 0);
            QVERIFY(row.right() <= memo->viewport()->width());
            if (row.bottom() <= height)
                continue;
            for (int y = int(std::ceil(row.top() * ratio)); y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x)
                    QVERIFY2(drawn.pixel(x, y) == ground,
                             qPrintable(QStringLiteral("a cut row drawn at %1,%2").arg(x).arg(y)));
            }
        }
        if (!scrolling)
            break;
        memo->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(memo->verticalScrollBar()->value() % int(memo->lineHeight()), 0);
    }
    // Scrolled row by row as the wheel does, what is on the screen is what the memo paints
    // afresh: no blank band of a row left out is carried up with the pixels. (The offscreen
    // platform gives back a window's pixels at a ratio of 1 only.)
    if (scrolling && window->devicePixelRatio() == 1) {
        QApplication::setCursorFlashTime(0);
        memo->verticalScrollBar()->setValue(0);
        for (int step = 0; step < 4; ++step) {
            memo->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QCoreApplication::processEvents();
            const QRect area(memo->viewport()->mapTo(window, QPoint()), memo->viewport()->size());
            const qreal ratio = window->devicePixelRatioF();
            const QRect device(area.topLeft() * ratio, area.size() * ratio);
            const QImage screen = window->screen()
                                      ->grabWindow(window->winId())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32)
                                      .copy(device);
            const QImage fresh = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(screen.size(), fresh.size());
            int differing = 0;
            for (int y = 0; y < screen.height(); ++y)
                for (int x = 0; x < screen.width(); ++x)
                    differing += screen.pixel(x, y) != fresh.pixel(x, y);
            QVERIFY2(differing == 0,
                     qPrintable(QStringLiteral("%1 pixels on the screen differ after step %2")
                                    .arg(differing)
                                    .arg(step)));
        }
    }
    if (scrolling) {
        // Down to the last row, which is then whole too.
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
        const QList<QRectF> rows = memo->rowInk();
        QVERIFY(!rows.isEmpty());
        QVERIFY(rows.last().bottom() <= height);
    }
}

void QuizFromFileTest::raisedTextStaysInsideATightBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("smaller");
    // Form8's box holds two rows of its 35 px font, with little room above and below them.
    QTest::newRow("on the row") << QStringLiteral("Вычислите 2 и 3.") << false;
    QTest::newRow("raised") << QStringLiteral("Вычислите 2^{10} и x^{n+1}.") << true;
    QTest::newRow("lowered") << QStringLiteral("Найдите a_{n+1} и b_1.") << false;
    QTest::newRow("raised twice in a row")
        << QStringLiteral("Вычислите 2^{10} · 10^3 · x^{2n}.") << true;
}

// The raised and lowered glyphs are measured as they are set: a row that keeps its font and
// spacing holds them whole, and one whose glyphs would reach past the box gets a smaller font.
void QuizFromFileTest::raisedTextStaysInsideATightBox()
{
    QFETCH(QString, text);
    QFETCH(bool, smaller);
    quiz::Quiz quiz = quiz::builtInQuiz();
    quiz.topics[7].questions[0] = QStringList{text};
    Form1->showQuiz(quiz);
    QuestionWindow *window = windowOfTopic(8);
    window->showWindow();
    window->showQuestion(1);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    Memo *memo = window->Memo1;
    QVERIFY(memo->textFits());
    QCOMPARE(memo->font().pixelSize() < quiz::topicContent(8).window.questions[0].fontHeight,
             smaller);
    // By the pixels: no ink on the top or bottom row of the box's text area.
    memo->clearFocus();
    QCoreApplication::processEvents();
    const QImage drawn = memo->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ground = memo->palette().color(QPalette::Base).rgb();
    for (int y : {0, drawn.height() - 1}) {
        for (int x = 0; x < drawn.width(); ++x)
            QVERIFY2(drawn.pixel(x, y) == ground,
                     qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    }
}

void QuizFromFileTest::aTitleOfMoreRowsThanItsBoxTakesASmallerFont_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QStringList>("title");
    // Panel 2's title box holds one row, panel 1's two.
    QTest::newRow("two rows in a one-row box")
        << 2 << QStringList{QStringLiteral("Степень"), QStringLiteral("степени")};
    QTest::newRow("two long rows")
        << 2 << QStringList{QStringLiteral("Умножение"), QStringLiteral("степеней")};
    QTest::newRow("one row too wide") << 3 << QStringList{QStringLiteral("Степени вокруг нас")};
    QTest::newRow("four rows in a two-row box")
        << 1
        << QStringList{QStringLiteral("Что"), QStringLiteral("такое"), QStringLiteral("степень"),
                       QStringLiteral("числа")};
}

void QuizFromFileTest::aTitleOfMoreRowsThanItsBoxTakesASmallerFont()
{
    QFETCH(int, topic);
    QFETCH(QStringList, title);
    quiz::Quiz quiz = quiz::builtInQuiz();
    quiz.topics[topic - 1].title = title;
    Form1->showQuiz(quiz);
    QCoreApplication::processEvents();
    Memo *memo = Form1->titleMemo(topic);
    QVERIFY(memo->textFits());
    QVERIFY(memo->font().pixelSize() < quiz::topicContent(topic).title.fontHeight);
    const QList<QRectF> rows = memo->rowInk();
    QCOMPARE(rows.size(), title.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QVERIFY2(rows[i].top() >= 0 && rows[i].bottom() <= memo->viewport()->height(),
                 qPrintable(QStringLiteral("row %1 at %2..%3")
                                .arg(i)
                                .arg(rows[i].top())
                                .arg(rows[i].bottom())));
        if (i > 0)
            QVERIFY(rows[i - 1].bottom() <= rows[i].top());
    }
}

void QuizFromFileTest::aPictureSharesItsQuestionsBoxWholeAndInProportion_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QString>("text"); // empty: the question is the picture alone
    QTest::addColumn<bool>("beside");  // where the text is left the larger, or the picture
    QTest::newRow("a wide drawing below a short text")
        << QSize(900, 200) << QStringLiteral("Найдите площадь.") << false;
    QTest::newRow("a tall drawing beside a long text")
        << QSize(300, 600)
        << QStringLiteral(
               "Площадь круга S = πr².\nВо сколько раз увеличится\nплощадь, если радиус\nувеличить в 3 раза?")
        << true;
    QTest::newRow("a small drawing, enlarged at most twice")
        << QSize(40, 30) << QStringLiteral("Чему равен угол x?") << true;
    QTest::newRow("a picture alone") << QSize(500, 400) << QString() << false;
}

// The picture drawn whole (its frame of another colour on every side), in proportion, inside the
// question's box and apart from the text; the text whole beside or below it.
void QuizFromFileTest::aPictureSharesItsQuestionsBoxWholeAndInProportion()
{
    QFETCH(QSize, pixels);
    QFETCH(QString, text);
    QFETCH(bool, beside);
    QImage drawing(pixels, QImage::Format_RGB32);
    drawing.fill(QColor(0, 0, 255));
    const int edge = std::max(2, pixels.width() / 50);
    for (int y = edge; y < pixels.height() - edge; ++y) {
        for (int x = edge; x < pixels.width() - edge; ++x)
            drawing.setPixel(x, y, qRgb(255, 0, 0));
    }
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("рисунки")));
    QVERIFY(drawing.save(m_folder.filePath(QStringLiteral("рисунки/чертёж.png"))));
    const int topic = 9;
    QVERIFY(Form1->openQuizFile(
        write(QStringLiteral("рисунок.quiz"),
              QStringLiteral("Тема: Г\n№1\nВопрос\n№2\n%1\nРисунок: рисунки/чертёж.png\n")
                  .arg(text)
                  .repeated(topic))));
    QuestionWindow *window = windowOfTopic(topic);
    window->showWindow();
    window->showQuestion(2);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QWidget *panel = window->pictureBox(2);
    QVERIFY(panel && panel->isVisible());
    QVERIFY(!window->pictureBox(1));
    Memo *memo = window->Memo2;
    const quiz::Box &designed = quiz::topicContent(topic).window.questions[1].box;
    const QRect box(designed.left, designed.top, designed.width, designed.height);
    QVERIFY2(box.contains(panel->geometry()), qPrintable(QStringLiteral("%1 %2")
                                                             .arg(panel->geometry().width())
                                                             .arg(panel->geometry().height())));
    QVERIFY(box.contains(memo->geometry()));

    const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = drawn.devicePixelRatio();
    if (qEnvironmentVariableIsSet("QUIZ_PICTURE_SHOTS"))
        drawn.save(QStringLiteral("%1/picture-%2-%3.png")
                       .arg(qEnvironmentVariable("QUIZ_PICTURE_SHOTS"),
                            QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'))
                       .arg(ratio));
    // The red field and the blue frame round it, in the window's logical pixels.
    QRect red, blue;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb c = drawn.pixel(x, y);
            const QRect at(QPoint(int(x / ratio), int(y / ratio)), QSize(1, 1));
            if (qRed(c) > 230 && qGreen(c) < 30 && qBlue(c) < 30)
                red |= at;
            else if (qBlue(c) > 230 && qRed(c) < 30 && qGreen(c) < 30)
                blue |= at;
        }
    }
    QVERIFY(!red.isEmpty());
    QVERIFY2(panel->geometry().contains(blue), "the picture is drawn inside its panel");
    QVERIFY2(blue.contains(red.adjusted(-1, -1, 1, 1)),
             "the frame is on every side: the picture is whole");
    const qreal drawnAspect = qreal(blue.width()) / blue.height();
    const qreal ownAspect = qreal(pixels.width()) / pixels.height();
    QVERIFY2(std::abs(drawnAspect - ownAspect) / ownAspect < 0.03,
             qPrintable(QString::number(drawnAspect)));
    QVERIFY(blue.width() * ratio <= 2 * pixels.width() + 2);

    if (text.isEmpty()) {
        // Alone, it takes the box: as large as the box or twice its pixels allow.
        QVERIFY(blue.width() >= box.width() * 0.8 || blue.height() >= box.height() * 0.8);
        return;
    }
    QVERIFY(!memo->geometry().intersects(panel->geometry()));
    QCOMPARE(memo->geometry().right() < panel->geometry().left(), beside);
    QCOMPARE(memo->geometry().bottom() < panel->geometry().top(), !beside);
    QVERIFY(memo->textFits());
    for (const QRectF &ink : memo->rowInk())
        QVERIFY(QRectF(memo->viewport()->rect()).contains(ink));
    QCOMPARE(shown(memo), quiz::plainText(text));
}

void QuizFromFileTest::aFileWithProblemsIsReportedAndChangesNothing_data()
{
    QTest::addColumn<QString>("content"); // empty: no such file
    QTest::newRow("no such file") << QString();
    QTest::newRow("three mistakes")
        << QStringLiteral("Привет\nТема: Степени\n№1\n\n№2\nb\nТема: Корни\n№1\nc\n");
    QTest::newRow("ten topics") << QStringLiteral("Тема: Т\n№1\na\n№2\nb\n").repeated(10);
    QTest::newRow("a picture missing, one out of the folder")
        << QStringLiteral("Тема: Т\n№1\na\nРисунок: нет.png\n№2\nРисунок: ../good.quiz\nb\n");
    QTest::newRow("a damaged picture")
        << QStringLiteral("Тема: Т\n№1\na\nРисунок: good.quiz\n№2\nb\n");
}

// Every problem the reader finds is in the box, and the same list on standard error; the board
// keeps its quiz, its picks and the file it was read from.
void QuizFromFileTest::aFileWithProblemsIsReportedAndChangesNothing()
{
    QFETCH(QString, content);
    const QString good =
        write(QStringLiteral("good.quiz"), QStringLiteral("Тема: Дроби\n№1\na\n№2\nb\n"));
    QVERIFY(Form1->openQuizFile(good));
    Form1->RadioButton2->click();
    const PanelState before = panel(1);
    const QString path = content.isEmpty() ? m_folder.filePath(QStringLiteral("нет такого.quiz"))
                                           : write(QStringLiteral("сломанный.quiz"), content);
    quiz::QuizImages images;
    const QStringList problems = readQuizWithPictures(path, &images).errors;
    QVERIFY(!problems.isEmpty());

    QTemporaryFile errors;
    QVERIFY(errors.open());
    std::fflush(stderr);
    const int standardError = dup(2);
    dup2(errors.handle(), 2);
    BoxAnswerer answerer;
    const bool opened = Form1->openQuizFile(path);
    std::fflush(stderr);
    dup2(standardError, 2);
    close(standardError);
    QVERIFY(!opened);

    QCOMPARE(
        answerer.shown,
        QStringList{
            QStringLiteral("Ошибка в файле викторины / ") + problems.join(u'\n')
            + QStringLiteral(
                " / Исправьте файл, сохраните его и нажмите F5 — программа прочитает его снова.")});
    errors.seek(0);
    const QString said =
        QString::fromUtf8(errors.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QVERIFY2(said.endsWith(problems.join(u'\n') + u'\n'), qPrintable(said));
    QVERIFY2(said.startsWith(QStringLiteral("quizdeck: ") + QDir::toNativeSeparators(path)),
             qPrintable(said));
    QCOMPARE(panel(1), before);
    QVERIFY(Form1->RadioButton2->isChecked());
    QCOMPARE(Form1->quizFile(), QFileInfo(good).absoluteFilePath());
    QVERIFY(!panel(2).radio1);
}

void QuizFromFileTest::startingAnotherQuizAsksOnceAQuestionHasBeenShown()
{
    const QString path =
        write(QStringLiteral("a.quiz"), QStringLiteral("Тема: Другая\n№1\na\n№2\nb\n"));
    Form1->RadioButton1->click();
    Form1->Button2->click();
    QVERIFY(windowOfTopic(1)->isVisible());
    {
        BoxAnswerer no(QMessageBox::No);
        QVERIFY(!Form1->openQuizFile(path));
        QCOMPARE(no.shown,
                 QStringList{QStringLiteral(
                     "Викторина / Начать другую викторину? Открытые вопросы закроются.")});
        QVERIFY(windowOfTopic(1)->isVisible());
        QVERIFY(!Form1->RadioButton1->isEnabled());
    }
    {
        BoxAnswerer yes(QMessageBox::Yes);
        QVERIFY(Form1->openQuizFile(path));
        QCOMPARE(yes.shown.size(), 1);
        QVERIFY(!windowOfTopic(1)->isVisible());
        QVERIFY(Form1->RadioButton1->isEnabled());
        QVERIFY(!Form1->RadioButton1->isChecked());
        QCOMPARE(panel(1).title, QStringLiteral("Другая"));
    }
    // A fresh board asks nothing.
    {
        BoxAnswerer none;
        QVERIFY(Form1->openQuizFile(path));
        QVERIFY(none.shown.isEmpty());
    }
    // Questions shown and their windows closed since: nothing is left open to close.
    Form1->RadioButton1->click();
    Form1->Button2->click();
    QVERIFY(windowOfTopic(1)->isVisible());
    windowOfTopic(1)->close();
    BoxAnswerer asked(QMessageBox::No);
    QVERIFY(!Form1->openQuizFile(path));
    QCOMPARE(asked.shown, QStringList{QStringLiteral("Викторина / Начать другую викторину?")});
}

void QuizFromFileTest::theBuiltInQuizComesBackAsItWas()
{
    struct Look {
        QString text;
        int size;
        qreal lineHeight;
        bool operator==(const Look &) const = default;
    };
    auto looks = [] {
        QList<Look> all;
        QList<Memo *> memos = titles();
        for (int topic = 1; topic <= 9; ++topic)
            memos << windowOfTopic(topic)->Memo1 << windowOfTopic(topic)->Memo2;
        for (Memo *memo : memos) {
            memo->ensureLoaded();
            all << Look{memo->toPlainText(), memo->font().pixelSize(), memo->lineHeight()};
        }
        QStringList captions;
        for (int topic = 1; topic <= 9; ++topic)
            all << Look{windowOfTopic(topic)->windowTitle(), 0, 0};
        return all;
    };
    const QList<Look> builtIn = looks();
    QVERIFY(Form1->openQuizFile(write(
        QStringLiteral("b.quiz"), QStringLiteral("Тема: Одна\n№1\n%1\n№2\nb\n").arg(words(500)))));
    QVERIFY(looks() != builtIn);
    Form1->builtInQuizAction->trigger();
    QCOMPARE(looks(), builtIn);
    QVERIFY(Form1->quizFile().isEmpty());
    QVERIFY(!Form1->reopenQuizAction->isEnabled());
    for (int topic = 1; topic <= 9; ++topic)
        QVERIFY(panel(topic).button);
}

void QuizFromFileTest::reopeningReadsTheFileAgain()
{
    const QString path =
        write(QStringLiteral("c.quiz"), QStringLiteral("Тема: Первая\n№1\na\n№2\nb\n"));
    QVERIFY(!Form1->reopenQuizAction->isEnabled());
    QVERIFY(Form1->openQuizFile(path));
    QVERIFY(Form1->reopenQuizAction->isEnabled());
    write(QStringLiteral("c.quiz"),
          QStringLiteral("Тема: Исправленная\n№1\na\n№2\nb\nТема: Вторая\n№1\nc\n№2\nd\n"));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_F5);
    QCOMPARE(panel(1).title, QStringLiteral("Исправленная"));
    QCOMPARE(panel(2).title, QStringLiteral("Вторая"));
}

void QuizFromFileTest::f5TriesTheFileLastTriedAgainWhetherItOpenedOrNot_data()
{
    QTest::addColumn<bool>("atStart"); // the broken file given on the command line
    QTest::newRow("given at start") << true;
    QTest::newRow("opened over another quiz") << false;
}

// A file that did not open is the one F5 reads once it is mended, not the board's own; over a
// quiz in play it asks first, as any other quiz does.
void QuizFromFileTest::f5TriesTheFileLastTriedAgainWhetherItOpenedOrNot()
{
    QFETCH(bool, atStart);
    const QString broken = QStringLiteral("Тема: Исправляемая\n№1\na\n");
    const QString path = write(QStringLiteral("сломанный.quiz"), broken);
    if (atStart) {
        m_windows.reset();
        m_windows = std::make_unique<QuizWindowOwner>();
        BoxAnswerer ok;
        Form1->startWithQuizFile(path);
        Form1->show();
        QTRY_COMPARE(ok.shown.size(), 1);
    } else {
        QVERIFY(Form1->openQuizFile(
            write(QStringLiteral("a.quiz"), QStringLiteral("Тема: Первая\n№1\na\n№2\nb\n"))));
        Form1->RadioButton1->click();
        Form1->Button2->click();
        BoxAnswerer ok;
        QVERIFY(!Form1->openQuizFile(path));
        QCOMPARE(ok.shown.size(), 1);
    }
    QCOMPARE(Form1->triedFile(), QFileInfo(path).absoluteFilePath());
    QVERIFY(Form1->reopenQuizAction->isEnabled());
    QCOMPARE(Form1->openFolder(), QFileInfo(path).absolutePath());

    write(QStringLiteral("сломанный.quiz"), broken + QStringLiteral("№2\nb\n"));
    BoxAnswerer yes(QMessageBox::Yes);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_F5);
    QTRY_COMPARE(panel(1).title, QStringLiteral("Исправляемая"));
    QCOMPARE(Form1->quizFile(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(yes.shown,
             atStart ? QStringList()
                     : QStringList{QStringLiteral(
                         "Викторина / Начать другую викторину? Открытые вопросы закроются.")});
}

// A file's answers reach the question windows, kept from the class; the built-in quiz, shown
// again, takes none with it.
// Before any file is tried the open dialog starts among the installed examples, as the Linux
// install lays them out beside the program; without them, where the dialog starts by itself.
void QuizFromFileTest::theOpenDialogStartsAmongTheExamplesFirst()
{
    QVERIFY(Form1->openFolder().isEmpty());
    const QString examples = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                             + QStringLiteral("/../share/quizdeck/examples"));
    QVERIFY(!QFileInfo::exists(examples));
    QVERIFY(QDir().mkpath(examples));
    const QString found = Form1->openFolder();
    QDir(QDir::cleanPath(examples + QStringLiteral("/../.."))).removeRecursively();
    QCOMPARE(found, examples);
}

void QuizFromFileTest::aFilesAnswersWaitInTheirQuestionsWindows()
{
    QVERIFY(Form1->openQuizFile(
        write(QStringLiteral("ответы.quiz"),
              QStringLiteral("Тема: Кощей\n№1\nСколько лет он прожил без паспорта?\nОтвет: 916\n"
                             "№2\nСколько лягушек?\n"))));
    QuestionWindow *window = windowOfTopic(1);
    QVERIFY(window->Memo1->hasAnswer());
    QVERIFY(!window->Memo2->hasAnswer());
    Form1->RadioButton1->click();
    Form1->Button2->click();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(shown(window->Memo1), QStringLiteral("Сколько лет он прожил без паспорта?"));
    QTest::keyClick(window->Memo1, Qt::Key_PageDown);
    QCOMPARE(shown(window->Memo1), QStringLiteral("Сколько лет он прожил без паспорта?\n916"));
    BoxAnswerer yes(QMessageBox::Yes);
    Form1->builtInQuizAction->trigger();
    for (int topic = 1; topic <= 9; ++topic) {
        QVERIFY(!windowOfTopic(topic)->Memo1->hasAnswer());
        QVERIFY(!windowOfTopic(topic)->Memo2->hasAnswer());
    }
}

void QuizFromFileTest::aFileDroppedOnTheChooserOpens()
{
    const QString path =
        write(QStringLiteral("d.quiz"), QStringLiteral("Тема: Брошенная\n№1\na\n№2\nb\n"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // Over a title, which takes no drop itself: the chooser does.
    Memo *over = Form1->titleMemo(5);
    const QPoint at = over->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(over->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(Form1->mapFromGlobal(over->viewport()->mapToGlobal(at))),
                    Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Form1, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(panel(1).title, QStringLiteral("Брошенная"));

    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(Form1, &refused);
    QVERIFY(!refused.isAccepted());
}

// A file manager names such a file in the drop by its bytes, percent-encoded; Qt decodes each
// bad byte as a U+FFFD.
void QuizFromFileTest::aFileWhoseNameIsNotUtf8OpensWhenDropped()
{
#ifdef Q_OS_WIN
    QSKIP("Windows names files in UTF-16");
#else
    const QByteArray native = QFile::encodeName(m_folder.path()) + "/bad\xff\xfe.quiz";
    FILE *out = std::fopen(native.constData(), "wb");
    QVERIFY(out);
    const QByteArray text = QStringLiteral("Тема: Не UTF-8\n№1\na\n№2\nb\n").toUtf8();
    QCOMPARE(std::fwrite(text.constData(), 1, size_t(text.size()), out), size_t(text.size()));
    std::fclose(out);
    QMimeData data;
    data.setUrls({QUrl::fromEncoded("file://" + native.toPercentEncoding("/"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Form1, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Form1, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(panel(1).title, QStringLiteral("Не UTF-8"));
#endif
}

// Nine topics whose every question is as long as the reader takes, far more than any box holds:
// the board takes the quiz, and its windows' questions are prepared a part of one a turn, the
// program handling what comes between (here a timer's ticks) all the while; where that takes
// longer than half a second the chooser shows the program busy and how far it is, by its pointer,
// its title and to a screen reader, and not once it is done. The texts are fitted as when each is
// laid out at once.
void QuizFromFileTest::aQuizOfTheLongestTextsOpensWhileTheProgramAnswers()
{
    const QString path = write(QStringLiteral("longest.quiz"), quizOfTheLongestTexts());
    // Each window prepared at once, before the program's own preparation comes to it.
    QVERIFY(Form1->openQuizFile(path));
    for (QuestionWindow *window : allQuestionWindows())
        window->prepare();
    const QStringList atOnce = questionsFitted();
    QVERIFY(QTest::qWaitFor([] { return !preparingQuestionWindows(); }, 120000));

    // The board on the screen prepares a new quiz's windows once it has painted it.
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QString title = Form1->windowTitle();
    int ticks = 0;
    bool busy = false;
    QStringList progress;
    std::array<int, 9> ticksAtWindow{};
    QTimer tick;
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, this, [&] {
        if (!preparingQuestionWindows())
            return;
        ++ticks;
        busy = busy || Form1->cursor().shape() == Qt::BusyCursor;
        if (Form1->windowTitle() != title && !progress.contains(Form1->windowTitle()))
            progress << Form1->windowTitle();
        if (const int window = windowBeingPrepared())
            ++ticksAtWindow[std::size_t(window - 1)];
    });
    QElapsedTimer clock;
    clock.start();
    tick.start();
    QVERIFY(Form1->openQuizFile(path));
    QCOMPARE(panel(9).title, QStringLiteral("Длинная 9"));
    // From the next turn on, once the board has painted the quiz.
    QVERIFY(QTest::qWaitFor([] { return preparingQuestionWindows(); }, 5000));
    QVERIFY(QTest::qWaitFor([] { return !preparingQuestionWindows(); }, 120000));
    const qint64 took = clock.elapsed();
    tick.stop();
    // Not a window's question whole in one turn: each is many layouts of a long text.
    for (std::size_t i = 0; i < ticksAtWindow.size(); ++i) {
        QVERIFY2(
            ticksAtWindow[i] >= 4,
            qPrintable(
                QStringLiteral("window %1 prepared in %2 turns").arg(i + 1).arg(ticksAtWindow[i])));
    }
    QVERIFY2(ticks >= 18, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));
    QCOMPARE(questionsFitted(), atOnce);
    if (took > 800) {
        QVERIFY2(busy, qPrintable(QStringLiteral("%1 ms without a busy pointer").arg(took)));
        QVERIFY2(!progress.isEmpty(),
                 qPrintable(QStringLiteral("%1 ms without a word of progress").arg(took)));
        for (const QString &said : progress) {
            QVERIFY2(QRegularExpression(QStringLiteral("^Открывается викторина… [1-9] из 9$"))
                         .match(said)
                         .hasMatch(),
                     qPrintable(said));
        }
        const auto *announcer = Form1->findChild<QWidget *>(QStringLiteral("Announcer"));
        QVERIFY(announcer);
        QCOMPARE(announcer->accessibleName(), QStringLiteral("Викторина открыта"));
    }
    QVERIFY(Form1->cursor().shape() != Qt::BusyCursor);
    QCOMPARE(Form1->windowTitle(), title);
}

// A quiz opened while another's windows are still being prepared: the first's preparation stops
// where it is, its progress goes, and the second's windows show their own texts, fitted as ever.
// A window opened in the middle shows its question fitted whole.
void QuizFromFileTest::anotherQuizOpenedMeanwhileStopsThePreparationCleanly()
{
    const QString longest = write(QStringLiteral("longest.quiz"), quizOfTheLongestTexts());
    const QString shorter = write(QStringLiteral("shorter.quiz"),
                                  QStringLiteral("Тема: Короткая\n№1\nПервый\n№2\nВторой\n"));
    QVERIFY(Form1->openQuizFile(longest));
    for (QuestionWindow *window : allQuestionWindows())
        window->prepare();
    const QStringList longestAtOnce = questionsFitted();
    QVERIFY(Form1->openQuizFile(shorter));
    for (QuestionWindow *window : allQuestionWindows())
        window->prepare();
    const QStringList shorterAtOnce = questionsFitted();
    QVERIFY(QTest::qWaitFor([] { return !preparingQuestionWindows(); }, 120000));
    const QString title = Form1->windowTitle();

    // Topic 1's second question opened by the host while its window is being prepared.
    QuestionWindow *first = windowOfTopic(1);
    const QuestionWindowArray windows = allQuestionWindows();
    const int form = int(std::find(windows.begin(), windows.end(), first) - windows.begin());
    QVERIFY(Form1->openQuizFile(longest));
    QVERIFY(QTest::qWaitFor([&] { return windowBeingPrepared() == form + 1; }, 5000));
    auto *radios = Form1->titleMemo(1)->parentWidget();
    radios->findChildren<QRadioButton *>()[1]->click();
    radios->findChild<QPushButton *>()->click();
    QVERIFY(first->isVisible());
    QVERIFY(first->Memo2->isVisible());
    QVERIFY(QTest::qWaitFor([&] { return first->isPrepared(); }, 120000));
    QCOMPARE(questionsFitted().mid(2 * form, 2), longestAtOnce.mid(2 * form, 2));
    first->close();

    // The shorter quiz while the longest is still being prepared, the chooser telling of it by
    // then where the machine is not much quicker than this one.
    QVERIFY(QTest::qWaitFor(
        [] {
            return Form1->windowTitle().startsWith(QStringLiteral("Открывается"))
                   || windowBeingPrepared() >= 8;
        },
        120000));
    const bool stopped = preparingQuestionWindows();
    BoxAnswerer yes(QMessageBox::Yes);
    QVERIFY(Form1->openQuizFile(shorter));
    QCOMPARE(yes.shown.size(), 1);
    QCOMPARE(panel(1).title, QStringLiteral("Короткая"));
    // The first's progress goes as the second's preparation starts, on the next turn.
    QTRY_COMPARE(Form1->windowTitle(), title);
    QVERIFY(Form1->cursor().shape() != Qt::BusyCursor);
    QVERIFY(QTest::qWaitFor([] { return !preparingQuestionWindows(); }, 120000));
    QCOMPARE(windowBeingPrepared(), 0);
    QCOMPARE(questionsFitted(), shorterAtOnce);
    QCOMPARE(shown(windowOfTopic(1)->Memo2), QStringLiteral("Второй"));
    QCOMPARE(Form1->windowTitle(), title);
    QVERIFY(Form1->cursor().shape() != Qt::BusyCursor);
    if (!stopped)
        qWarning("the longest quiz was prepared before the shorter one came");
}

// On a slow PC the built-in quiz's preparation takes long too: the pointer shows the program at
// work, and the chooser keeps its own title and tells a screen reader nothing.
void QuizFromFileTest::theBuiltInQuizPreparedSlowlyKeepsTheChoosersTitle()
{
    const QString path = write(QStringLiteral("short.quiz"),
                               QStringLiteral("Тема: Короткая\n№1\nПервый\n№2\nВторой\n"));
    QVERIFY(Form1->openQuizFile(path));
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(QTest::qWaitFor([] { return !preparingQuestionWindows(); }, 120000));
    const QString title = Form1->windowTitle();

    // Every other turn of the loop is a slow machine's.
    bool busy = false;
    QStringList titles;
    QTimer slow;
    slow.setInterval(0);
    connect(&slow, &QTimer::timeout, this, [&] {
        if (!preparingQuestionWindows())
            return;
        QThread::msleep(40);
        busy = busy || Form1->cursor().shape() == Qt::BusyCursor;
        if (!titles.contains(Form1->windowTitle()))
            titles << Form1->windowTitle();
    });
    QElapsedTimer clock;
    clock.start();
    slow.start();
    Form1->builtInQuizAction->trigger();
    QVERIFY(QTest::qWaitFor([] { return preparingQuestionWindows(); }, 5000));
    QVERIFY(QTest::qWaitFor([] { return !preparingQuestionWindows(); }, 120000));
    const qint64 took = clock.elapsed();
    slow.stop();
    QVERIFY2(took > 800, qPrintable(QStringLiteral("prepared in %1 ms").arg(took)));
    QVERIFY2(busy, qPrintable(QStringLiteral("%1 ms without a busy pointer").arg(took)));
    QCOMPARE(titles, QStringList{title});
    if (const auto *announcer = Form1->findChild<QWidget *>(QStringLiteral("Announcer")))
        QVERIFY2(!announcer->accessibleName().startsWith(QStringLiteral("Открывается")),
                 qPrintable(announcer->accessibleName()));
    QVERIFY(Form1->cursor().shape() != Qt::BusyCursor);
    QCOMPARE(Form1->windowTitle(), title);
}

void QuizFromFileTest::theChoosersMenuOffersTheQuizzes()
{
    QContextMenuEvent onBackground(QContextMenuEvent::Mouse, QPoint(10, 10),
                                   Form1->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(Form1, &onBackground);
    auto *menu = Form1->findChild<QMenu *>(QStringLiteral("QuizMenu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QStringList offered;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            offered << action->text() + u'|' + action->shortcut().toString();
    }
    QCOMPARE(offered, (QStringList{QStringLiteral("Открыть викторину…|Ctrl+O"),
                                   QStringLiteral("Открыть заново|F5"),
                                   QStringLiteral("Встроенная викторина|"),
                                   QStringLiteral("Сохранить образец…|")}));
    menu->hide();
    // The Menu key on a title gives the same menu, not the title's own.
    Form1->titleMemo(1)->setFocus();
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(2, 2),
                            Form1->titleMemo(1)->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(Form1->titleMemo(1), &byKey);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), menu);
    menu->hide();
}

void QuizFromFileTest::theCommandLineChecksAFileWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("content"); // of the file given, if any
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::newRow("a sound file") << QStringList{"--check"}
                                  << QStringLiteral("Тема: А\n№1\na\n№2\nb\n") << 0
                                  << QStringLiteral("Ошибок нет: 1 тема\n");
    QTest::newRow("two topics") << QStringList{"--check"}
                                << QStringLiteral("Тема: А\n№1\na\n№2\nb\nТема: Б\n№1\na\n№2\nb\n")
                                << 0 << QStringLiteral("Ошибок нет: 2 темы\n");
    QTest::newRow("a text too long")
        << QStringList{"--check"}
        << QStringLiteral("Тема: Длинная\n№1\na\n№2\n%1\n").arg(words(2500)) << 0
        << QStringLiteral(
               "Ошибок нет: 1 тема\nСтрока 4: текст вопроса №2 темы «Длинная» не помещается в окно "
               "даже самым мелким шрифтом, и его придётся прокручивать; сократите его.\n");
    // Smaller than designed, though it does not scroll: at its line too.
    QTest::newRow("a paragraph drawn smaller")
        << QStringList{"--check"}
        << QStringLiteral("# урок\nТема: Абзац\n№1\n%1\n№2\nb\n").arg(words(60)) << 0
        << QStringLiteral(
               "Ошибок нет: 1 тема\nСтрока 3: текст вопроса №1 темы «Абзац» не помещается в "
               "окно задуманным шрифтом и показан мельче: 24 пикс. вместо 37; сократите его.\n");
    QTest::newRow("a title drawn smaller")
        << QStringList{"--check"}
        << QStringLiteral(
               "Тема: Очень длинное название этой темы про дроби и проценты\n№1\na\n№2\nb\n")
        << 0 << QString();
    QTest::newRow("a question that fits only without its answer")
        << QStringList{"--check"}
        << QStringLiteral("Тема: А\n№1\nСколько?\nОтвет: %1\n№2\nb\n").arg(words(60)) << 0
        << QString();
    QTest::newRow("answers counted")
        << QStringList{"--check"}
        << QStringLiteral(
               "Тема: А\n№1\na\nОтвет: 1000\n№2\nb\nТема: Б\n№1\na\nОтвет: 2\n№2\nb\nОтвет: 3\n")
        << 0 << QStringLiteral("Ошибок нет: 2 темы, ответов: 3\n");
    QTest::newRow("a keyword misspelt in the middle")
        << QStringList{"--check"}
        << QStringLiteral("Тема: А\n№1\na\n№2\nb\nТема 1: Б\n№1\na\n№2\nb\n") << 1
        << QStringLiteral("Строка 6: «Тема 1: Б» — номер после слова «Тема» не нужен: "
                          "темы встают на доску по порядку. Напишите «Тема: Б».\n");
    QTest::newRow("a missing file") << QStringList{"--check"} << QString() << 1 << QString();
}

void QuizFromFileTest::theCommandLineChecksAFileWithoutAWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, content);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    const QString path = content.isEmpty() ? m_folder.filePath(QStringLiteral("нет.quiz"))
                                           : write(QStringLiteral("check.quiz"), content);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without a display of any kind.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // As under cron or a bare ssh, where Qt would say so.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUIZDECK), arguments << path);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    // Windows' own line ends where it writes to a pipe.
    const QString printed = QString::fromUtf8(program.readAllStandardOutput())
                                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (out.isEmpty())
        QVERIFY2(!printed.isEmpty() && printed.endsWith(u'\n'), qPrintable(printed));
    else
        QCOMPARE(printed, out);
    // Every warning names its line.
    const QStringList said = printed.split(u'\n', Qt::SkipEmptyParts);
    if (exitCode == 0) {
        for (const QString &warning : said.mid(1))
            QVERIFY2(warning.startsWith(QStringLiteral("Строка ")), qPrintable(warning));
        if (QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("smaller"))
            || QString::fromLatin1(QTest::currentDataTag())
                   .contains(QLatin1String("without its answer")))
            QVERIFY2(said.size() == 2, qPrintable(printed));
    }
    // Nothing of Qt's own on the way.
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(exitCode != 0 || errors.isEmpty(), qPrintable(errors));
}

// The example is the built-in quiz in the file's syntax, for Notepad: read back, it is the
// built-in quiz again. Where it cannot be written, the program says so and ends with 1.
void QuizFromFileTest::theCommandLineWritesTheExampleWithoutAWindow()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    auto run = [&](const QString &path, QString *error) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUIZDECK), {QStringLiteral("--save-example"), path});
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
            return -1;
        *error = QString::fromUtf8(program.readAllStandardError());
        return program.exitCode();
    };
    const QString path = m_folder.filePath(QStringLiteral("Образец.quiz"));
    QString error;
    QCOMPARE(run(path, &error), 0);
    QCOMPARE(error, QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF#"));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    const quiz::QuizReading reading = quiz::readQuizFile(path);
    QVERIFY2(reading.quiz, qPrintable(reading.errors.join(u'\n')));
    quiz::Quiz read = *reading.quiz;
    for (quiz::TopicText &topic : read.topics) {
        topic.line = 0;
        topic.questionLines = {};
    }
    QCOMPARE(read, quiz::builtInQuiz());

    QCOMPARE(run(m_folder.filePath(QStringLiteral("нет папки/Образец.quiz")), &error), 1);
    QVERIFY2(error.contains(QStringLiteral("нет папки")), qPrintable(error));
}

QTEST_MAIN_ON_OFFSCREEN_SCREEN(QuizFromFileTest)
#include "tst_quizfromfile.moc"
