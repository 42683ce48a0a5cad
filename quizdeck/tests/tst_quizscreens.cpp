// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the room and a keyboard user must see, on the screen the test is given
// (MATHLESSON_SCREEN, QT_SCALE_FACTOR): every window within reach, focus that can be seen.
#include "focusink.h"
#include "imagebox.h"
#include "memo.h"
#include "offscreenscreen.h"
#include "questionwindows.h"
#include "screenfit.h"
#include "startup.h"
#include "textpicture.h"
#include "unit1.h"

#include <QApplication>
#include <QBackingStore>
#include <QBuffer>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// What of the window reached the screen, as RGB32 for comparing with what it paints.
QImage onScreen(QWidget *window)
{
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the window paints now, as RGB32.
QImage painting(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

constexpr QSize chooserSize(894, 654);

bool hasNativeWindow(const QWidget *window)
{
    return window->windowHandle() && window->windowHandle()->handle();
}

} // namespace

class QuizScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyWindowIsWithinReach_data();
    void everyWindowIsWithinReach();
    void keyboardFocusStandsOutOnEveryKindOfControl_data();
    void keyboardFocusStandsOutOnEveryKindOfControl();
    void questionsAreLaidOutUnseenOnceTheChooserIsUp();
    void aClosedQuestionWindowKeepsNoPixelsAndComesBackWhole();
    void onlyThePickedTopicsWindowKeepsItsPixelsReady();
    void aMinimisedWindowComesBackWhole();
    void questionTextLooksTheSameDrawnFromItsPicture_data();
    void questionTextLooksTheSameDrawnFromItsPicture();
    void theBackgroundIsDrawnFromThePictureOfTheScreensResolution();
    void theChoosersPictureIsGivenBackOnceItIsOnTheScreen_data();
    void theChoosersPictureIsGivenBackOnceItIsOnTheScreen();
    void aSharperPictureThatCannotBeReadLeavesThePicture();

private:
    std::unique_ptr<QuizWindowOwner> m_windows;
};

void QuizScreensTest::init()
{
    m_windows = std::make_unique<QuizWindowOwner>();
}

void QuizScreensTest::cleanup()
{
    m_windows.reset();
}

void QuizScreensTest::everyWindowIsWithinReach_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("ready"); // its pixels made ready before it is first shown
    for (int form = 1; form <= 10; ++form)
        QTest::addRow("Form%d", form) << form << false;
    for (int form = 2; form <= 10; ++form)
        QTest::addRow("Form%d made ready", form) << form << true;
}

// A window that fits the available area at its designed place stays there; one that does not
// moves just enough, or to the area's corner along a side where it is larger than the area.
// Closed and opened again, it is still within reach; so is one whose pixels were made ready
// while it was hidden.
void QuizScreensTest::everyWindowIsWithinReach()
{
    QFETCH(int, form);
    QFETCH(bool, ready);
    QWidget *window = form == 1 ? static_cast<QWidget *>(Form1) : questionWindow(form);
    const QPoint designed = window->pos();
    if (ready)
        questionWindow(form)->setReady(1);
    for (int showing = 1; showing <= 2; ++showing) {
        if (form == 1) {
            window->show();
        } else {
            questionWindow(form)->showWindow();
            questionWindow(form)->showQuestion(showing);
        }
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect frame = window->frameGeometry();
        const QRect area = window->screen()->availableGeometry();
        // At a fractional scale the frame's size in whole pixels may be a pixel short, and each of
        // the position's roundings, to device pixels and back, may take a pixel along each side.
        const qreal ratio = window->devicePixelRatioF();
        const QPoint expected = formkit::fitIntoArea(QRect(designed, frame.size()), area);
        if (ratio == std::floor(ratio))
            QCOMPARE(frame.topLeft(), expected);
        else
            QVERIFY2((frame.topLeft() - expected).manhattanLength() <= 4,
                     qPrintable(QStringLiteral("at %1,%2 rather than %3,%4")
                                    .arg(frame.left())
                                    .arg(frame.top())
                                    .arg(expected.x())
                                    .arg(expected.y())));
        if (frame.width() <= area.width()) {
            QVERIFY(frame.left() >= area.left() && frame.right() <= area.right());
        }
        if (frame.height() <= area.height()) {
            QVERIFY(frame.top() >= area.top() && frame.bottom() <= area.bottom());
        }
        if (area.contains(QRect(designed, frame.size())))
            QVERIFY((frame.topLeft() - designed).manhattanLength()
                    <= (ratio == std::floor(ratio) ? 0 : 4));
        window->close();
    }
}

