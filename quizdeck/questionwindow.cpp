// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionwindow.h"

#include "form.h"
#include "colors.h"
#include "glyphs.h"
#include "markup.h"
#include "memo.h"
#include "spoken.h"
#include "textpicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>
#include <tuple>

namespace {

// Where the one question that takes an answer wants it, said as its text takes the focus:
// below the question, after the empty rows that keep the room for it.
const QString answerPlace =
    QStringLiteral("Ответ впишите под вопросом, после пустых строк: туда ведёт Ctrl+End.");

const quiz::QuestionWindowContent &windowContent(int form)
{
    for (const quiz::TopicContent &topic : quiz::Content) {
        if (topic.window.form == form)
            return topic.window;
    }
    qFatal("no question window Form%d", form);
}

Memo *makeMemo(QWidget *parent, const quiz::QuestionContent &q, int k)
{
    auto *memo = new Memo(parent, q.memo, q.box,
                          {"Book Antiqua", q.fontHeight, true, formkit::TColor::clWindowText},
                          q.readOnly, quiz::memoText(q));
    memo->setAccessibleName(QStringLiteral("Вопрос №%1").arg(k));
    // Grey edges on every desktop, as the pictures of read-only questions have them (see
    // TextPicture), and so every question alike; colour edges help nobody at a projector, nor
    // in type this large.
    QFont font = memo->font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
    memo->setFont(font);
    memo->hide();
    return memo;
}

constexpr int stripHeight = 64;
// How long a call prepares a teacher's question for, and then a step more: with the longest step
// (one layout of the longest text) well within a frame.
constexpr int stepsForMs = 2;

// Paints the strip of the memo from top: its glyphs go into Qt's cache, and no picture of the
// whole memo is ever held. Returns where the next strip starts, the memo's height after the last.
int drawGlyphsAhead(Memo *memo, int top)
{
    // Glyphs Qt does not keep would only cost here; a text picture keeps those memos' text.
    const qreal ratio = memo->devicePixelRatioF();
    if (!TextPicture::glyphsAreKept(memo->font(), ratio))
        return memo->height();
    QImage strip(QSize(memo->width(), stripHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    strip.setDevicePixelRatio(ratio);
    memo->render(&strip, QPoint(), QRegion(0, top, memo->width(), stripHeight),
                 QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return std::min(top + stripHeight, memo->height());
}

// A question's picture, drawn whole at the size it was placed at, on the text box's ground and
// in its frame.
class ImagePanel : public QFrame
{
public:
    explicit ImagePanel(QWidget *parent)
        : QFrame(parent)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setAutoFillBackground(true);
        QPalette ground = palette();
        ground.setColor(QPalette::Window, formkit::toQColor(formkit::TColor::clWindow));
        setPalette(ground);
        hide();
    }

    // The picture scaled once, to the device pixels it is drawn at: a paint only copies it.
    void place(const QRect &panel, const QImage &image, QSize size)
    {
        setGeometry(panel);
        const qreal ratio = devicePixelRatioF();
        m_image = image.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_image.setDevicePixelRatio(ratio);
        update();
    }

    QRect pictureRect() const
    {
        const QSize size = (QSizeF(m_image.size()) / m_image.devicePixelRatio()).toSize();
        return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        painter.drawImage(pictureRect().topLeft(), m_image);
    }

private:
    QImage m_image;
};

constexpr int pictureGap = 6;

} // namespace

QuestionWindow::QuestionWindow(int form)
    : m_content(windowContent(form))
{
    const QByteArray name = m_content.name().toLatin1();
    formkit::setupForm(this, {name.constData(),
                              m_content.caption,
                              {m_content.left, m_content.top},
                              {m_content.clientWidth, m_content.clientHeight},
                              formkit::TColor::clHighlight,
                              formkit::TitleBar::MenuAndMinimize});
    setWindowIcon(formkit::questionMarkIcon());
    // Closing a question window only hides it; the chooser alone ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    Memo1 = makeMemo(this, m_content.questions[0], 1);
    Memo2 = makeMemo(this, m_content.questions[1], 2);
    for (Memo *memo : {Memo1, Memo2}) {
        memo->installEventFilter(this);
        if (memo->isReadOnly())
            m_pictures.push_back(new TextPicture(memo));
        else
            memo->setAccessibleDescription(answerPlace);
    }
    m_announcer = new formkit::Announcer(this);
    for (std::size_t k = 0; k < 2; ++k) {
        m_imageBoxes[k] = new ImagePanel(this);
        m_imageBoxes[k]->setAccessibleName(QStringLiteral("Рисунок к вопросу №%1").arg(k + 1));
    }
}

QWidget *QuestionWindow::pictureBox(int k) const
{
    QWidget *box = m_imageBoxes[std::size_t(k - 1)];
    return m_images[std::size_t(k - 1)].image.isNull() ? nullptr : box;
}

QRect QuestionWindow::questionBox(int k) const
{
    const QSize less = QSize(m_content.clientWidth, m_content.clientHeight) - size();
    const quiz::Box &box = m_content.questions[std::size_t(k)].box;
    return QRect(box.left, box.top, std::max(box.width - less.width(), 40),
                 std::max(box.height - less.height(), 40));
}

// The picture on the side or below, whichever leaves the text larger; in proportion, whole, and
// at most twice its own pixels. A question of a picture alone gives it the whole box.
void QuestionWindow::placeQuestion(int k, const QRect &box)
{
    Memo *memo = k == 0 ? Memo1 : Memo2;
    auto *panel = static_cast<ImagePanel *>(m_imageBoxes[std::size_t(k)]);
    const quiz::QuestionImage &picture = m_images[std::size_t(k)];
    if (picture.image.isNull()) {
        panel->hide();
        memo->fitInto(box);
        return;
    }
    const int frame = panel->frameWidth() + 2;
    const QSize largest = (QSizeF(picture.pixels) * 2 / devicePixelRatioF()).toSize();
    // The picture's size in an area, and the panel round it.
    auto fitted = [&](QSize area) {
        QSize size = picture.pixels.scaled(area - QSize(2 * frame, 2 * frame), Qt::KeepAspectRatio);
        if (size.width() > largest.width())
            size = largest;
        return size.expandedTo(QSize(1, 1));
    };
    if (m_pictureAlone[std::size_t(k)]) {
        memo->fitInto(box);
        panel->place(box, picture.image, fitted(box.size()));
        panel->setVisible(m_shownQuestion == k + 1);
        return;
    }
    struct Layout {
        QRect text, panel;
        QSize picture;
    };
    auto beside = [&]() {
        const QSize size = fitted(QSize((box.width() - pictureGap) / 2, box.height()));
        const int width = size.width() + 2 * frame;
        return Layout{box.adjusted(0, 0, -(width + pictureGap), 0),
                      QRect(box.right() - width + 1, box.top(), width, box.height()), size};
    }();
    auto below = [&]() {
        const QSize size = fitted(QSize(box.width(), (box.height() - pictureGap) / 2));
        const int height = size.height() + 2 * frame;
        return Layout{box.adjusted(0, 0, 0, -(height + pictureGap)),
                      QRect(box.left(), box.bottom() - height + 1, box.width(), height), size};
    }();
    // The text fitted by its own rules to each; the larger type wins, then the text that fits,
    // then the larger picture.
    auto score = [memo](const Layout &layout) {
        memo->fitInto(layout.text);
        memo->ensureLoaded();
        return std::tuple(memo->font().pixelSize(), memo->textFits(),
                          qint64(layout.picture.width()) * layout.picture.height());
    };
    const auto besideScore = score(beside);
    const auto belowScore = score(below);
    const Layout &chosen = besideScore >= belowScore ? beside : below;
    memo->fitInto(chosen.text);
    panel->place(chosen.panel, picture.image, chosen.picture);
    panel->setVisible(m_shownQuestion == k + 1);
}

void QuestionWindow::prepare()
{
    m_prepared = false;
    m_memosPrepared = 0;
    m_stripTop = -1;
    while (!prepareNext()) { }
}

// One layout of the text at most, or the show event, or a strip of glyphs; true once the memo
// is prepared.
bool QuestionWindow::prepareStep(Memo *memo)
{
    if (!memo->loadStep())
        return false;
    // Laid out, the memo takes the show event as when it is first shown; then its glyphs are
    // drawn.
    if (m_stripTop < 0) {
        QShowEvent show;
        QCoreApplication::sendEvent(memo, &show);
        m_stripTop = 0;
        return false;
    }
    if (m_stripTop < memo->height()) {
        m_stripTop = drawGlyphsAhead(memo, m_stripTop);
        return false;
    }
    m_stripTop = -1;
    return true;
}

bool QuestionWindow::prepareNext()
{
    if (m_prepared)
        return true;
    Memo *memo = m_memosPrepared == 0 ? Memo1 : Memo2;
    // A teacher's question may be as long as the reader takes: it is prepared a few milliseconds
    // a call, a step at a time. The built-in ones are short, and prepared whole, as they always
    // were.
    QElapsedTimer clock;
    clock.start();
    while (!prepareStep(memo)) {
        if (m_fromFile && clock.hasExpired(stepsForMs))
            return false;
    }
    if (++m_memosPrepared < 2)
        return false;
    m_prepared = true;
    for (TextPicture *picture : m_pictures)
        picture->update();
    return true;
}

void QuestionWindow::setTexts(const QString &caption, const std::array<QStringList, 2> &questions,
                              bool fromFile, const std::array<quiz::QuestionImage, 2> &pictures)
{
    setWindowTitle(caption);
    // A question without a picture before or now keeps its box as it is.
    std::array<bool, 2> placed{};
    for (std::size_t k = 0; k < 2; ++k)
        placed[k] = !m_images[k].image.isNull() || !pictures[k].image.isNull();
    m_images = pictures;
    for (std::size_t k = 0; k < 2; ++k) {
        m_pictureAlone[k] =
            std::all_of(questions[k].begin(), questions[k].end(), [](const QString &row) {
                return quiz::plainText(row).trimmed().isEmpty();
            });
    }
    m_fromFile = fromFile;
    const auto typesetting =
        fromFile ? Memo::Typesetting::MathsFlowing : Memo::Typesetting::AsBuiltIn;
    Memo1->setContent(questions[0], m_content.questions[0].trailingEmpty, typesetting);
    Memo2->setContent(questions[1], m_content.questions[1].trailingEmpty, typesetting);
    for (int k = 0; k < 2; ++k) {
        if (placed[std::size_t(k)])
            placeQuestion(k, questionBox(k));
    }
    m_prepared = false;
    m_memosPrepared = 0;
    m_stripTop = -1;
    paintTextAhead();
}

void QuestionWindow::setAnswers(const std::array<QStringList, 2> &answers)
{
    Memo1->setAnswer(answers[0]);
    Memo2->setAnswer(answers[1]);
}

void QuestionWindow::showWindow()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // A closed window gave its pixels back, or never had any; they are ready before its first
    // frame. Showing it paints the whole of it afresh.
    if (!isVisible())
        m_pixels.keep(this);
    // Once the window is active and its question shown: a screen reader first says where the
    // focus went.
    m_readOnActivation = true;
    if (isActiveWindow())
        QMetaObject::invokeMethod(
            this, [this] { readAloud(); }, Qt::QueuedConnection);
    show();
    raise();
    activateWindow();
}

bool QuestionWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_readOnActivation)
        QMetaObject::invokeMethod(
            this, [this] { readAloud(); }, Qt::QueuedConnection);
    return QWidget::event(event);
}

