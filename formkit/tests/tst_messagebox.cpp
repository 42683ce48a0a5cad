// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The message box refuses input to every other window, from screen readers too.
#include "messagebox.h"

#include "modalguard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// Longer than the 100 ms for which an accessible press holds a button down before it clicks.
constexpr int pressAnimation = 300;

// A window with one control of each kind the programs have.
struct Window {
    Window()
    {
        auto *layout = new QVBoxLayout(&widget);
        // The controls have different types, so the list names QWidget pointers outright. Adding
        // them to the layout makes them children of widget, and the two radio buttons, now
        // siblings, exclude each other: checking one unchecks the other.
        for (QWidget *control : std::initializer_list<QWidget *>{&button, &first, &second, &text})
            layout->addWidget(control);
        // The names serve the fatal messages of accessible() and act(), which tell controls apart
        // by object name.
        button.setObjectName(QStringLiteral("button"));
        first.setObjectName(QStringLiteral("first"));
        second.setObjectName(QStringLiteral("second"));
        text.setObjectName(QStringLiteral("text"));
        // Three characters, so that inserting at position 1 and selecting from 0 to 2 are both
        // within the text.
        text.setPlainText(QStringLiteral("abc"));
    }

    // Declared before the controls, so it is destroyed after them. Each control then takes itself
    // out of its parent first; were widget to go first, it would delete children that are members
    // and not on the heap.
    QWidget widget;
    QPushButton button{QStringLiteral("Нажми меня")};
    QRadioButton first{QStringLiteral("№1")};
    QRadioButton second{QStringLiteral("№2")};
    QTextEdit text;
};

// Gives the interface through which assistive tools reach the object. It ends the program where
// there is none, so callers use the result without a null check.
QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

// Sends the named action the way a screen reader would, not through the widget's own methods. An
// action the object does not offer ends the program, since an action that was never possible would
// otherwise look like one that was refused.
void act(QObject *object, const QString &action)
{
    QAccessibleActionInterface *actions = accessible(object)->actionInterface();
    if (!actions || !actions->actionNames().contains(action))
        qFatal("%s has no action %s", qPrintable(object->objectName()), qPrintable(action));
    actions->doAction(action);
}

// Everything a screen reader can do to the window's controls; each returns whether it took.
using Attempt = std::function<bool(Window &)>;

// Runs attempt while a box is open and once after it is closed.
struct Outcome {
    bool whileOpen = false;
    bool afterwards = false;
    bool boxClosedByItsOwnButton = false;
};

// Opens a box over a fresh window and makes the attempt from inside the box's event loop, then
// closes the box by an accessible press of its own button and makes the same attempt again. The
// second run shows that the attempt can work at all, so that a refusal in the first means
// something.
Outcome tryBehindABox(const Attempt &attempt)
{
    Window window;
    window.widget.show();
    window.widget.activateWindow();
    if (!QTest::qWaitForWindowActive(&window.widget))
        qFatal("the window did not become active");
    window.button.setFocus();

    Outcome outcome;
    // ShowMessageBox returns only once the box is closed, so this is queued before the call and
    // runs in the event loop that the open box keeps going. The locals it refers to outlive that
    // call.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            qFatal("no box open");
        outcome.whileOpen = attempt(window);
        // A press of the button needs its animation to finish before it clicks.
        QTest::qWait(pressAnimation);
        // The attempt may have given up before a late press arrived. A button still held down now
        // counts as an action taken as well.
        outcome.whileOpen = outcome.whileOpen || window.button.isDown();
        act(box->button(QMessageBox::Ok), QAccessibleActionInterface::pressAction());
    });
    QTimer guard; // a box that the accessible press did not close is closed by its button
    // Runs only if the box is still open after five seconds. It records that the accessible press
    // failed and closes the box with an ordinary click, so the test fails with a message and does
    // not hang.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            outcome.boxClosedByItsOwnButton = false;
            box->button(QMessageBox::Ok)->click();
        }
    });
    // Taken as true from the start; only the guard's timeout sets it to false. It has to be set
    // before the box opens, as the assignment would otherwise overwrite what the guard found.
    outcome.boxClosedByItsOwnButton = true;
    guard.start(5000);
    formkit::ShowMessageBox(QStringLiteral("Выбери номер вопроса!"), QStringLiteral("Внимание"));
    guard.stop();
    outcome.afterwards = attempt(window);
    return outcome;
}

} // namespace

