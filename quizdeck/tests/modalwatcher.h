// Closes every modal box as soon as it is up, recording what it said.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <functional>

class ModalWatcher : public QObject
{
public:
    // While a box is open, duringBox (if set) runs once before the box is closed.
    explicit ModalWatcher(std::function<void()> duringBox = {})
        : m_duringBox(std::move(duringBox))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
        m_timer.start(10);
    }

    QStringList boxes;  // "caption: text"

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
        if (m_duringBox)
            m_duringBox();
        box->accept();
    }

    std::function<void()> m_duringBox;
    QTimer m_timer;
};