void QuestionWindow::readAloud()
{
    if (!m_readOnActivation)
        return;
    m_readOnActivation = false;
    const Memo *memo = Memo1->isVisible() ? Memo1 : Memo2->isVisible() ? Memo2 : nullptr;
    if (!memo)
        return;
    // Rows as one text; a word carried over to the next row by a hyphen is joined again.
    QString text;
    for (const QString &row : memo->toPlainText().split(u'\n')) {
        const QString words = row.simplified();
        if (words.isEmpty())
            continue;
        if (!text.isEmpty() && !text.endsWith(u'-'))
            text += u' ';
        text += words;
    }
    m_announcer->announce(text);
}

void QuestionWindow::showQuestion(int k)
{
    // Every opening starts with the answer kept from the class.
    Memo1->setAnswerShown(false);
    Memo2->setAnswerShown(false);
    m_shownQuestion = k;
    Memo1->setVisible(k == 1);
    Memo2->setVisible(k == 2);
    for (int q = 1; q <= 2; ++q)
        m_imageBoxes[std::size_t(q - 1)]->setVisible(q == k && pictureBox(q));
}

void QuestionWindow::setReady(int question)
{
    m_readyQuestion = question;
    if (isVisible())
        return; // its pixels and pictures are in use; closing it settles what it keeps
    paintTextAhead();
    if (question != 0) {
        m_pixels.keep(this);
        return;
    }
    m_pixels.giveBack(this);
    // Nor does it keep a native window, which giving the pixels back can make on some platforms.
    if (QWindow *window = windowHandle())
        window->destroy();
}