// Opens the message, question and problems boxes and checks what they show, how they close and
// what they keep from the windows behind them. The calls that open a box block until it is closed,
// so a test first queues a timer whose handler runs while the box is open, inspects it and closes
// it. The handlers leave their findings in local variables, and the test checks these after the
// call has returned: a failed check inside a handler would leave only the handler, not the test.
class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theOkButtonShowsNoPicture();
    void screenReadersCannotActBehindAnOpenBox_data();
    void screenReadersCannotActBehindAnOpenBox();
    void aScreenReadersPressIsAnsweredFirstAndClicksOnceRightAfter();
    void aPressAskedForJustBeforeABoxOpensDoesNotLandBehindIt();
    void aBoxShowsItsWholeTextWithinTheScreen_data();
    void aBoxShowsItsWholeTextWithinTheScreen();
    void messageBoxIsModalPlainAndReturnsWhenClosed();
    void everyBoxOpensOverTheWindowInUseWithoutPictures_data();
    void everyBoxOpensOverTheWindowInUseWithoutPictures();
};

void MessageBoxTest::initTestCase()
{
    // Runs once before the first test, so the refusal is in force for the whole program, and the
    // tests on accessible presses depend on it.
    formkit::refuseAccessibleInputBehindModalBoxes();
}

// Under a style or desktop theme that gives dialog buttons pictures, too.
void MessageBoxTest::theOkButtonShowsNoPicture()
{
    // Answers one style hint and passes the rest on. The hint is the one by which QDialogButtonBox
    // decides whether its standard buttons get icons, so the test does not depend on the desktop
    // it runs on.
    class PicturedButtons : public QProxyStyle
    {
    public:
        int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                      QStyleHintReturn *data) const override
        {
            if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
                return 1;
            return QProxyStyle::styleHint(hint, option, widget, data);
        }
    };
    // Only the name is kept, because setStyle deletes the style it replaces. The old style is
    // created anew from this name at the end.
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new PicturedButtons);
    bool plain = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!QTest::qWaitForWindowExposed(box))
            qWarning("the box was not shown");
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        plain = ok && ok->icon().isNull() && box->icon() == QMessageBox::NoIcon;
        // Closes the box whatever was found, so that ShowMessageBox returns and the style can be
        // put back.
        box->done(0);
    });
    formkit::ShowMessageBox(QStringLiteral("Победили нолики"), QStringLiteral("Победа!!!"));
    // Comes before the check, since a failing QVERIFY returns at once and would leave the pictured
    // style on for the tests that follow.
    QApplication::setStyle(style);
    QVERIFY(plain);
}

// Each attempt runs twice on the same window, behind the box and after it is closed. It therefore
// brings the control back to its starting state, before or after acting, and returns whether the
// action changed anything.
void MessageBoxTest::screenReadersCannotActBehindAnOpenBox_data()
{
    QTest::addColumn<Attempt>("attempt");
    QTest::newRow("press a button") << Attempt([](Window &w) {
        QSignalSpy clicked(&w.button, &QAbstractButton::clicked);
        QSignalSpy pressed(&w.button, &QAbstractButton::pressed);
        act(&w.button, QAccessibleActionInterface::pressAction());
        // The press may be made only after act() has returned, so an empty spy is not yet a
        // refusal. The wait lets events run for up to 300 ms and ends early on a click.
        return !pressed.isEmpty()
               || QTest::qWaitFor([&] { return !clicked.isEmpty(); }, pressAnimation);
    });
    QTest::newRow("toggle a radio button") << Attempt([](Window &w) {
        const bool before = w.second.isChecked();
        act(&w.second, QAccessibleActionInterface::toggleAction());
        const bool changed = w.second.isChecked() != before;
        // Checking the first button unchecks the second. Without this the second run would toggle
        // a button already checked, see no change and report a refusal.
        w.first.setChecked(true);
        return changed;
    });
    QTest::newRow("move the focus") << Attempt([](Window &w) {
        // An ordinary call, not an accessible action, which puts the focus somewhere other than
        // the text, so that a move can be seen.
        w.button.setFocus();
        act(&w.text, QAccessibleActionInterface::setFocusAction());
        // Asks the window which child holds its focus, and not whether the text has the keyboard
        // focus: while the box is the active window, the text could not have that even if the
        // action had gone through.
        return w.widget.focusWidget() == &w.text;
    });
    QTest::newRow("type into a text") << Attempt([](Window &w) {
        const QString before = w.text.toPlainText();
        // If taken, "abc" becomes "axyzbc". The old text is put back below for the second run.
        accessible(&w.text)->editableTextInterface()->insertText(1, QStringLiteral("xyz"));
        const bool changed = w.text.toPlainText() != before;
        w.text.setPlainText(before);
        return changed;
    });
    QTest::newRow("select in a text") << Attempt([](Window &w) {
        QTextCursor cursor = w.text.textCursor();
        // Removes a selection that an earlier run may have left, which would otherwise count as a
        // success of this one.
        cursor.clearSelection();
        w.text.setTextCursor(cursor);
        accessible(&w.text)->textInterface()->setSelection(0, 0, 2);
        return w.text.textCursor().hasSelection();
    });
}