void QuizScreensTest::keyboardFocusStandsOutOnEveryKindOfControl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("share"); // of the control's perimeter, at least, in device pixels
    // An edit control shows its focus by its caret: as tall as a row, not all round.
    QTest::newRow("title memo") << QStringLiteral("Memo2") << 0.05;
    QTest::newRow("radio button on a panel") << QStringLiteral("RadioButton3") << 0.25;
    QTest::newRow("open button on a panel") << QStringLiteral("Button3") << 0.25;
    QTest::newRow("open button first in its panel") << QStringLiteral("Button1") << 0.25;
}

// Taken by the keyboard, the control differs from itself unfocused by pixels that stand out at
// 3:1 against what was there; the ring in the panel's own colour used to differ by none.
void QuizScreensTest::keyboardFocusStandsOutOnEveryKindOfControl()
{
    QFETCH(QString, name);
    QFETCH(double, share);
    QGuiApplication::styleHints()->setCursorFlashTime(0); // a caret that does not blink
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    auto *control = Form1->findChild<QWidget *>(name);
    QVERIFY(control);
    // To the control, then to the next one and back: where the chooser scrolls to fit a small
    // screen, it has scrolled the control into view by then.
    QVERIFY(tabTo(control));
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Tab);
    QVERIFY(!control->hasFocus());
    const QImage unfocused = around(control);
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Backtab);
    QVERIFY(control->hasFocus());
    const QImage focused = around(control);
    QCOMPARE(focused.size(), unfocused.size());

    const qreal ratio = focused.devicePixelRatio();
    const double perimeter = 2 * (control->width() + control->height()) * ratio;
    const int ink = focusInk(unfocused, focused);
    QVERIFY2(ink >= share * perimeter,
             qPrintable(
                 QStringLiteral("%1 pixels stand out, %2 wanted").arg(ink).arg(share * perimeter)));
}

// After the chooser's first frame every question is put in place, while every question window
// and memo stays hidden.
void QuizScreensTest::questionsAreLaidOutUnseenOnceTheChooserIsUp()
{
    QVERIFY(Form3->Memo1->document()->isEmpty());
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    for (int form = 2; form <= 10; ++form) {
        QuestionWindow *window = questionWindow(form);
        for (Memo *memo : {window->Memo1, window->Memo2}) {
            QTRY_VERIFY2(!memo->document()->isEmpty(), qPrintable(window->objectName()));
            QVERIFY(memo->isHidden());
        }
        QVERIFY(!window->isVisible());
    }
}

// Closed, a window gives its pixels back; opened again it shows what it showed before.
void QuizScreensTest::aClosedQuestionWindowKeepsNoPixelsAndComesBackWhole()
{
    QuestionWindow *window = Form3;
    window->showWindow();
    window->showQuestion(1);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage first = window->grab().toImage();
    QVERIFY(window->backingStore());
    QCOMPARE(window->backingStore()->size(), window->size());

    window->close();
    QCoreApplication::processEvents();
    QCOMPARE(window->backingStore()->size(), QSize(0, 0));

    window->showWindow();
    window->showQuestion(1);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(window->backingStore()->size(), window->size());
    QCOMPARE(window->grab().toImage(), first);
    // What reached the screen, not only what the window would paint now; the offscreen screen
    // hands its pictures over at 100 % only.
    if (window->devicePixelRatio() == 1)
        QCOMPARE(onScreen(window), first.convertToFormat(QImage::Format_RGB32));
}

