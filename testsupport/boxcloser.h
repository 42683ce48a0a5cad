// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Presses OK on every message box once it has the focus, and remembers what each one said.
// Shared by the window tests of both programs and of the window layer.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <utility>

// What a box says, whole: its label may show the text broken into rows that fit the screen.
inline QString wholeText(const QMessageBox *box)
{
    const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    return label && !label->accessibleName().isEmpty() ? label->accessibleName() : box->text();
}

class BoxCloser
{
public:
    // whileOpen, if given, runs once while the first box is up, just before it is closed.
    explicit BoxCloser(std::function<void()> whileOpen = {})
        : m_whileOpen(std::move(whileOpen))
    {
        // The box runs its own event loop, so the timer fires while the handler waits on it.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // The platform activates a new window a little after showing it; the focus it takes
            // is part of what the tests look at, so wait for it, as long as qWaitForWindowActive.
            const bool focused = QGuiApplication::focusWindow() == box->windowHandle();
            if (box != m_waitingOn) {
                m_waitingOn = box;
                m_ticks = 0;
            }
            if (!focused && ++m_ticks < maxTicks)
                return;
            shown << wholeText(box) + QStringLiteral(" / ") + box->windowTitle();
            hadFocus << focused;
            plain << (box->icon() == QMessageBox::NoIcon
                      && box->standardButtons() == QMessageBox::Ok
                      && box->windowModality() == Qt::ApplicationModal);
            if (m_whileOpen)
                std::exchange(m_whileOpen, {})();
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start(tick);
    }

    QStringList shown;
    QList<bool> hadFocus; // whether each box held the focus when it was closed
    QList<bool> plain;    // no icon, one OK button, modal to the whole program

private:
    static constexpr int tick = 10;
    static constexpr int maxTicks = 5000 / tick;

    std::function<void()> m_whileOpen;
    QTimer m_timer;
    QPointer<QMessageBox> m_waitingOn;
    int m_ticks = 0;
};