// As the mouse and the keyboard are refused while a box is open, so are the actions that
// screen readers and switch controls send; the box's own button still takes them, and
// the window takes them again once the box is closed.
void MessageBoxTest::screenReadersCannotActBehindAnOpenBox()
{
    QFETCH(Attempt, attempt);
    const Outcome outcome = tryBehindABox(attempt);
    QVERIFY2(!outcome.whileOpen, "the window took the action while the box was open");
    QVERIFY2(outcome.boxClosedByItsOwnButton, "the box's own button did not take the action");
    QVERIFY2(outcome.afterwards, "the window did not take the action after the box was closed");
}

// Qt clicks a button pressed by a screen reader only once its press animation is over, and a
// click that opens a box would hold back the screen reader's answer while the box is open. The
// press returns at once, before anything happened, and the button is clicked right after, once.
void MessageBoxTest::aScreenReadersPressIsAnsweredFirstAndClicksOnceRightAfter()
{
    Window window;
    window.widget.show();
    window.widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.widget));
    QSignalSpy clicked(&window.button, &QAbstractButton::clicked);
    // The click itself opens a box, as in the case described above. The timer that closes it is
    // queued first because the slot then blocks in ShowMessageBox.
    connect(&window.button, &QAbstractButton::clicked, this, [this] {
        QTimer::singleShot(0, this, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        formkit::ShowMessageBox(QStringLiteral("Выбери номер вопроса!"),
                                QStringLiteral("Внимание"));
    });
    act(&window.button, QAccessibleActionInterface::pressAction());
    // No event has been processed since the press, so a click counted here would have been made
    // inside the call.
    QCOMPARE(clicked.count(), 0);
    QTRY_COMPARE(clicked.count(), 1);
    // Waits longer than a press animation, so that a second click, from the animation's end for
    // example, would be counted too.
    QTest::qWait(pressAnimation);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!window.button.isDown());
}

