// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "questionwindow.h"

#include "form.h"
#include "glyphs.h"
#include "memo.h"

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
