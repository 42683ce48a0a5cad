// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spoken.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

namespace formkit {

namespace {

constexpr const char *roleProperty = "formkit_accessibleRole";

// Qt's own factories name a role by the widget's class; ours by what the widget was marked as.
QAccessibleInterface *markedRole(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

void markRole(QWidget *widget, QAccessible::Role role)
{
    // Factories installed later are asked first, and Qt's widgets install theirs at start.
    static const bool installed = [] {
        QAccessible::installFactory(markedRole);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(roleProperty, int(role));
}

} // namespace

void exposeAsGroup(QWidget *frame)
{
    markRole(frame, QAccessible::Grouping);
}

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    markRole(this, QAccessible::Notification);
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

void Announcer::announce(const QString &message)
{
    if (message.isEmpty())
        return;
    setAccessibleName(message);
    // Screen readers speak a notification as it comes into view; nothing is drawn for it.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace formkit
