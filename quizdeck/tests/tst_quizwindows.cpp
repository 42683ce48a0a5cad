// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz through its real windows, headless.
#include "boxcloser.h"
#include "colors.h"
#include "imagebox.h"
#include "memo.h"
#include "offscreenscreen.h"
#include "questionwindows.h"
#include "startup.h"
#include "translation.h"
#include "unit1.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTranslator>
#include <QWindow>

#include <memory>

#ifdef MATHLESSON_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// Finds a chooser control by its object name, searching all of Form1's descendants. The type has
// to match as well as the name, so asking for a QLabel under a button's name fails too. A miss
// ends the whole run through qFatal, which is why callers use the pointer unchecked.
template <typename T>
T *control(const char *name)
{
    T *found = Form1->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The list comes out in topic order, from 1 to 9, so a test can compare it directly with an
// expected list. It is empty when no question window is open.
QList<QuestionWindow *> visibleQuestionWindows()
{
    QList<QuestionWindow *> visible;
    for (int topic = 1; topic <= 9; ++topic) {
        if (windowOfTopic(topic)->isVisible())
            visible << windowOfTopic(topic);
    }
    return visible;
}

// A click as the window system delivers it, so modality applies.
void systemClick(QWidget *widget)
{
    // The click goes to the top-level QWindow, which exists only once that window has been created
    // natively; init() shows the chooser for this. QTest::mouseClick on the widget itself would
    // hand the event straight to the widget, past the modality check. mapTo turns the control's
    // centre into the window's coordinates, as the event is now addressed to the window.
    QWindow *window = widget->window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

} // namespace

// QtTest calls init() before each test slot and cleanup() after it, so picked numbers, finished
// topics and typed text do not carry over from one test to the next. Tests reach the windows
// through the Form pointers and windowOfTopic(), not through the owner.
class QuizWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpCreatesTenWindowsWithQuestionWindowsHidden();
    void chooserWindowIsLaidOutAsDesigned();
    void pickingNumberTwoOfTopicThreeShowsItsWindowWithQuestionTwo();
    void pressingWithNoNumberWarnsInAModalBoxThatRefusesOtherInput();
    void finishedTopicIsGreyedAndKeepsItsCheckMark();
    void disabledControlsTakeNeitherClicksNorFocus();
    void keyboardOrderFollowsThePanelsWithTheirVariants();
    void theKeyboardAlonePicksAndOpensAQuestion();
    void focusStartsOnTheFirstTitle();
    void closedQuestionWindowComesBackWithTheQuestionPickedThen();
    void secondQuestionReplacesTheFirstAtItsOwnBoxAndFont();
    void textTypedIntoTheEditableQuestionSurvives();
    void readOnlyMemosTakeTheCaretButNoTyping();
    void theMemosEditMenuSpeaksRussian();
    void anAnswerShowsBelowItsQuestionOnlyWhenAskedFor();
    void theAnswerBoxTypesSpaceAndKeepsItsAnswerFromTyping();
    void aBuiltInQuestionIsUnchangedByTheRemotesKeys();
    void nineQuestionWindowsOpenTogetherAndCloseOneByOne();
    void closingTheChooserEndsTheProgramWithQuestionWindowsOpen();
    void questionWindowsAreLaidOutFromTheirContent();
    void everyRowOfEveryTextIsFullyVisibleInItsBox();
    void titlesAreReadFromP052sOpenTypeFileWhereItIsInstalled();
    void backgroundPictureIsPlacedAboveTheClientAreaAndClipped();
    void screenReadersHearEachControlNamedByItsTopic();

private:
    // Filled in init() and emptied in cleanup(). A test must not keep a window pointer beyond its
    // own run.
    std::unique_ptr<QuizWindowOwner> m_windows;
};

