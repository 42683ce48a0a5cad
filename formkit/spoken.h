// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told beyond what Qt tells it by itself: containers by what they are,
// and news that no control's own change would carry.
#pragma once

#include <QFrame>
#include <QMenu>
#include <QString>
#include <QWidget>

namespace formkit {

// Lets the controls below be shown to assistive tools as what they are. Called with the
// application object, before the guard behind modal boxes, so that the guard wraps them too;
// they call it themselves where that was not done.
void installSpokenRoles();

// A frame round a group of controls, shown to assistive tools as that group: a screen reader
// takes a plain frame for a top-level window of its own, never active, and keeps silent about
// the focus moving inside it.
class GroupFrame : public QFrame
{
    Q_OBJECT

public:
    explicit GroupFrame(QWidget *parent = nullptr);
};

// Says a short message through the screen reader, as a notification, without drawing anything:
// a hidden control that the reader hears each time it is given a message.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &message);
};

// Has a screen reader say each item's shortcut with the item, as it does on other toolkits' menus
// (Qt reports the shortcut where the reader looks for the whole key path). For the menu's
// items as they are now.
void speakShortcuts(QMenu *menu);

// While it lives, the text that a change of widget's text removes at position is reported to
// assistive tools as removed: Qt reports it as as many spaces, so that a screen reader says
// "space" for the letter Backspace took away.
class RemovedText
{
public:
    RemovedText(QWidget *widget, int position, const QString &text);
    ~RemovedText();
    RemovedText(const RemovedText &) = delete;
    RemovedText &operator=(const RemovedText &) = delete;
};

} // namespace formkit