// The ready question's text is painted from a picture wherever one can be had: blending it is
// quicker than drawing the glyphs (bench/README.md#click-to-frame). Only that question's, as a
// picture takes memory; a window not prepared yet makes it as it is prepared.
void QuestionWindow::paintTextAhead()
{
    const Memo *next = m_readyQuestion == 1 ? Memo1 : m_readyQuestion == 2 ? Memo2 : nullptr;
    // The other's is dropped first: both at once would be the peak of memory here.
    for (TextPicture *picture : m_pictures)
        picture->setWanted(picture->memo() == next);
    if (!m_prepared)
        return;
    for (TextPicture *picture : m_pictures) {
        if (picture->memo() == next)
            picture->update();
    }
}

// A closed window keeps no pixels unless it is the ready one: at a high scale they are many
// (bench/README.md#memory), and nine closed windows would hold them for nothing. A minimised one
// keeps them: Qt repaints only what it takes to be damaged when it comes back.
void QuestionWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    // The text painted ahead is the question's alone.
    Memo1->setAnswerShown(false);
    Memo2->setAnswerShown(false);
    if (!m_readyQuestion) {
        paintTextAhead();
        m_pixels.giveBack(this);
        return;
    }
    // Closing takes the native window down once this returns. The ready window is given a new
    // one straight after, unshown, as when it was made ready: its next opening need not make it
    // and send the window icon and properties to the window system. Its question may have
    // changed while it was open.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_readyQuestion && !isVisible()) {
                winId();
                paintTextAhead();
            }
        },
        Qt::QueuedConnection);
}

// Made smaller than designed, to fit a small screen, the window keeps the frame round its
// questions, and their text is fitted to the smaller boxes as a teacher's long texts are.
void QuestionWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!Memo1 || !Memo2)
        return; // still being built
    for (int k = 0; k < 2; ++k)
        placeQuestion(k, questionBox(k));
}

// A presenter's remote sends Page Down and Page Up for its two arrows; Space is the keyboard's
// way on. Where a question has no answer the keys stay the memo's, as ever; in the box that can
// be typed into Space types.
bool QuestionWindow::eventFilter(QObject *watched, QEvent *event)
{
    Memo *memo = watched == Memo1 ? Memo1 : watched == Memo2 ? Memo2 : nullptr;
    if (!memo || event->type() != QEvent::KeyPress || !memo->hasAnswer())
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    const bool show =
        key->key() == Qt::Key_PageDown || (key->key() == Qt::Key_Space && memo->isReadOnly());
    if (show || (key->key() == Qt::Key_PageUp && memo->answerShown())) {
        memo->setAnswerShown(show);
        return true;
    }
    return false;
}

// A window that only shows text is closed by Escape too, as a host expects; the memos leave the
// key to the window.
void QuestionWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