// The owner comes first because the next line already uses Form1. Waiting until the chooser is
// exposed gives it a native window, which systemClick() and the focus tests need. If the wait
// fails, QtTest skips the test function.
void QuizWindowsTest::init()
{
    m_windows = std::make_unique<QuizWindowOwner>();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

// Emptied here rather than left to the next init(): the assignment there builds the new owner
// before it destroys the old one, so two would exist at once.
void QuizWindowsTest::cleanup()
{
    m_windows.reset();
}

void QuizWindowsTest::startUpCreatesTenWindowsWithQuestionWindowsHidden()
{
    QCOMPARE(Form1->objectName(), QStringLiteral("Form1"));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Выберите задание"));
    for (int topic = 1; topic <= 9; ++topic) {
        QuestionWindow *window = windowOfTopic(topic);
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        // isVisible() would be false here in any case, since the parent window is hidden.
        // isVisibleTo() asks whether the memo would appear if its window were shown, so this
        // checks that neither question is preselected.
        QVERIFY(!window->Memo1->isVisibleTo(window));
        QVERIFY(!window->Memo2->isVisibleTo(window));
        // Windows without this attribute do not count when Qt decides whether the last window has
        // closed. That lets closing the chooser end the program while question windows are still
        // open.
        QVERIFY(!window->testAttribute(Qt::WA_QuitOnClose));
    }
    // Window numbers do not simply follow topic numbers. This caption belongs to topic 7, whose
    // window is Form10, while topic 6 opens Form7 and topic 8 opens Form8. Go through
    // windowOfTopic() when starting from a topic number.
    QCOMPARE(Form10->windowTitle(), QStringLiteral("Конкурс художников"));
    QCOMPARE(Form6->windowTitle(), QStringLiteral("Чёрный ящик"));
    // Fixed single border: no resizing and no maximize.
    QCOMPARE(Form1->minimumSize(), QSize(894, 654));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(Form1->maximumSize(), QSize(894, 654));
    QVERIFY(!(Form1->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(Form1->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(Form1->windowFlags() & Qt::WindowSystemMenuHint);
    QVERIFY(!Form1->windowIcon().isNull());
    QVERIFY(!Form9->windowIcon().isNull());
}

void QuizWindowsTest::chooserWindowIsLaidOutAsDesigned()
{
    // The panels stand three to a row. Columns are 280 apart for panels 270 wide, leaving gaps of
    // 10; rows are 208 apart for panels 200 high, leaving gaps of 8.
    const int lefts[] = {32, 312, 592};
    const int tops[] = {24, 232, 440};
    for (const quiz::TTopic &t : Form1->topics()) {
        auto *panel = control<QFrame>(t.panel);
        // The remainder picks the column and the quotient the row. Topic 6 gives (6 - 1) % 3 = 2
        // and (6 - 1) / 3 = 1, so its panel is expected at 592, 232.
        QCOMPARE(panel->geometry(),
                 QRect(lefts[(t.number - 1) % 3], tops[(t.number - 1) / 3], 270, 200));
        QCOMPARE(panel->frameShadow(), QFrame::Raised);
        QCOMPARE(panel->palette().color(QPalette::Window),
                 Form1->palette().color(QPalette::Highlight));

        auto *memo = control<Memo>(t.titleMemo);
        // The parent matters for the next check: a child's geometry is relative to its parent, so
        // the title's box is measured from the panel's corner and not from the window's.
        QCOMPARE(memo->parentWidget(), panel);
        const quiz::Box &box = quiz::topicContent(t.number).title.box;
        QCOMPARE(memo->geometry(), QRect(box.left, box.top, box.width, box.height));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->toPlainText(), quiz::memoText(quiz::topicContent(t.number).title));
        // Heights are compared in pixels, not points, so the result does not depend on the
        // screen's resolution.
        QCOMPARE(memo->font().pixelSize(), quiz::topicContent(t.number).title.fontHeight);
        QVERIFY(memo->font().bold());
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(128, 0, 0));
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(Qt::white));

        auto *label = control<QLabel>(t.promptLabel);
        QCOMPARE(label->parentWidget(), panel);
        // Topic 1's prompt stands 8 pixels further right than the prompts of the other eight
        // panels.
        QCOMPARE(label->geometry(), QRect(t.number == 1 ? 40 : 32, 104, 203, 21));
        QCOMPARE(label->text(), QStringLiteral("Выберите номер вопроса:"));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(label->font().pixelSize(), 16);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);

        auto *first = control<QRadioButton>(t.radio1);
        auto *second = control<QRadioButton>(t.radio2);
        QCOMPARE(first->geometry(), QRect(72, 128, 57, 17));
        QCOMPARE(second->geometry(), QRect(152, 128, 65, 17));
        QCOMPARE(first->text(), QStringLiteral("№1"));
        QCOMPARE(second->text(), QStringLiteral("№2"));
        QCOMPARE(first->font().pixelSize(), 13);
        QVERIFY(!first->isChecked() && !second->isChecked());

        auto *button = control<QPushButton>(t.openButton);
        QCOMPARE(button->geometry(), QRect(72, 160, 121, 25));
        QCOMPARE(button->text(), QStringLiteral("Нажми меня"));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(button->font().pixelSize(), 16);
    }
}

// Opening a question retires its number at once: the radio button is disabled but keeps its check
// mark. The topic's other number and its open button stay enabled, because one question is still
// left.
void QuizWindowsTest::pickingNumberTwoOfTopicThreeShowsItsWindowWithQuestionTwo()
{
    QTest::mouseClick(Form1->RadioButton6, Qt::LeftButton);
    QVERIFY(Form1->RadioButton6->isChecked());
    QVERIFY(!Form1->RadioButton5->isChecked());
    QTest::mouseClick(Form1->Button4, Qt::LeftButton);

    QVERIFY(Form4->isVisible());
    QVERIFY(Form4->Memo2->isVisible());
    QVERIFY(!Form4->Memo1->isVisible());
    // The text is compared whole, with its leading space, its fixed line break and the newline at
    // the end.
    QCOMPARE(Form4->Memo2->toPlainText(),
             QStringLiteral(" ·   Одна минута составляет одну \nсотую часа?\n"));
    QVERIFY(!Form1->RadioButton6->isEnabled());
    QVERIFY(Form1->RadioButton6->isChecked());
    QVERIFY(Form1->RadioButton5->isEnabled());
    QVERIFY(Form1->Button4->isEnabled());
    QCOMPARE(visibleQuestionWindows(), QList<QuestionWindow *>{Form4});
    QVERIFY(Form1->isVisible()); // the chooser stays usable beside it
    QVERIFY(!Form4->isModal());
}