// A press asked for while no box is open is made only once the call has been answered; a box
// that opened in between refuses it as it refuses the mouse.
void MessageBoxTest::aPressAskedForJustBeforeABoxOpensDoesNotLandBehindIt()
{
    Window window;
    window.widget.show();
    window.widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.widget));
    QSignalSpy clicked(&window.button, &QAbstractButton::clicked);
    bool clickedWhileOpen = false;
    bool closed = false;
    // The whole sequence runs from the event loop of the QTRY_VERIFY below. The press is asked for
    // first, then the closing of the box is queued, and only then does the box open, so a deferred
    // press comes due in the box's own event loop.
    QTimer::singleShot(0, this, [&] {
        act(&window.button, QAccessibleActionInterface::pressAction());
        QTimer::singleShot(0, this, [&] {
            // Gives a press that got through time to finish its animation and click while the box
            // is still open.
            QTest::qWait(pressAnimation);
            clickedWhileOpen = !clicked.isEmpty();
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        formkit::ShowMessageBox(QStringLiteral("Выбери номер вопроса!"),
                                QStringLiteral("Внимание"));
        closed = true;
    });
    QTRY_VERIFY(closed);
    // A refused press must be dropped, not kept until the box closes. This wait gives a late one
    // time to show in the count.
    QTest::qWait(pressAnimation);
    QVERIFY2(!clickedWhileOpen, "the press landed behind the box");
    QCOMPARE(clicked.count(), 0);
}

void MessageBoxTest::aBoxShowsItsWholeTextWithinTheScreen_data()
{
    QTest::addColumn<QString>("kind"); // "message", "question" or "problems" (the heading's text)
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    const QString folder = QStringLiteral("/home/учитель/Документы/");
    const QString name132 =
        QStringLiteral("Файл «%1%2.quiz» не найден.").arg(folder, QString(100, QChar(u'д')));
    // 247 letters and ".quiz" make 252 characters without a space or slash, so the name offers no
    // usual place for a line to break.
    const QString name252 =
        QStringLiteral("Файл «%1.quiz» не найден.").arg(QString(247, QLatin1Char('x')));
    QString words;
    for (int i = 0; i < 60; ++i)
        words += QStringLiteral("слово ");
    // Five texts for each of the three kinds give 15 rows. The row after the loop is for the
    // message alone, the only kind whose width is compared with its caption.
    for (const char *kind : {"message", "question", "problems"}) {
        const QString k = QString::fromLatin1(kind);
        QTest::addRow("%s, a sentence longer than the caption", kind)
            << k
            << QStringLiteral(
                   "Строка слишком длинная: в одной строке может быть не больше 1000 знаков.")
            << QStringLiteral("Внимательно!");
        QTest::addRow("%s, a file name of 132 characters", kind)
            << k << name132 << QStringLiteral("Своя викторина");
        QTest::addRow("%s, a file name of 252 characters without a slash", kind)
            << k << name252 << QStringLiteral("Своя викторина");
        QTest::addRow("%s, many words", kind)
            << k << words.trimmed() << QStringLiteral("Своя викторина");
        QTest::addRow("%s, rows of their own", kind)
            << k << QStringLiteral("Первая строка.\n\nТретья строка, после пустой.")
            << QStringLiteral("Своя викторина");
    }
    QTest::newRow("message, a caption longer than the text")
        << "message" << QStringLiteral("Да")
        << QStringLiteral("Сохранить образец викторины в файл");
}

// Measures the box from inside its event loop. The failure text starts as "did not open", is
// replaced by the first check that fails and is emptied only after the last one has passed, so an
// empty text means that all of them ran.
void MessageBoxTest::aBoxShowsItsWholeTextWithinTheScreen()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QString failure = QStringLiteral("the box did not open");
    QTimer::singleShot(0, this, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        if (!QTest::qWaitForWindowExposed(box))
            return;
        // Closes the box on each return below; the call that opened it would otherwise never come
        // back.
        auto close = qScopeGuard([box] { box->close(); });
        // QMessageBox gives its text label this object name. The problems box is searched for its
        // first label, the heading.
        auto *label = kind == u"problems"
                          ? box->findChild<QLabel *>()
                          : box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        const QRect screen = box->screen()->availableGeometry();
        if (!label || box->frameGeometry().width() > screen.width()) {
            failure = QStringLiteral("the box is %1 wide on a screen of %2")
                          .arg(box->frameGeometry().width())
                          .arg(screen.width());
            return;
        }
        // Laid out as the label lays it out, wrapping where it wraps.
        const QRect room = label->contentsRect();
        // The height of 100000 is no real limit, so only the label's width makes the text wrap,
        // and the result is the height the text needs at that width.
        const QRect needed =
            QFontMetrics(label->font())
                .boundingRect(QRect(0, 0, room.width(), 100000),
                              int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                              label->text());
        if (needed.width() > room.width() || needed.height() > room.height()) {
            failure = QStringLiteral("the text needs %1x%2 in a label of %3x%4")
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(room.width())
                          .arg(room.height());
            return;
        }
        QString shown = label->text();
        QString given = text;
        // White space is left out on both sides, so line breaks the label adds do not count as a
        // difference, while a lost or shortened word does.
        if (shown.remove(QRegularExpression(QStringLiteral("\\s")))
            != given.remove(QRegularExpression(QStringLiteral("\\s")))) {
            failure = QStringLiteral("the label shows «%1»").arg(label->text());
            return;
        }
        // Here the text must match exactly: breaks made for the eye must not reach the screen
        // reader.
        if (accessible(label)->text(QAccessible::Name) != text) {
            failure = QStringLiteral("a screen reader reads «%1»")
                          .arg(accessible(label)->text(QAccessible::Name));
            return;
        }
        // The list of problems, as long as they are, wrapped: every row of it in view.
        if (auto *list = box->findChild<QPlainTextEdit *>(QStringLiteral("Problems"))) {
            // The cursor's rectangle is in viewport coordinates. With the scroll bar at 0, a last
            // row that ends above the viewport's height means that the whole list is visible.
            QTextCursor end(list->document());
            end.movePosition(QTextCursor::End);
            const int bottom = list->cursorRect(end).bottom();
            if (list->verticalScrollBar()->value() != 0 || bottom >= list->viewport()->height()) {
                failure = QStringLiteral("the list's last row ends at %1 in %2")
                              .arg(bottom)
                              .arg(list->viewport()->height());
                return;
            }
        }
        if (kind == u"message"
            && label->width() < QFontMetrics(box->font()).horizontalAdvance(caption)) {
            failure =
                QStringLiteral("the caption has %1 pixels above the text").arg(label->width());
            return;
        }
        failure.clear();
    });
    // For the problems box the text serves twice, as the heading and as the second row of the
    // list, so both have to wrap it.
    if (kind == u"message")
        formkit::ShowMessageBox(text, caption);
    else if (kind == u"question")
        formkit::askYesNo(text, caption);
    else
        formkit::showProblems(text, {QStringLiteral("Строка 3: нет вопроса №2."), text}, caption);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void MessageBoxTest::messageBoxIsModalPlainAndReturnsWhenClosed()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QString seen;
    bool ownerBlocked = false;
    bool captionFits = false;
    QTimer poll;
    // Fires every 10 ms and does nothing until the box is visible, then reads it and clicks it
    // closed.
    connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Joins title, text, icon, buttons and modality into one string, so that a single
        // comparison after the call covers them all and a mismatch shows each value.
        seen = QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(box->windowTitle(), box->text())
                   .arg(int(box->icon()))
                   .arg(int(box->standardButtons()))
                   .arg(int(box->windowModality()));
        ownerBlocked =
            owner.windowHandle() && QGuiApplication::modalWindow() == box->windowHandle();
        // Room for the whole caption beside the window manager's icon and buttons.
        captionFits =
            box->width() >= box->fontMetrics().horizontalAdvance(box->windowTitle()) + 120;
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    // The text is much shorter than the caption, so a box sized by its text alone would cut the
    // caption off.
    formkit::ShowMessageBox(QStringLiteral("Ок"), QStringLiteral("Победили нолики, победа!!!"));
    QCOMPARE(seen, QStringLiteral("Победили нолики, победа!!!|Ок|%1|%2|%3")
                       .arg(int(QMessageBox::NoIcon))
                       .arg(int(QMessageBox::Ok))
                       .arg(int(Qt::ApplicationModal)));
    QVERIFY(ownerBlocked);
    QVERIFY(captionFits);
    QVERIFY(!QApplication::activeModalWidget());
}

