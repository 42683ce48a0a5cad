// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionwindow.h"

#include "form.h"
#include "glyphs.h"
#include "memo.h"
#include "textpicture.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace {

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
    auto *memo = new Memo(parent, q.memo, q.box, {"Book Antiqua", q.fontHeight, true, formkit::TColor::clWindowText},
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

// Paints the memo into a strip at a time: its glyphs go into Qt's cache, and no picture of the
// whole memo is ever held.
void drawGlyphsAhead(Memo *memo)
{
    // Glyphs Qt does not keep would only cost here; a text picture keeps those memos' text.
    const qreal ratio = memo->devicePixelRatioF();
    if (!TextPicture::glyphsAreKept(memo->font(), ratio))
        return;
    constexpr int stripHeight = 64;
    QImage strip(QSize(memo->width(), stripHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    strip.setDevicePixelRatio(ratio);
    for (int top = 0; top < memo->height(); top += stripHeight) {
        memo->render(&strip, QPoint(), QRegion(0, top, memo->width(), stripHeight),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
}

} // namespace

QuestionWindow::QuestionWindow(int form)
    : m_content(windowContent(form))
{
    const QByteArray name = m_content.name().toLatin1();
    formkit::setupForm(this, {name.constData(), m_content.caption, {m_content.left, m_content.top},
                              {m_content.clientWidth, m_content.clientHeight}, formkit::TColor::clHighlight,
                              formkit::TitleBar::MenuAndMinimize});
    setWindowIcon(formkit::questionMarkIcon());
    // Closing a question window only hides it; the chooser alone ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    Memo1 = makeMemo(this, m_content.questions[0], 1);
    Memo2 = makeMemo(this, m_content.questions[1], 2);
    for (Memo *memo : {Memo1, Memo2}) {
        if (memo->isReadOnly())
            m_pictures.push_back(new TextPicture(memo));
    }
}

void QuestionWindow::prepare()
{
    for (Memo *memo : {Memo1, Memo2}) {
        // A memo lays its text out as it is first shown, and only then.
        QShowEvent show;
        QCoreApplication::sendEvent(memo, &show);
        drawGlyphsAhead(memo);
    }
    m_prepared = true;
    for (TextPicture *picture : m_pictures)
        picture->update();
}

void QuestionWindow::setTexts(const QString &caption, const std::array<QStringList, 2> &questions,
                              const std::array<quiz::QuestionImage, 2> &pictures)
{
    setWindowTitle(caption);
    m_images = pictures;
    Memo1->setContent(questions[0], m_content.questions[0].trailingEmpty);
    Memo2->setContent(questions[1], m_content.questions[1].trailingEmpty);
    m_prepared = false;
    paintTextAhead();
}

void QuestionWindow::showWindow()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // A closed window gave its pixels back, or never had any; they are ready before its first
    // frame. Showing it paints the whole of it afresh.
    if (!isVisible())
        m_pixels.keep(this);
    show();
    raise();
    activateWindow();
}

void QuestionWindow::showQuestion(int k)
{
    Memo1->setVisible(k == 1);
    Memo2->setVisible(k == 2);
}

void QuestionWindow::setReady(int question)
{
    m_readyQuestion = question;
    if (isVisible())
        return;  // its pixels and pictures are in use; closing it settles what it keeps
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
// quicker than drawing the glyphs (see bench/README.md). Only that question's, as a picture takes
// memory; a window not prepared yet makes it as it is prepared.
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
// (see bench/README.md), and nine closed windows would hold them for nothing. A minimised one
// keeps them: Qt repaints only what it takes to be damaged when it comes back.
void QuestionWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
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
        return;  // still being built
    const QSize less = QSize(m_content.clientWidth, m_content.clientHeight) - size();
    for (int k = 0; k < 2; ++k) {
        const quiz::Box &box = m_content.questions[k].box;
        (k == 0 ? Memo1 : Memo2)
            ->fitInto(QRect(box.left, box.top, std::max(box.width - less.width(), 40), std::max(box.height - less.height(), 40)));
    }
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