void QuizWindowsTest::pressingWithNoNumberWarnsInAModalBoxThatRefusesOtherInput()
{
    bool otherInputRefused = false;
    // The closer has to exist before the click on Button2, because the warning opens during that
    // click and the code after it runs once the box has gone. The function passed in runs while
    // the box is still up.
    BoxCloser closer([&] {
        // Clicks on the chooser and on a question window while the box is open change nothing.
        systemClick(Form1->RadioButton1);
        systemClick(Form1->Button3);
        otherInputRefused = !Form1->RadioButton1->isChecked() && visibleQuestionWindows().isEmpty();
    });
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);

    // Exactly one box is expected, so a second warning raised by the refused clicks would fail
    // here too.
    QCOMPARE(closer.shown, QStringList{QStringLiteral("Выбери номер вопроса! / Внимательно!")});
    QCOMPARE(closer.plain, QList<bool>{true});
    QVERIFY(otherInputRefused);
    QVERIFY(visibleQuestionWindows().isEmpty());
    // The whole topic record is compared with its starting value: a press without a number must
    // not use up a question or change anything else in it.
    QCOMPARE(Form1->topics()[0], quiz::initialTopics()[0]);
    // Once the box is gone the chooser takes clicks again.
    systemClick(Form1->RadioButton1);
    QVERIFY(Form1->RadioButton1->isChecked());
}

void QuizWindowsTest::finishedTopicIsGreyedAndKeepsItsCheckMark()
{
    // Each topic is played through both its questions and no window is closed. The checks follow
    // in a second loop, after all nine are finished, so a topic that upset an earlier one's
    // controls would be noticed.
    for (const quiz::TTopic &t : Form1->topics()) {
        control<QRadioButton>(t.radio1)->click();
        control<QPushButton>(t.openButton)->click();
        control<QRadioButton>(t.radio2)->click();
        control<QPushButton>(t.openButton)->click();
    }
    for (const quiz::TTopic &t : Form1->topics()) {
        auto *first = control<QRadioButton>(t.radio1);
        auto *second = control<QRadioButton>(t.radio2);
        QVERIFY(!first->isEnabled());
        QVERIFY(!second->isEnabled());
        QVERIFY(!control<QPushButton>(t.openButton)->isEnabled());
        // The two numbers of a panel exclude each other, so picking the second cleared the first
        // although the first was already disabled.
        QVERIFY(!first->isChecked());
        QVERIFY(second->isChecked());
        QVERIFY(windowOfTopic(t.number)->Memo2->isVisible());
    }
    QVERIFY(Form1->isVisible());
}

void QuizWindowsTest::disabledControlsTakeNeitherClicksNorFocus()
{
    Form1->RadioButton1->click();
    Form1->Button2->click();
    Form2->close();
    // Number 1 is retired: a click on it neither checks it nor unchecks number 2 after a pick.
    Form1->RadioButton2->click();
    // A real mouse event is sent here, where click() is used for the setup. It arrives at the
    // disabled button the way a user's click would.
    QTest::mouseClick(Form1->RadioButton1, Qt::LeftButton);
    QVERIFY(Form1->RadioButton2->isChecked());
    QVERIFY(!Form1->RadioButton1->isChecked());

    Form1->Button2->click(); // finishes topic 1
    Form2->close();
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    QVERIFY(!Form2->isVisible());

    Form1->activateWindow();
    // Between the first two titles the tab order holds RadioButton1, RadioButton2 and Button2. All
    // three are disabled now that topic 1 is finished, so a single Tab has to land on Memo2. It
    // also shows that Tab leaves a title memo instead of being typed into it.
    Form1->Memo1->setFocus();
    QTest::keyClick(Form1->Memo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form1->Memo2);
}

void QuizWindowsTest::keyboardOrderFollowsThePanelsWithTheirVariants()
{
    QStringList chain;
    QWidget *w = Form1->Memo1;
    // The focus chain is a ring, so the walk starts at Memo1 and stops when it gets back there.
    // The limit of 100 names, against the 36 expected, ends it if the ring leads back somewhere
    // else.
    do {
        // The ring also holds widgets that Tab passes over, such as the prompt labels; they are
        // left out of the list.
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w->objectName();
        w = w->nextInFocusChain();
    } while (w != Form1->Memo1 && chain.size() < 100);

    // Topics 1, 2, 3, 5 and 6 go title, numbers, button. Topics 4, 7, 8 and 9 have the button
    // before the numbers, and topic 4 also reaches RadioButton12 before RadioButton11.
    const QStringList expected = QStringLiteral("Memo1 RadioButton1 RadioButton2 Button2 "
                                                "Memo2 RadioButton3 RadioButton4 Button3 "
                                                "Memo3 RadioButton5 RadioButton6 Button4 "
                                                "Memo4 Button5 RadioButton12 RadioButton11 "
                                                "Memo5 RadioButton7 RadioButton8 Button6 "
                                                "Memo6 RadioButton9 RadioButton10 Button7 "
                                                "Memo7 Button1 RadioButton17 RadioButton18 "
                                                "Memo8 Button9 RadioButton13 RadioButton14 "
                                                "Memo9 Button10 RadioButton15 RadioButton16")
                                     .split(QLatin1Char(' '));
    QCOMPARE(chain, expected);
}

