// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told beyond what Qt tells it by itself: containers by what they are,
// and news that no control's own change would carry.
#pragma once

#include <QString>
#include <QWidget>

namespace formkit {

// Shows a frame to assistive tools as a group of controls rather than as a window frame: a
// screen reader takes a frame for a top-level window of its own and keeps silent about the
// focus moving inside it. Before the frame is first asked for by an assistive tool.
void exposeAsGroup(QWidget *frame);

// Says a short message through the screen reader, as a notification, without drawing anything:
// a control of no size that the reader hears each time it is given a message.
class Announcer : public QWidget
{
public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &message);
};

} // namespace formkit
