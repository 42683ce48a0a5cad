// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modalguard.h"

#include "accessiblegeometry.h"
#include "rowlength.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace formkit {

namespace {

// Qt blocks the mouse and the keyboard for the windows behind a modal box, but lets actions
// through the accessibility interfaces reach them: a screen reader's "press" clicks a button
// behind the box. Each widget's own interface is wrapped in this one, which passes on
// everything that only reads and refuses everything that acts while a modal box other than the
// widget's own window is open.
class ModalGuard : public QAccessibleInterface,
                   public QAccessibleActionInterface,
                   public QAccessibleTextInterface,
                   public QAccessibleEditableTextInterface,
                   public QAccessibleValueInterface
{
public:
    explicit ModalGuard(QAccessibleInterface *inner)
        : m_inner(inner)
    { }

    ~ModalGuard() override
    {
        if (const QAccessible::Id id = QAccessible::uniqueId(m_inner))
            QAccessible::deleteAccessibleInterface(id);
    }

    // QAccessibleInterface
    bool isValid() const override { return m_inner->isValid(); }
    QObject *object() const override { return m_inner->object(); }
    QWindow *window() const override { return m_inner->window(); }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return m_inner->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return m_inner->focusChild(); }
    // Extents and points are the screen's pixels, as the tools on the bus count them.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface *found = child(i);
            if (found && found->isValid() && !found->state().invisible
                && found->rect().contains(x, y))
                return found;
        }
        return nullptr;
    }
    QAccessibleInterface *parent() const override { return m_inner->parent(); }
    QAccessibleInterface *child(int index) const override { return m_inner->child(index); }
    int childCount() const override { return m_inner->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return m_inner->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return m_inner->text(t); }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (!blocked())
            m_inner->setText(t, text);
    }
    QRect rect() const override { return toAccessibleScreen(m_inner->rect(), m_inner->window()); }
    QAccessible::Role role() const override { return m_inner->role(); }
    QAccessible::State state() const override { return m_inner->state(); }
    QColor foregroundColor() const override { return m_inner->foregroundColor(); }
    QColor backgroundColor() const override { return m_inner->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        void *inner = m_inner->interface_cast(type);
        if (!inner)
            return nullptr;
        switch (type) {
        case QAccessible::ActionInterface: return static_cast<QAccessibleActionInterface *>(this);
        case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            // Read-only text takes no change from outside either, as it takes none from the
            // keyboard (Qt's own facet changes it all the same): without the facet it offers none.
            if (m_inner->state().readOnly)
                return nullptr;
            return static_cast<QAccessibleEditableTextInterface *>(this);
        case QAccessible::ValueInterface: return static_cast<QAccessibleValueInterface *>(this);
        default: return inner;
        }
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return actions()->actionNames(); }
    QString localizedActionName(const QString &name) const override
    {
        return actions()->localizedActionName(name);
    }
    QString localizedActionDescription(const QString &name) const override
    {
        return actions()->localizedActionDescription(name);
    }
    void doAction(const QString &name) override
    {
        auto *button = qobject_cast<QAbstractButton *>(m_inner->object());
        if (name == QAccessibleActionInterface::pressAction() && button) {
            queueClick(button);
            return;
        }
        if (blocked())
            return;
        actions()->doAction(name);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return actions()->keyBindingsForAction(name);
    }

    // QAccessibleTextInterface
    void selection(int index, int *start, int *end) const override
    {
        texts()->selection(index, start, end);
    }
    int selectionCount() const override { return texts()->selectionCount(); }
    void addSelection(int start, int end) override
    {
        if (!blocked())
            texts()->addSelection(start, end);
    }
    void removeSelection(int index) override
    {
        if (!blocked())
            texts()->removeSelection(index);
    }
    void setSelection(int index, int start, int end) override
    {
        if (!blocked())
            texts()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return texts()->cursorPosition(); }
    void setCursorPosition(int position) override
    {
        if (!blocked())
            texts()->setCursorPosition(position);
    }
    QString text(int start, int end) const override { return texts()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                             int *end) const override
    {
        return texts()->textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                            int *end) const override
    {
        return texts()->textAfterOffset(offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                         int *end) const override
    {
        return texts()->textAtOffset(offset, type, start, end);
    }
    int characterCount() const override { return texts()->characterCount(); }
    QRect characterRect(int offset) const override
    {
        return toAccessibleScreen(texts()->characterRect(offset), m_inner->window());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return texts()->offsetAtPoint(fromAccessibleScreen(point, m_inner->window()));
    }
    void scrollToSubstring(int start, int end) override
    {
        if (!blocked())
            texts()->scrollToSubstring(start, end);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        return texts()->attributes(offset, start, end);
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override
    {
        if (!blocked() && rowsFit(start, end, {}))
            edits()->deleteText(start, end);
    }
    void insertText(int offset, const QString &text) override
    {
        if (!blocked() && rowsFit(offset, offset, text))
            edits()->insertText(offset, text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        if (!blocked() && rowsFit(start, end, text))
            edits()->replaceText(start, end, text);
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override { return values()->currentValue(); }
    void setCurrentValue(const QVariant &value) override
    {
        if (!blocked())
            values()->setCurrentValue(value);
    }
    QVariant maximumValue() const override { return values()->maximumValue(); }
    QVariant minimumValue() const override { return values()->minimumValue(); }
    QVariant minimumStepSize() const override { return values()->minimumStepSize(); }

private:
    // Blocked as the mouse is: the widget is outside the modal window that is open.
    static bool blocked(const QWidget *widget)
    {
        QWidget *modal = QApplication::activeModalWidget();
        return modal && widget && widget->window() != modal && !modal->isAncestorOf(widget);
    }
    bool blocked() const { return blocked(qobject_cast<QWidget *>(m_inner->object())); }

    // A click that opens a modal box runs the box's loop until it is closed; made inside the
    // call, it would hold back the caller's reply as long. Qt's own press animates the click and
    // lands later, after whatever input came meanwhile. The click is made as soon as the call
    // has been answered instead, and the box check made then: a box opened in between refuses it.
    static void queueClick(QAbstractButton *button)
    {
        QMetaObject::invokeMethod(
            button,
            [button] {
                if (button->isEnabled() && !blocked(button))
                    button->click();
            },
            Qt::QueuedConnection);
    }

    // A text that bounds its rows takes no change from outside that would leave a longer row,
    // as it takes none from the keyboard.
    bool rowsFit(int start, int end, const QString &text) const
    {
        const int limit = maximumRowLength(qobject_cast<QWidget *>(m_inner->object()));
        if (limit <= 0)
            return true;
        const QString whole = texts()->text(0, texts()->characterCount());
        return formkit::rowsFit(QStringView(whole).left(std::max(0, start)), text,
                                QStringView(whole).mid(std::max(start, end)), limit);
    }

    // Asked for only after interface_cast found the facet in the wrapped interface.
    QAccessibleActionInterface *actions() const { return m_inner->actionInterface(); }
    QAccessibleTextInterface *texts() const { return m_inner->textInterface(); }
    QAccessibleEditableTextInterface *edits() const { return m_inner->editableTextInterface(); }
    QAccessibleValueInterface *values() const { return m_inner->valueInterface(); }

    QAccessibleInterface *m_inner;
};

// The wrapped interface is Qt's own, made by the factories installed before this one; the
// object whose interface is being made is remembered so that asking for it does not come back
// here.
QObject *beingWrapped = nullptr;

QAccessibleInterface *guardedInterface(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType() || object == beingWrapped)
        return nullptr;
    QObject *const outer = std::exchange(beingWrapped, object);
    QAccessibleInterface *inner = QAccessible::queryAccessibleInterface(object);
    beingWrapped = outer;
    return inner ? new ModalGuard(inner) : nullptr;
}

} // namespace

void refuseAccessibleInputBehindModalBoxes()
{
    static bool installed = false;
    if (!std::exchange(installed, true))
        QAccessible::installFactory(guardedInterface);
}

} // namespace formkit