void QuizWindowsTest::theKeyboardAlonePicksAndOpensAQuestion()
{
    Form1->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the key
    // presses below need the chooser active first.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // Topic 8: title, open button, №1, №2. Space picks a number, arrows move within the pair.
    Form1->Memo8->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form1->RadioButton13);
    QTest::keyClick(Form1->RadioButton13, Qt::Key_Space);
    QVERIFY(Form1->RadioButton13->isChecked());
    // An arrow key moves the focus and the check mark together within a pair of numbers, so number
    // 2 becomes the picked one without another Space.
    QTest::keyClick(Form1->RadioButton13, Qt::Key_Right);
    QVERIFY(Form1->RadioButton14->isChecked());
    QVERIFY(!Form1->RadioButton13->isChecked());

    Form1->Button9->setFocus();
    QTest::keyClick(Form1->Button9, Qt::Key_Return);
    QVERIFY(Form8->isVisible());
    QVERIFY(Form8->Memo2->isVisible());
    QVERIFY(!Form1->RadioButton14->isEnabled());
}

// No focus is set here, so this tests where the chooser itself puts it when it becomes active.
void QuizWindowsTest::focusStartsOnTheFirstTitle()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(QApplication::focusWidget(), Form1->Memo1);
}

void QuizWindowsTest::closedQuestionWindowComesBackWithTheQuestionPickedThen()
{
    Form1->RadioButton4->click();
    Form1->Button3->click();
    QVERIFY(Form3->Memo2->isVisible());
    Form3->close();
    QVERIFY(!Form3->isVisible());
    QVERIFY(Form1->isVisible());

    // Number 2 is disabled by now but still checked, and the topic is not finished, so its button
    // opens the same question again. Reopening must not count as using the second question.
    Form1->Button3->click(); // number 2 again
    QVERIFY(Form3->isVisible());
    QVERIFY(Form3->Memo2->isVisible());
    Form3->close();

    // Picking the other number changes which memo the same window shows; nothing of the earlier
    // opening may stay visible.
    Form1->RadioButton3->click();
    Form1->Button3->click();
    QVERIFY(Form3->isVisible());
    QVERIFY(Form3->Memo1->isVisible());
    QVERIFY(!Form3->Memo2->isVisible());
}

// The window is not closed between the two picks, so the second question has to replace the first
// in an open window. Each question has its own memo with its own height and type size, here 569
// and 35 against 617 and 27, and switching changes neither memo's font.
void QuizWindowsTest::secondQuestionReplacesTheFirstAtItsOwnBoxAndFont()
{
    Form1->RadioButton3->click();
    Form1->Button3->click();
    QCOMPARE(Form3->Memo1->geometry(), QRect(8, 8, 745, 569));
    Form1->RadioButton4->click();
    Form1->Button3->click();
    QVERIFY(!Form3->Memo1->isVisible());
    QVERIFY(Form3->Memo2->isVisible());
    QCOMPARE(Form3->Memo2->geometry(), QRect(8, 8, 745, 617));
    QCOMPARE(Form3->Memo2->font().pixelSize(), 27);
    QCOMPARE(Form3->Memo1->font().pixelSize(), 35);
}

void QuizWindowsTest::textTypedIntoTheEditableQuestionSurvives()
{
    Form1->RadioButton2->click();
    Form1->Button2->click();
    Memo *memo = Form2->Memo2;
    QVERIFY(!memo->isReadOnly());
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    // QTest::keyClicks() sends characters as Latin-1, so the Cyrillic word has to come in through
    // the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("Ответ:"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    // Typing " 41", deleting the 1 and typing 0 leaves " 40" after the pasted word; Return then
    // adds the newline that the check below expects.
    QTest::keyClicks(memo, QStringLiteral(" 41"));
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClicks(memo, QStringLiteral("0"));
    QTest::keyClick(memo, Qt::Key_Return);
    const QString typed = memo->toPlainText();
    QVERIFY2(typed.endsWith(QStringLiteral("Ответ: 40\n")), qPrintable(typed));
    // New rows keep the memo's spacing.
    QCOMPARE(memo->document()->lastBlock().blockFormat().lineHeight(), memo->lineHeight());

    // The typed text must outlast both closing the window and switching to the other question,
    // which only hides this memo. That second opening also finishes the topic, hence the disabled
    // button at the end.
    Form2->close();
    Form1->RadioButton1->click();
    Form1->Button2->click();
    QVERIFY(Form2->Memo1->isVisible());
    QCOMPARE(memo->toPlainText(), typed);
    QVERIFY(!Form1->Button2->isEnabled());
}

void QuizWindowsTest::readOnlyMemosTakeTheCaretButNoTyping()
{
    Form1->RadioButton9->click();
    Form1->Button7->click();
    Memo *memo = Form7->Memo1;
    const QString before = memo->toPlainText();
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("xyz"));
    QTest::keyClick(memo, Qt::Key_Delete);
    QCOMPARE(memo->toPlainText(), before);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    // Lengths are compared, not texts: selectedText() has a paragraph separator character wherever
    // toPlainText() has a newline. Each is one character, so the sizes agree when all is selected.
    QCOMPARE(memo->textCursor().selectedText().size(), before.size());
}

