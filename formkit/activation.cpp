// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "activation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace formkit {

namespace {

// One per application, owned by it: the registered forms and the last of them to be active.
class ActivationTracker : public QObject
{
public:
    explicit ActivationTracker(QObject *application)
        : QObject(application)
    {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                &ActivationTracker::focusWindowChanged);
    }

    void add(QWidget *form, std::function<void()> handler)
    {
        m_forms.push_back({form, std::move(handler)});
        form->installEventFilter(this);
    }

protected:
    // The first form shown when none is active is the one the window system will activate; it
    // is activated as it shows, so its handler's changes are already there in its first frame.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !m_lastActive) {
            for (const Entry &entry : m_forms) {
                if (entry.form == watched) {
                    activate(entry);
                    break;
                }
            }
        }
        return false;
    }

private:
    struct Entry {
        QPointer<QWidget> form;
        std::function<void()> handler;
    };

    void focusWindowChanged(QWindow *window)
    {
        std::erase_if(m_forms, [](const Entry &entry) { return entry.form.isNull(); });
        if (!window)
            return; // focus left the program
        for (const Entry &entry : m_forms) {
            if (entry.form->windowHandle() != window)
                continue;
            if (entry.form != m_lastActive)
                activate(entry);
            // else: back from another program or from a message box
            return;
        }
    }

    void activate(const Entry &entry)
    {
        m_lastActive = entry.form;
        // Copied: the handler may register or destroy forms.
        const std::function<void()> handler = entry.handler;
        handler();
    }

    std::vector<Entry> m_forms;
    QPointer<QWidget> m_lastActive;
};

QPointer<ActivationTracker> tracker;

} // namespace

void onFormActivate(QWidget *form, std::function<void()> handler)
{
    if (!tracker)
        tracker = new ActivationTracker(QCoreApplication::instance());
    tracker->add(form, std::move(handler));
}

} // namespace formkit
