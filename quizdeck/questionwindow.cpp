// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionwindow.h"

#include "form.h"
#include "glyphs.h"
#include "memo.h"

#include <QCoreApplication>
#include <QImage>
#include <QShowEvent>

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
    memo->hide();
    return memo;
}

// Paints the memo into a strip at a time: its glyphs go into Qt's cache, and no picture of the
// whole memo is ever held.
void drawGlyphsAhead(Memo *memo)
{
    const qreal ratio = memo->devicePixelRatioF();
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
}

void QuestionWindow::prepare()
{
    for (Memo *memo : {Memo1, Memo2}) {
        // A memo lays its text out as it is first shown, and only then.
        QShowEvent show;
        QCoreApplication::sendEvent(memo, &show);
        drawGlyphsAhead(memo);
    }
}

void QuestionWindow::showWindow()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void QuestionWindow::showQuestion(int k)
{
    Memo1->setVisible(k == 1);
    Memo2->setVisible(k == 2);
}

void QuestionWindow::setReady(bool ready)
{
    m_ready = ready;
    if (ready)
        formkit::prepareBackingStore(this);
    else if (!isVisible())
        formkit::releaseBackingStore(this);
}

// Unless it was kept ready, its pixels were given back when it was closed, or it never had any.
void QuestionWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    formkit::prepareBackingStore(this);
}

// A closed window keeps no pixels unless it is the ready one: at 200 % one holds up to 10 MiB
// of them, and nine closed windows would hold them for nothing. Shown again, it is painted
// afresh in any case.
void QuestionWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!m_ready)
        formkit::releaseBackingStore(this);
}