namespace {

// The text a screen reader reads in a memo.
QString spokenText(Memo *memo)
{
    // Without an accessible interface the result is empty, which would also satisfy a check that
    // the answer is absent. The test therefore also checks that the answer is found here once it
    // is shown.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(memo);
    QAccessibleTextInterface *text = accessible ? accessible->textInterface() : nullptr;
    return text ? text->text(0, text->characterCount()) : QString();
}

// The characters of the memo drawn in colour.
QString colouredText(Memo *memo, const QColor &colour)
{
    // A fragment is a run of characters in one format, so whole runs are taken or left. Line
    // breaks belong to no fragment: coloured text from several rows is joined without a separator.
    QString coloured;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().foreground().color() == colour)
                coloured += it.fragment().text();
        }
    }
    return coloured;
}

} // namespace

// Page Down, as a presenter's remote sends it, or Space shows the answer below its question in
// maroon, to the screen reader too; Page Up hides it, and the question opens hidden again. Both
// fit their box together, by the question's own rules: a long one in a smaller font.
void QuizWindowsTest::anAnswerShowsBelowItsQuestionOnlyWhenAskedFor()
{
    // Replaces the texts of topic 2 before its window is opened. Thirty answer rows are far more
    // than the box holds at the short question's size, which forces the smaller font tested at the
    // end.
    QuestionWindow *window = windowOfTopic(2);
    const QString question = QStringLiteral("Сколько будет 2 + 2?");
    window->setTexts(QStringLiteral("Счёт"),
                     {QStringList{question}, QStringList{QStringLiteral("Второй")}});
    QStringList longAnswer;
    for (int row = 0; row < 30; ++row)
        longAnswer << QStringLiteral("Ответ: 4, строка %1").arg(row);
    window->setAnswers({QStringList{QStringLiteral("Ответ: 2^2 = 4")}, longAnswer});
    control<QRadioButton>("RadioButton3")->click();
    control<QPushButton>("Button3")->click();
    QVERIFY(QTest::qWaitForWindowActive(window));
    Memo *memo = window->Memo1;
    QVERIFY(memo->hasFocus());
    const QString hidden = memo->toPlainText();
    QVERIFY(!hidden.contains(QStringLiteral("Ответ")));
    QVERIFY(!spokenText(memo).contains(QStringLiteral("Ответ")));
    const int size = memo->font().pixelSize();

    const QColor maroon = formkit::toQColor(formkit::TColor::clMaroon);
    QTest::keyClick(memo, Qt::Key_PageDown);
    QVERIFY(memo->answerShown());
    // The answer was given as "2^2 = 4". The caret sign is markup and does not reach the document,
    // so the plain text reads "22 = 4".
    QVERIFY2(memo->toPlainText().startsWith(question + QStringLiteral("\nОтвет: 22 = 4")),
             qPrintable(memo->toPlainText()));
    QCOMPARE(colouredText(memo, maroon), QStringLiteral("Ответ: 22 = 4"));
    QVERIFY(spokenText(memo).contains(QStringLiteral("Ответ: 22 = 4")));
    QVERIFY(memo->textFits());
    QTest::keyClick(memo, Qt::Key_PageDown); // once is enough
    QCOMPARE(colouredText(memo, maroon), QStringLiteral("Ответ: 22 = 4"));

    QTest::keyClick(memo, Qt::Key_PageUp);
    QVERIFY(!memo->answerShown());
    QCOMPARE(memo->toPlainText(), hidden);
    QCOMPARE(memo->font().pixelSize(), size);
    QVERIFY(!spokenText(memo).contains(QStringLiteral("Ответ")));

    QTest::keyClick(memo, Qt::Key_Space);
    QVERIFY(memo->answerShown());
    // The window is closed with the answer still showing and then opened on the other number. The
    // first question must have lost its answer even though it is not the one being shown.
    window->close();
    control<QRadioButton>("RadioButton4")->click();
    control<QPushButton>("Button3")->click();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(!memo->answerShown());
    QCOMPARE(memo->toPlainText(), hidden);

    // The second question's long answer takes the question to a smaller font with it.
    Memo *second = window->Memo2;
    // The size is taken before the answer is shown. Page Down must make it smaller, and Page Up
    // must bring back exactly this value, not merely a larger one.
    const int secondSize = second->font().pixelSize();
    QTest::keyClick(second, Qt::Key_PageDown);
    QVERIFY(second->answerShown());
    QVERIFY2(second->font().pixelSize() < secondSize,
             qPrintable(QString::number(second->font().pixelSize())));
    QCOMPARE(second->toPlainText().split(u'\n').first(), QStringLiteral("Второй"));
    QTest::keyClick(second, Qt::Key_PageUp);
    QCOMPARE(second->font().pixelSize(), secondSize);
}

