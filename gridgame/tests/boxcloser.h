// Presses OK on every message box once it has the focus, and remembers what each one said.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

class BoxCloser
{
public:
    BoxCloser()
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
            shown << box->text() + QStringLiteral(" / ") + box->windowTitle();
            hadFocus << focused;
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start(tick);
    }

    QStringList shown;
    QList<bool> hadFocus;  // whether each box held the focus when it was closed

private:
    static constexpr int tick = 10;
    static constexpr int maxTicks = 5000 / tick;

    QTimer m_timer;
    QPointer<QMessageBox> m_waitingOn;
    int m_ticks = 0;
};
