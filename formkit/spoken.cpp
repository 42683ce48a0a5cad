// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spoken.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <utility>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace formkit {

namespace {

QAccessibleInterface *spokenRole(const QString &className, QObject *object)
{
    if (className == QLatin1String(GroupFrame::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

// Before any other of the program's factories: those installed later are asked first, and
// the guard behind modal boxes wraps what this one makes.
const bool spokenRolesInstalled = [] {
    QAccessible::installFactory(spokenRole);
    return true;
}();

struct Removal {
    QPointer<QWidget> widget;
    int position = 0;
    QString text;
};
Removal pendingRemoval;
QAccessible::UpdateHandler earlierHandler = nullptr;
bool handlerInstalled = false;

void passOn(QAccessibleEvent *event)
{
    if (earlierHandler) {
        earlierHandler(event);
        return;
    }
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    if (QPlatformAccessibility *platform = integration ? integration->accessibility() : nullptr)
        platform->notifyAccessibilityUpdate(event);
}

void withRemovedText(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TextRemoved && pendingRemoval.widget
        && event->object() == pendingRemoval.widget.data()) {
        const auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
        if (removed->changePosition() == pendingRemoval.position
            && removed->textRemoved().size() == pendingRemoval.text.size()) {
            QAccessibleTextRemoveEvent told(event->object(), removed->changePosition(), pendingRemoval.text);
            told.setCursorPosition(removed->cursorPosition());
            passOn(&told);
            return;
        }
    }
    passOn(event);
}

} // namespace

RemovedText::RemovedText(QWidget *widget, int position, const QString &text)
{
    if (!std::exchange(handlerInstalled, true))
        earlierHandler = QAccessible::installUpdateHandler(withRemovedText);
    pendingRemoval = {widget, position, text};
}

RemovedText::~RemovedText()
{
    pendingRemoval = {};
}

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Kept hidden: showing it with its window would be heard as a notification too.
    hide();
}

void Announcer::announce(const QString &message)
{
    if (message.isEmpty())
        return;
    setAccessibleName(message);
    // Screen readers speak a notification as it comes into view; it is only said to.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace formkit
