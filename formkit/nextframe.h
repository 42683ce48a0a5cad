// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Work put off until a widget's next paint is on the screen.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace formkit {

// Runs a job once, just after a widget's next paint has gone to the screen (for a window not
// shown yet, its first frame): for work the user need not wait for, which would otherwise
// delay that frame.
class NextFrame : public QObject
{
public:
    using QObject::QObject;

    // Replaces a job that has not run yet.
    void arm(QWidget *widget, std::function<void()> job);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_widget;
    std::function<void()> m_job;
};

// The same for a single job, by an object of its own that goes with it.
void afterNextFrame(QWidget *widget, std::function<void()> job);

} // namespace formkit