// In the box that can be typed into, Space is a space; Page Down shows the answer below what is
// typed, and the answer itself cannot be typed over.
void QuizWindowsTest::theAnswerBoxTypesSpaceAndKeepsItsAnswerFromTyping()
{
    // Topic 1's second question is the editable one. The first question gets an empty answer list,
    // so that the lists still line up with the question numbers.
    QuestionWindow *window = windowOfTopic(1);
    window->setTexts(QStringLiteral("Счёт"), {QStringList{QStringLiteral("Первый")},
                                              QStringList{QStringLiteral("Второй")}});
    window->setAnswers({QStringList(), QStringList{QStringLiteral("Ответ: 8")}});
    control<QRadioButton>("RadioButton2")->click();
    control<QPushButton>("Button2")->click();
    QVERIFY(QTest::qWaitForWindowActive(window));
    Memo *memo = window->Memo2;
    QVERIFY(!memo->isReadOnly());
    memo->moveCursor(QTextCursor::End);
    // Together with the separate Space this types "x y " with a space at the end. In a read-only
    // question the same key would show the answer, so answerShown() must still be false.
    QTest::keyClicks(memo, QStringLiteral("x y"));
    QTest::keyClick(memo, Qt::Key_Space);
    QVERIFY(!memo->answerShown());
    const QString typed = memo->toPlainText();
    QVERIFY2(typed.contains(QStringLiteral("x y ")), qPrintable(typed));
    QTest::keyClick(memo, Qt::Key_PageDown);
    QVERIFY(memo->answerShown());
    QVERIFY(memo->toPlainText().contains(QStringLiteral("Ответ: 8")));
    // With the answer showing, the end of the document lies inside the answer. Neither the letters
    // nor the Backspace may change anything there.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("zz"));
    QTest::keyClick(memo, Qt::Key_Backspace);
    QVERIFY(memo->toPlainText().contains(QStringLiteral("Ответ: 8")));
    QVERIFY(!memo->toPlainText().contains(QStringLiteral("zz")));
    QTest::keyClick(memo, Qt::Key_PageUp);
    // Hiding the answer has to give back exactly what was typed, with no leftover of the answer
    // and no trace of the refused keys.
    QCOMPARE(memo->toPlainText(), typed);
}

// The built-in quiz has no answers: Page Down, Page Up and Space leave its questions as they were.
void QuizWindowsTest::aBuiltInQuestionIsUnchangedByTheRemotesKeys()
{
    control<QRadioButton>("RadioButton5")->click();
    control<QPushButton>("Button4")->click();
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    Memo *memo = Form4->Memo1;
    const QString before = memo->toPlainText();
    const int size = memo->font().pixelSize();
    // The full stop and the letter B are tried as well. Everything is checked after each key, so a
    // failure points to the key that caused it.
    for (Qt::Key key :
         {Qt::Key_PageDown, Qt::Key_Space, Qt::Key_PageUp, Qt::Key_Period, Qt::Key_B}) {
        QTest::keyClick(memo, key);
        QCOMPARE(memo->toPlainText(), before);
        QCOMPARE(memo->font().pixelSize(), size);
        // Page Down and Space could scroll a text view even where its scroll bar is hidden, so the
        // position itself is checked.
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
        QVERIFY(Form4->isVisible());
    }
}

void QuizWindowsTest::theMemosEditMenuSpeaksRussian()
{
    Form1->RadioButton2->click();
    Form1->Button2->click();
    // The programs load Qt's own Russian at start; the menu is Qt's, with its shortcut hints.
    QVERIFY(formkit::loadQtTranslation());
    // Qt translates the entries when it builds the menu, so the translation has to be loaded
    // before this line. The caller owns the returned menu, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(Form2->Memo2->createStandardContextMenu(QPoint(5, 5)));
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    // Removed before the checks, because a failing check leaves the function at once and the tests
    // after it would run with Russian Qt texts. The menu's texts have already been copied.
    qDeleteAll(qApp->findChildren<QTranslator *>());
    // Qt's standard menu for an editable text has undo, redo, cut, copy, paste, delete and select
    // all; separators were skipped.
    QCOMPARE(texts.size(), 7);
    QVERIFY2(texts.contains(QStringLiteral("&Копировать\tCtrl+C")),
             qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("В&ставить\tCtrl+V")));
    // An entry fails when its label, up to the tab or the end, has nothing but Latin letters,
    // spaces and ampersands. "&Copy" before a tab would match; a Cyrillic label does not, and the
    // Latin shortcut after the tab is not looked at.
    for (const QString &text : texts)
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("^[&A-Za-z ]+(\t|$)"))),
                 qPrintable(text));
}

void QuizWindowsTest::nineQuestionWindowsOpenTogetherAndCloseOneByOne()
{
    for (const quiz::TTopic &t : Form1->topics()) {
        control<QRadioButton>(t.radio1)->click();
        control<QPushButton>(t.openButton)->click();
    }
    QCOMPARE(visibleQuestionWindows().size(), 9);
    // After each close the count must drop by one and the windows of the later topics must still
    // show their first question, so closing one window may not take another with it.
    for (int topic = 1; topic <= 9; ++topic) {
        windowOfTopic(topic)->close();
        QCOMPARE(visibleQuestionWindows().size(), 9 - topic);
        QVERIFY(Form1->isVisible());
        for (int other = topic + 1; other <= 9; ++other)
            QVERIFY(windowOfTopic(other)->Memo1->isVisible());
    }
}