// Picking a number makes that topic's window ready to open: it has its pixels while hidden,
// and once open it shows what a window painted afresh shows. Only the topic picked last keeps
// them, and only while its button can open the window.
void QuizScreensTest::onlyThePickedTopicsWindowKeepsItsPixelsReady()
{
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const auto pixels = [](QWidget *window) {
        return window->backingStore() ? window->backingStore()->size() : QSize();
    };
    const auto pick = [](QRadioButton *radio) {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        return radio->isChecked();
    };
    // The questions whose text Form6 would paint from a picture, and those it should: at a
    // whole scale the picked one's, and any whose glyphs Qt does not keep.
    const auto paintedAhead = [] {
        QList<int> questions;
        for (size_t i = 0; i < Form6->textPictures().size(); ++i) {
            if (Form6->textPictures()[i]->inUse())
                questions.append(int(i) + 1);
        }
        return questions;
    };
    const auto ahead = [](int picked) {
        const qreal ratio = Form6->devicePixelRatioF();
        QList<int> questions;
        for (int k : {1, 2}) {
            const bool kept =
                TextPicture::glyphsAreKept((k == 1 ? Form6->Memo1 : Form6->Memo2)->font(), ratio);
            if (ratio == std::floor(ratio) && (k == picked || !kept))
                questions.append(k);
        }
        return questions;
    };

    QVERIFY(pick(Form1->RadioButton4)); // topic 2, question 2
    QTRY_COMPARE(pixels(Form3), Form3->size());
    QVERIFY(!Form3->isVisible());

    QVERIFY(pick(Form1->RadioButton8)); // topic 5, question 2
    QTRY_COMPARE(pixels(Form6), Form6->size());
    QCOMPARE(pixels(Form3), QSize(0, 0));
    QVERIFY(!hasNativeWindow(Form3));
    QTRY_COMPARE(paintedAhead(), ahead(2));

    // Opened from the ready pixels, the window shows what it painted.
    QTest::mouseClick(Form1->Button6, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Form6));
    QVERIFY(Form6->Memo2->isVisible());
    if (Form6->devicePixelRatio() == 1)
        QCOMPARE(onScreen(Form6), painting(Form6));
    Form6->close();
    QCoreApplication::processEvents();
    QCOMPARE(pixels(Form6), Form6->size()); // its button can open it again
    // Closing took its native window down; it has a new one for that opening, still hidden.
    QTRY_VERIFY(hasNativeWindow(Form6));
    QVERIFY(!Form6->isVisible());
    QVERIFY(!Form6->windowHandle()->isVisible());

    // Another topic picked, it keeps neither; picked again, it has both once more.
    QVERIFY(pick(Form1->RadioButton3)); // topic 2, question 1
    QTRY_COMPARE(pixels(Form3), Form3->size());
    QCOMPARE(pixels(Form6), QSize(0, 0));
    QVERIFY(!hasNativeWindow(Form6));
    QCOMPARE(paintedAhead(), ahead(0));

    // Its other number finishes the topic: closed then, the window gives its pixels back.
    QVERIFY(pick(Form1->RadioButton7));
    QTRY_COMPARE(pixels(Form6), Form6->size());
    QVERIFY(hasNativeWindow(Form6));
    QCOMPARE(paintedAhead(), ahead(1));
    QTest::mouseClick(Form1->Button6, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Form6));
    QVERIFY(!Form1->Button6->isEnabled());
    // The finished topic's window is no longer the ready one, but keeps its picture while open.
    QCOMPARE(paintedAhead(), ahead(1));
    // Opened in the native window made for it, it shows its other question whole.
    QVERIFY(Form6->Memo1->isVisible());
    if (Form6->devicePixelRatio() == 1)
        QCOMPARE(onScreen(Form6), painting(Form6));
    Form6->close();
    QCoreApplication::processEvents();
    QCOMPARE(pixels(Form6), QSize(0, 0));
    QCOMPARE(paintedAhead(), ahead(0));
    QCoreApplication::processEvents();
    QVERIFY(!hasNativeWindow(Form6));
}

// Minimised from its title bar and brought back, a window shows all it showed: it keeps its
// pixels meanwhile, and Qt repaints only what it takes to be damaged.
void QuizScreensTest::aMinimisedWindowComesBackWhole()
{
    QuestionWindow *window = Form3;
    window->showWindow();
    window->showQuestion(1);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage painted = painting(window);
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    QCoreApplication::processEvents();
    window->showNormal(); // as the window manager brings it back
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(!window->isMinimized());
    QCoreApplication::processEvents();
    QCOMPARE(window->backingStore()->size(), window->size());
    // What reached the screen; the offscreen screen hands its pictures over at 100 % only.
    if (window->devicePixelRatio() == 1)
        QCOMPARE(onScreen(window), painted);
    window->close();
}