// The three boxes share their owner, the window the user is working in, and show no picture,
// neither the box nor its buttons.
void MessageBoxTest::everyBoxOpensOverTheWindowInUseWithoutPictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("message") << QStringLiteral("message");
    QTest::newRow("question") << QStringLiteral("question");
    QTest::newRow("problems") << QStringLiteral("problems");
}

void MessageBoxTest::everyBoxOpensOverTheWindowInUseWithoutPictures()
{
    QFETCH(QString, kind);
    QWidget owner;
    owner.show();
    // The box is expected to belong to the window in use, so the owner has to be active, not
    // merely shown, before a box is opened.
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    QString failure = QStringLiteral("the box did not open");
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        // One look is enough; a further tick must not overwrite the result.
        poll.stop();
        auto close = qScopeGuard([box] { box->close(); });
        if (box->parentWidget() != &owner) {
            failure = QStringLiteral("the box belongs to %1")
                          .arg(box->parentWidget() ? box->parentWidget()->objectName()
                                                   : QStringLiteral("no window"));
            return;
        }
        // Only a QMessageBox has an icon to ask for. A box of another class goes straight on to
        // the check of its buttons.
        if (auto *message = qobject_cast<QMessageBox *>(box);
            message && message->icon() != QMessageBox::NoIcon) {
            failure = QStringLiteral("the box shows a picture");
            return;
        }
        // The search goes through all levels, so buttons inside a nested button box are found as
        // well.
        const QList<QAbstractButton *> buttons = box->findChildren<QAbstractButton *>();
        for (const QAbstractButton *button : buttons) {
            if (!button->icon().isNull()) {
                failure = QStringLiteral("its button «%1» shows a picture").arg(button->text());
                return;
            }
        }
        failure.clear();
    });
    poll.start(10);
    if (kind == u"message")
        formkit::ShowMessageBox(QStringLiteral("Выбери номер вопроса!"),
                                QStringLiteral("Внимание"));
    else if (kind == u"question")
        formkit::askYesNo(QStringLiteral("Начать другую викторину?"),
                          QStringLiteral("Своя викторина"));
    else
        formkit::showProblems(QStringLiteral("В файле ошибки:"),
                              {QStringLiteral("Строка 3: нет вопроса №2.")},
                              QStringLiteral("Ошибка в файле викторины"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
