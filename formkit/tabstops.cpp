// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tabstops.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPointer>

#include <utility>

namespace formkit {

namespace {

// Keeps a group of buttons reachable by Tab: an event filter on each one notices when it is
// enabled or disabled, and the repair then gives Tab focus to one enabled button if none has it.
class ExclusiveTabStop : public QObject
{
public:
    ExclusiveTabStop(const QList<QAbstractButton *> &buttons, QObject *parent)
        : QObject(parent)
    {
        for (QAbstractButton *button : buttons) {
            m_buttons << button;
            button->installEventFilter(this);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends this after the state has changed, so isEnabled() already gives the new value.
        if (event->type() == QEvent::EnabledChange)
            repair();
        return QObject::eventFilter(watched, event);
    }

private:
    // The checked button where it is enabled, as Qt would choose, else the first enabled one.
    void repair()
    {
        QAbstractButton *candidate = nullptr;
        for (QAbstractButton *button : std::as_const(m_buttons)) {
            if (!button || !button->isEnabled())
                continue;
            if (button->focusPolicy() & Qt::TabFocus)
                return;
            // With three enabled buttons and the third checked, the candidate goes from first to
            // third.
            if (!candidate || button->isChecked())
                candidate = button;
        }
        // Null when all are disabled; the OR keeps the button's click focus.
        if (candidate)
            candidate->setFocusPolicy(Qt::FocusPolicy(candidate->focusPolicy() | Qt::TabFocus));
    }

    QList<QPointer<QAbstractButton>> m_buttons;
};

} // namespace

void keepExclusiveButtonsReachable(const QList<QAbstractButton *> &buttons)
{
    // The first button owns the filter object, which is deleted with it.
    if (!buttons.isEmpty())
        new ExclusiveTabStop(buttons, buttons.first());
}

} // namespace formkit