void QuizScreensTest::questionTextLooksTheSameDrawnFromItsPicture_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("question");
    // Type whose glyphs Qt does not keep at 200 %, and type whose glyphs it keeps at 100 and 200 %.
    QTest::newRow("Form3, question 1") << 3 << 1;
    QTest::newRow("Form6, question 2") << 6 << 2;
}

// Where Qt keeps no glyphs of a question's size (at 200 %), and for the picked question at every
// whole scale, the window paints the text from a picture of it; the window then looks as it
// does painted afresh, with the caret where it is, also where the picture was made while the
// window was open with the caret in the text; with a selection it paints itself again. Once
// another topic is picked, the picture is kept only where Qt keeps no glyphs.
void QuizScreensTest::questionTextLooksTheSameDrawnFromItsPicture()
{
    QFETCH(int, form);
    QFETCH(int, question);
    QGuiApplication::styleHints()->setCursorFlashTime(0); // a caret that does not blink
    QuestionWindow *window = questionWindow(form);
    Memo *memo = question == 1 ? window->Memo1 : window->Memo2;
    QCOMPARE(window->textPictures().size(), size_t(2)); // both questions read-only
    const TextPicture *picture = window->textPictures()[question - 1];
    const auto look = [&] {
        window->showWindow();
        window->showQuestion(question);
        return QTest::qWaitForWindowActive(window) ? painting(window) : QImage();
    };
    // Blending the mask back rounds a level or so at the edges of the glyphs.
    const auto alike = [](const QImage &a, const QImage &b) -> QByteArray {
        if (a.size() != b.size())
            return "sizes differ";
        int differ = 0, most = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                const int d =
                    std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
                differ += d > 0;
                most = std::max(most, d);
            }
        }
        return most <= 4 ? QByteArray()
                         : QByteArray::number(differ) + " pixels differ, by up to "
                               + QByteArray::number(most);
    };

    const QImage painted = look();
    QVERIFY(!painted.isNull());
    QVERIFY(!picture->inUse());
    // The question's text is there at all: dark ink over a good part of its box.
    const QRect box(memo->mapTo(window, QPoint()) * window->devicePixelRatio(),
                    memo->size() * window->devicePixelRatio());
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            ink += qGray(painted.pixel(x, y)) < 96;
    }
    QVERIFY2(ink > box.width() * box.height() / 50,
             qPrintable(QStringLiteral("%1 dark pixels").arg(ink)));
    QVERIFY(memo->hasFocus());
    memo->moveCursor(QTextCursor::End);
    const QImage paintedAtEnd = painting(window);
    memo->moveCursor(QTextCursor::Start);
    window->close();

    // Picked before its turn to be prepared, the window is prepared while it is open.
    window->setReady(question);
    QVERIFY(!picture->inUse());
    QByteArray difference = alike(look(), painted);
    QVERIFY2(difference.isEmpty(), difference.constData());
    // Nor does a selection go into the picture: none is made while the text is selected.
    memo->selectAll();
    window->prepare();
    memo->moveCursor(QTextCursor::Start);
    QVERIFY(!picture->inUse());
    window->prepare();
    const qreal ratio = window->devicePixelRatioF();
    const bool kept = TextPicture::glyphsAreKept(memo->font(), ratio);
    const bool whole = ratio == std::floor(ratio);
    QCOMPARE(picture->inUse(), whole);
    difference = alike(painting(window), painted);
    QVERIFY2(difference.isEmpty(), difference.constData());
    memo->moveCursor(QTextCursor::End); // no caret left behind at the start
    difference = alike(painting(window), paintedAtEnd);
    QVERIFY2(difference.isEmpty(), difference.constData());

    memo->selectAll();
    QVERIFY(!picture->inUse());
    memo->moveCursor(QTextCursor::Start);
    QCOMPARE(picture->inUse(), whole);
    window->close();
    window->setReady(0);
    QCOMPARE(picture->inUse(), whole && !kept);
}

