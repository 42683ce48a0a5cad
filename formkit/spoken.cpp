// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spoken.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QPointer>
#include <QVariant>

#include <utility>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace formkit {

namespace {

// Answers assistive tools with interfaces and events of its own in place of some of Qt's. A
// factory registered with QAccessible builds them for marked menu actions, group frames and
// announcers; speakShortcuts stores an action's menu under this property, and the factory reads it
// back. Apart from that, a global update handler looks at accessibility events on their way to the
// platform and swaps in the real text for a removal that a live RemovedText has recorded in
// pendingRemoval.
constexpr const char *menuProperty = "formkit_spokenShortcutMenu";

// A menu item as Qt's own, with its shortcut where screen readers take the accelerator from:
// the last of the key bindings "mnemonic;key path;accelerator".
class ShortcutMenuItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ShortcutMenuItem(QMenu *menu, QAction *action)
        : m_menu(menu)
        , m_action(action)
    { }

    // An assistive tool may hold the interface longer than the menu or action lives; both are
    // QPointers, so it then turns invalid instead of dangling.
    bool isValid() const override { return m_menu && m_action; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_menu.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name: {
            QString name = m_action->text();
            // Without a tab indexOf gives -1, for which left returns the whole text:
            // "&Open\tCtrl+O" and "&Open" both become "Open".
            return name.left(name.indexOf(u'\t')).remove(u'&');
        }
        case QAccessible::Accelerator: return shortcut();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect place = m_menu->actionGeometry(m_action);
        // actionGeometry is relative to the menu, while accessibility rectangles are in screen
        // coordinates.
        return {m_menu->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = state.selectable = true;
        state.disabled = !m_action->isEnabled();
        state.invisible = !m_menu->isVisible() || !m_action->isVisible();
        if (m_menu->activeAction() == m_action)
            state.focused = state.selected = state.hotTracked = true;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name != pressAction() || !isValid() || !m_action->isEnabled() || !m_menu->isVisible())
            return;
        // As a click on it: the menu closes and the item acts.
        m_menu->setActiveAction(m_action);
        // Queued, so that the caller gets its answer before the action runs, which may open a
        // modal dialog. The captured QPointers and the state are checked again, since the menu may
        // have closed or the action gone by then.
        QMetaObject::invokeMethod(
            m_menu,
            [menu = m_menu, action = m_action] {
                if (menu && action && menu->isVisible() && action->isEnabled()) {
                    menu->hide();
                    action->trigger();
                }
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString &) const override
    {
        const QString keys = shortcut();
        // The empty first entry keeps the shortcut out of the first place; an item without a
        // shortcut gives no entries at all.
        return keys.isEmpty() ? QStringList() : QStringList{QString(), keys};
    }

private:
    QString shortcut() const
    {
        return m_action ? m_action->shortcut().toString(QKeySequence::NativeText) : QString();
    }

    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

// QAccessible calls this with an object's class name, then with those of its base classes, until
// some factory answers; null leaves the object to the others. An action that was never marked, or
// has since left its menu, gets null here.
QAccessibleInterface *spokenRole(const QString &className, QObject *object)
{
    if (className == QLatin1String("QAction")) {
        auto *menu = qobject_cast<QMenu *>(object->property(menuProperty).value<QObject *>());
        auto *action = static_cast<QAction *>(object);
        return menu && menu->actions().contains(action) ? new ShortcutMenuItem(menu, action)
                                                        : nullptr;
    }
    if (className == QLatin1String(GroupFrame::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

// The one removal being made now; a null widget means there is none.
struct Removal {
    QPointer<QWidget> widget;
    int position = 0;
    QString text;
};
Removal pendingRemoval;
QAccessible::UpdateHandler earlierHandler = nullptr;
bool handlerInstalled = false;

// An installed update handler takes the place of Qt's own delivery, so an event not handed on here
// would never reach assistive tools.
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

// Widget, position and length must all match: with "ab" recorded at 3, a removal of two characters
// at 3 is sent on as "ab", one of three characters unchanged.
void withRemovedText(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TextRemoved && pendingRemoval.widget
        && event->object() == pendingRemoval.widget.data()) {
        const auto *removed = static_cast<QAccessibleTextRemoveEvent *>(event);
        if (removed->changePosition() == pendingRemoval.position
            && removed->textRemoved().size() == pendingRemoval.text.size()) {
            QAccessibleTextRemoveEvent told(event->object(), removed->changePosition(),
                                            pendingRemoval.text);
            // The new event's constructor puts the cursor at the removal's position, so the
            // original one is carried over.
            told.setCursorPosition(removed->cursorPosition());
            passOn(&told);
            return;
        }
    }
    passOn(event);
}

} // namespace

void installSpokenRoles()
{
    // Qt forgets installed factories with its application object; it keeps one only once.
    QAccessible::installFactory(spokenRole);
}

GroupFrame::GroupFrame(QWidget *parent)
    : QFrame(parent)
{
    installSpokenRoles();
}

// Separators and submenu entries stay unmarked and keep Qt's own interfaces. An action in several
// menus is tied to the one passed last.
void speakShortcuts(QMenu *menu)
{
    installSpokenRoles();
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && !action->menu())
            action->setProperty(menuProperty, QVariant::fromValue<QObject *>(menu));
    }
}

RemovedText::RemovedText(QWidget *widget, int position, const QString &text)
{
    // Installed once for the whole run: a second installation would return withRemovedText itself
    // as the earlier handler, and passOn would recurse without end.
    if (!std::exchange(handlerInstalled, true))
        earlierHandler = QAccessible::installUpdateHandler(withRemovedText);
    // There is room for one removal, so these objects must not overlap: a second replaces the
    // first, and the destructor of either clears it.
    pendingRemoval = {widget, position, text};
}

RemovedText::~RemovedText()
{
    pendingRemoval = {};
}

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    installSpokenRoles();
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
    // Set before the event goes out, as a reader that hears the event asks for the name to speak.
    setAccessibleName(message);
    // Screen readers speak a notification as it comes into view; it is only said to.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace formkit