void QuizWindowsTest::closingTheChooserEndsTheProgramWithQuestionWindowsOpen()
{
    // A zero timer fires once the event loop runs, so the chooser is closed inside exec() with the
    // windows of topics 1 and 7 open.
    QTimer::singleShot(0, [] {
        Form1->RadioButton1->click();
        Form1->Button2->click();
        Form1->RadioButton17->click();
        Form1->Button1->click();
        Form1->close();
    });
    // Should the loop not end by itself, the second timer leaves it after five seconds with exit
    // code 1, so the test fails instead of hanging.
    bool timedOut = false;
    QTimer::singleShot(5000, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
}

void QuizWindowsTest::questionWindowsAreLaidOutFromTheirContent()
{
    for (int topic = 1; topic <= 9; ++topic) {
        QuestionWindow *window = windowOfTopic(topic);
        const quiz::QuestionWindowContent &c = quiz::topicContent(topic).window;
        QCOMPARE(window->objectName(), c.name());
        QCOMPARE(window->windowTitle(), QString::fromUtf8(c.caption));
        QCOMPARE(window->size(), QSize(c.clientWidth, c.clientHeight));
        QCOMPARE(window->maximumSize(), QSize(c.clientWidth, c.clientHeight));
        QCOMPARE(window->palette().color(QPalette::Window),
                 Form1->palette().color(QPalette::Highlight));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        for (int k = 0; k < 2; ++k) {
            // The content array counts questions from 0 while showQuestion() counts them from 1,
            // hence k here and k + 1 below.
            const quiz::QuestionContent &q = c.questions[k];
            Memo *memo = k == 0 ? window->Memo1 : window->Memo2;
            window->showWindow();
            window->showQuestion(k + 1);
            QCOMPARE(memo->objectName(), QLatin1String(q.memo));
            QCOMPARE(memo->geometry(), QRect(q.box.left, q.box.top, q.box.width, q.box.height));
            QCOMPARE(memo->font().pixelSize(), q.fontHeight);
            QVERIFY(memo->font().bold());
            QCOMPARE(memo->isReadOnly(), q.readOnly);
            QCOMPARE(memo->toPlainText(), quiz::memoText(q));
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(memo->lineWrapMode(), QTextEdit::WidgetWidth);
        }
    }
}

// FreeType reads P052's OpenType file much faster than its Type 1 file, and Windows gets the
// OpenType one: the quiz takes that one where both are installed, the other where it alone is.
void QuizWindowsTest::titlesAreReadFromP052sOpenTypeFileWhereItIsInstalled()
{
    if (!QFontDatabase::hasFamily(QStringLiteral("P052")))
        QSKIP("P052 is not installed");
    // QFontInfo tells which family is really in use; the font's own family() would only repeat
    // what was asked for.
    QCOMPARE(QFontInfo(Form1->Memo1->font()).family(), QStringLiteral("P052"));
#ifdef MATHLESSON_FONTCONFIG
    const QByteArray expected = qgetenv("MATHLESSON_P052_FORMAT");
    if (expected.isEmpty())
        QSKIP("which files of P052 are installed was not told");
    // The titles are bold, so the bold face is the one to look up. Fontconfig expects both
    // substitution steps below before a pattern is matched.
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("P052:bold"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcChar8 *format = nullptr;
    QByteArray got;
    // The format string belongs to the matched pattern, so it is copied into got before that
    // pattern is destroyed. The comparison waits until both patterns are released, as a failing
    // QCOMPARE returns at once.
    if (match && FcPatternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch)
        got = reinterpret_cast<const char *>(format);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    QCOMPARE(got, expected);
#endif
}

// The stand-in faces are taller than the ones the boxes were drawn for; no row may be cut off.
void QuizWindowsTest::everyRowOfEveryTextIsFullyVisibleInItsBox()
{
    // Gathers all 27 memos: nine titles and two questions from each of nine windows. Both memos of
    // a window are shown directly, not through showQuestion(), which shows one at a time.
    QList<Memo *> memos;
    for (const quiz::TTopic &t : Form1->topics())
        memos << control<Memo>(t.titleMemo);
    for (int topic = 1; topic <= 9; ++topic) {
        QuestionWindow *window = windowOfTopic(topic);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (Memo *memo : {window->Memo1, window->Memo2}) {
            memo->show();
            memos << memo;
        }
    }
    Form1->Button2->setFocus(); // no caret in any memo
    QCoreApplication::processEvents();
    for (Memo *memo : memos) {
        const QString where = memo->window()->objectName() + QLatin1Char('.') + memo->objectName();
        const QSize viewport = memo->viewport()->size();
        // The text area must fill everything inside the frame; a scroll bar taking room would make
        // it smaller.
        QCOMPARE(viewport, memo->contentsRect().size());
        int textRows = 0;
        // Counts the lines that hold more than spaces. A long line may wrap into several rows on
        // screen, so the number of inked rows can be larger than this but not smaller.
        for (const QString &line : memo->toPlainText().split(QLatin1Char('\n')))
            textRows += line.trimmed().isEmpty() ? 0 : 1;
        const QList<QRectF> ink = memo->rowInk();
        QVERIFY2(ink.size() >= textRows, qPrintable(where));
        for (const QRectF &row : ink) {
            QVERIFY2(row.top() >= 0 && row.bottom() <= viewport.height(),
                     qPrintable(QStringLiteral("%1: row at %2..%3 in %4")
                                    .arg(where)
                                    .arg(row.top())
                                    .arg(row.bottom())
                                    .arg(viewport.height())));
            QVERIFY2(row.left() >= 0 && row.right() <= viewport.width(), qPrintable(where));
        }
        // A scrolled view could have every visible row in place and still hide the first ones, so
        // the text has to stand at its very top.
        QVERIFY2(memo->verticalScrollBar()->value() == 0, qPrintable(where));

        // What is drawn agrees: no ink touches the edges of the text area, at any scale.
        const QImage drawn =
            memo->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb ground = memo->palette().color(QPalette::Base).rgb();
        // Looks through a rectangle, both ends included, for a pixel that differs from the memo's
        // base colour. It is used on strips one pixel thick along the bottom, top and right edges.
        // Sizes come from the grabbed image, so they are in device pixels when the display is
        // scaled.
        auto clean = [&](int x0, int y0, int x1, int y1) {
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (drawn.pixel(x, y) != ground)
                        return false;
            return true;
        };
        const int right = drawn.width() - 1, bottom = drawn.height() - 1;
        QVERIFY2(clean(0, bottom, right, bottom),
                 qPrintable(where + QStringLiteral(": ink on the bottom edge")));
        QVERIFY2(clean(0, 0, right, 0),
                 qPrintable(where + QStringLiteral(": ink on the top edge")));
        QVERIFY2(clean(right, 0, right, bottom),
                 qPrintable(where + QStringLiteral(": ink on the right edge")));
    }
}

void QuizWindowsTest::backgroundPictureIsPlacedAboveTheClientAreaAndClipped()
{
    formkit::ImageBox *image = Form1->Image1;
    // The box starts 8 rows above the client area, so the client's row 0 shows the picture's row
    // 8: the point 5, 5 must have the colour of the picture's 5, 13. The box is smaller than the
    // 1024 x 768 picture, which is cut off at its edges and not shrunk.
    QCOMPARE(image->geometry(), QRect(0, -8, 993, 713));
    QCOMPARE(image->picture().size(), QSize(1024, 768));
    QCOMPARE(image->picture().format(), QImage::Format_RGB888);
    const QImage shown = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Between and beside the panels the client shows the picture from its 9th row, unscaled.
    for (const QPoint p :
         {QPoint(5, 5), QPoint(20, 300), QPoint(306, 100), QPoint(880, 640), QPoint(600, 20)})
        QCOMPARE(shown.pixel(p), image->picture().pixel(p + QPoint(0, 8)));
    // The panels lie over it.
    QVERIFY(Form1->Panel1->geometry().contains(40, 30));
    // The point lies 2 pixels in from the left edge of the first panel, beside its prompt, so the
    // panel's own colour must be seen there and not the picture.
    QCOMPARE(QColor(shown.pixel(34, 110)), Form1->Panel1->palette().color(QPalette::Window));
}

void QuizWindowsTest::screenReadersHearEachControlNamedByItsTopic()
{
    // Returns an empty name when a widget has no accessible interface, so a missing one fails the
    // comparison below.
    auto spoken = [](QWidget *w) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        return face ? face->text(QAccessible::Name) : QString();
    };
    // Ordered by topic number. These are the names as spoken, each in one piece; the fifth is
    // written with a plain "е" here, while that topic's window caption has "ё".
    const char *const titles[] = {"Занимательная математика",
                                  "Тайны чисел",
                                  "Да или нет",
                                  "Вот это да!",
                                  "Черный ящик",
                                  "Кто больше?",
                                  "Конкурс художников",
                                  "Реши меня",
                                  "Эрудит"};
    // Button and number labels are the same in all nine panels, so the topic's title is added to
    // each name to tell them apart. The question memo is named by its number alone.
    for (const quiz::TTopic &t : Form1->topics()) {
        const QString title = QString::fromUtf8(titles[t.number - 1]);
        QCOMPARE(spoken(control<QFrame>(t.panel)),
                 QStringLiteral("Тема %1: %2").arg(t.number).arg(title));
        QCOMPARE(spoken(control<QPushButton>(t.openButton)),
                 QStringLiteral("Нажми меня, ") + title);
        QCOMPARE(spoken(control<QRadioButton>(t.radio1)), QStringLiteral("№1, ") + title);
        QCOMPARE(spoken(control<QRadioButton>(t.radio2)), QStringLiteral("№2, ") + title);
        QCOMPARE(spoken(control<Memo>(t.titleMemo)), title);
        QCOMPARE(spoken(windowOfTopic(t.number)->Memo2), QStringLiteral("Вопрос №2"));
    }
}

// On a screen that holds every window as designed.
QTEST_MAIN_ON_OFFSCREEN_SCREEN(QuizWindowsTest)
#include "tst_quizwindows.moc"