// At 100 % the picture is the 1024 x 768 one; above, the one with twice its pixels, so that on
// the screen its every pixel is the picture's own at 200 %, not one doubled.
void QuizScreensTest::theBackgroundIsDrawnFromThePictureOfTheScreensResolution()
{
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    formkit::ImageBox *image = Form1->Image1;
    const qreal ratio = Form1->devicePixelRatioF();
    const QImage drawn = image->pictureFor(ratio); // a copy: painting gives the box's back
    QCOMPARE(drawn.size(), ratio > 1 ? QSize(2048, 1536) : QSize(1024, 768));
    QCOMPARE(drawn.deviceIndependentSize(), QSizeF(1024, 768));
    if (ratio != 1 && ratio != 2)
        return; // brought down smoothly in between: no pixel is the picture's own
    // A gap between panels, where the picture shows through; the picture starts 8 rows up.
    const QRect gap(4, 240, 20, 40);
    const QImage shown = Form1->grab(gap).toImage().convertToFormat(QImage::Format_RGB32);
    const int offset = qRound(8 * ratio);
    for (int y = 0; y < shown.height(); y += 3) {
        for (int x = 0; x < shown.width(); x += 3) {
            const QPoint at(qRound(gap.x() * ratio) + x, qRound(gap.y() * ratio) + y + offset);
            QCOMPARE(shown.pixel(x, y), drawn.pixel(at) | 0xff000000);
        }
    }
}

void QuizScreensTest::theChoosersPictureIsGivenBackOnceItIsOnTheScreen_data()
{
    QTest::addColumn<bool>("inactiveDiffers");
    QTest::newRow("inactive colours as the active ones") << false;
    // As Windows' palette has them: Qt repaints a window that changes activation then.
    QTest::newRow("inactive colours of their own") << true;
}

// The chooser's decoded picture, large at a high scale, is given back once painted:
// picking, opening and closing question windows, and the chooser's activation coming and going
// with them, never paint it again; a window painted anew decodes it again (the test above).
void QuizScreensTest::theChoosersPictureIsGivenBackOnceItIsOnTheScreen()
{
    QFETCH(bool, inactiveDiffers);
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    if (inactiveDiffers) {
        QPalette palette = before;
        palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(240, 240, 240));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(0, 0, 0));
        QApplication::setPalette(palette);
    }

    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    formkit::ImageBox *image = Form1->Image1;
    image->installEventFilter(&count);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QTRY_VERIFY(count.paints > 0);
    // A chooser scrolled to fit a small screen paints its picture at every step: it keeps it.
    if (Form1->size() != chooserSize) {
        QVERIFY(image->holdsPictures());
        return;
    }
    QVERIFY(!image->holdsPictures());

    count.paints = 0;
    const struct {
        QRadioButton *number;
        QPushButton *button;
        QuestionWindow *window;
    } openings[] = {{Form1->RadioButton2, Form1->Button2, Form2},
                    {Form1->RadioButton3, Form1->Button3, Form3},
                    {Form1->RadioButton8, Form1->Button6, Form6}};
    for (const auto &opening : openings) {
        QTest::mouseClick(opening.number, Qt::LeftButton, {},
                          QPoint(6, opening.number->height() / 2));
        QVERIFY(opening.number->isChecked());
        QTest::mouseClick(opening.button, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(opening.window));
        QTest::qWait(20);
        opening.window->close();
        Form1->activateWindow();
        QTest::qWait(20);
    }
    QCOMPARE(count.paints, 0);
    QVERIFY(!image->holdsPictures());
}

void QuizScreensTest::aSharperPictureThatCannotBeReadLeavesThePicture()
{
    QImage small(16, 12, QImage::Format_RGB32);
    small.fill(qRgb(20, 60, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(small.save(&buffer, "JPEG"));
    QByteArray wrongSize;
    QBuffer other(&wrongSize);
    other.open(QIODevice::WriteOnly);
    QVERIFY(small.scaled(20, 12).save(&other, "JPEG"));

    for (const QByteArray &sharper : {QByteArray("\xff\xd8 broken"), wrongSize}) {
        formkit::ImageBox box;
        box.setObjectName(QStringLiteral("Image1"));
        QVERIFY(box.loadJpeg(jpeg, sharper));
        QCOMPARE(box.pictureFor(2).size(), QSize(16, 12));
        QCOMPARE(box.pictureFor(2).size(), QSize(16, 12)); // and tried only once
    }
}

int main(int argc, char *argv[])
{
    if (!useOffscreenScreen())
        return 2;
    QApplication application(argc, argv);
    initQuizApplication();
    QuizScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quizscreens.moc"
