// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formscroller.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace formkit {

namespace {

// Scrolls a form's controls within a client area smaller than designed: each moved by the
// offset, under scroll bars of the form's own along the right and bottom edges.
class FormScroller : public QObject
{
public:
    // Parented to the form, so it goes with it and scrollerOf() finds it among the form's
    // children.
    FormScroller(QWidget *form, QSize designed)
        : QObject(form)
        , m_form(form)
        , m_designed(designed)
    {
        // The order fixes the indices used everywhere below: m_bars[0] is horizontal, m_bars[1]
        // vertical.
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            auto *bar = new QScrollBar(orientation, form);
            // Hidden explicitly, or a bar made before the form is shown would appear along with
            // it; relayout() decides later.
            bar->hide();
            bar->setFocusPolicy(Qt::NoFocus);
            connect(bar, &QScrollBar::valueChanged, this, &FormScroller::follow);
            m_bars.push_back(bar);
        }
        form->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget *, QWidget *now) { reveal(now); });
    }

    // Once the form has fitted its own content to its new size.
    void relayoutSoon()
    {
        // Queued because the filter sees a resize before the form's own handler does. Several
        // pending calls do no harm, as each measures afresh.
        QMetaObject::invokeMethod(this, &FormScroller::relayout, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_form)
            return false;
        if (event->type() == QEvent::Resize)
            relayoutSoon();
        // A wheel turned over a control that does not scroll itself scrolls the form.
        if (event->type() == QEvent::Wheel && m_bars[1]->isVisible()) {
            QCoreApplication::sendEvent(m_bars[1], event);
            return true;
        }
        return false;
    }

private:
    bool isBar(const QWidget *widget) const { return widget == m_bars[0] || widget == m_bars[1]; }

    // The controls' extent as unscrolled, no more than the designed client area.
    QSize content() const
    {
        // Adding m_offset undoes the scrolling, so the result is the same at any bar position.
        // Child windows are left out, since their positions are not relative to the form. Without
        // controls the extent is null and the size 0 x 0.
        QRect extent;
        for (QObject *child : m_form->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isWindow() && !isBar(widget))
                extent |= widget->geometry().translated(m_offset);
        }
        return QSize(extent.right() + 1, extent.bottom() + 1)
            .boundedTo(m_designed)
            .expandedTo(QSize(0, 0));
    }

    void relayout()
    {
        const QSize wanted = content();
        const int thickness = m_bars[1]->sizeHint().width();
        QSize view = m_form->size();
        // Each bar takes room from the other direction, so one can make the other necessary. With
        // bars 16 thick, content of 400 x 300 in a form of 400 x 250 needs the vertical bar; that
        // leaves a width of 384, so the horizontal one follows and the view becomes 384 x 234,
        // with ranges of 16 and 66.
        bool across = wanted.width() > view.width();
        bool down = wanted.height() > view.height();
        if (across)
            view.rheight() -= thickness;
        down = down || wanted.height() > view.height();
        if (down)
            view.rwidth() -= thickness;
        if (!across && wanted.width() > view.width()) {
            across = true;
            view.rheight() -= thickness;
        }
        QScrollBar *horizontal = m_bars[0];
        QScrollBar *vertical = m_bars[1];
        horizontal->setGeometry(0, m_form->height() - thickness, view.width(), thickness);
        vertical->setGeometry(m_form->width() - thickness, 0, thickness, view.height());
        // A range shrunk to 0 pulls the bar's value back to 0, and valueChanged then has follow()
        // return the controls to their unscrolled places.
        horizontal->setRange(0, across ? wanted.width() - view.width() : 0);
        vertical->setRange(0, down ? wanted.height() - view.height() : 0);
        horizontal->setPageStep(view.width());
        vertical->setPageStep(view.height());
        horizontal->setSingleStep(20);
        vertical->setSingleStep(20);
        horizontal->setVisible(across);
        vertical->setVisible(down);
        for (QScrollBar *bar : m_bars)
            bar->raise();
        m_view = view;
        follow();
    }

    // Moves the controls to the bars' offset.
    void follow()
    {
        const QPoint offset(m_bars[0]->value(), m_bars[1]->value());
        // Old offset minus new: scrolling from 0 to 20 moves the controls by -20. Only the
        // difference is applied, so m_offset must match what the controls have already been moved
        // by.
        const QPoint by = m_offset - offset;
        if (by.isNull())
            return;
        m_offset = offset;
        for (QObject *child : m_form->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isWindow() && !isBar(widget))
                widget->move(widget->pos() + by);
        }
    }

    // A control that takes the focus is scrolled into view, as a keyboard user needs it.
    void reveal(QWidget *focused)
    {
        // The signal covers the whole application, and its widget is null when focus leaves it.
        // m_view is empty until the first relayout().
        if (!focused || focused->window() != m_form || isBar(focused) || m_view.isEmpty())
            return;
        const QRect place(focused->mapTo(m_form, QPoint()), focused->size());
        const QRect view(QPoint(), m_view);
        if (view.contains(place))
            return;
        auto along = [](int start, int length, int viewLength) {
            if (start < 0)
                return start;
            // In a view of 100, a control at 90 and 30 long scrolls by 20, just enough to show its
            // end. One at 10 and 150 long scrolls by 10 only, so its start stays visible.
            return start + length > viewLength ? std::min(start, start + length - viewLength) : 0;
        };
        m_bars[0]->setValue(m_bars[0]->value()
                            + along(place.left(), place.width(), m_view.width()));
        m_bars[1]->setValue(m_bars[1]->value()
                            + along(place.top(), place.height(), m_view.height()));
    }

    QWidget *m_form;
    QSize m_designed;
    std::vector<QScrollBar *> m_bars;
    // The scrolling currently applied to the controls' positions.
    QPoint m_offset;
    // The form's area not taken by bars, as of the last relayout().
    QSize m_view;
};

FormScroller *scrollerOf(const QWidget *form)
{
    for (QObject *child : form->children()) {
        // FormScroller has no Q_OBJECT macro, so qobject_cast could not tell it apart.
        if (auto *found = dynamic_cast<FormScroller *>(child))
            return found;
    }
    return nullptr;
}

} // namespace

bool scrollsItsControls(const QWidget *form)
{
    return form && scrollerOf(form);
}

void fitClientIntoArea(QWidget *form, QSize designed, QMargins frame, const QRect &area)
{
    const qreal ratio = form->devicePixelRatioF();
    // At a fractional ratio a logical size need not be whole in physical pixels (101 at 1.5 gives
    // 151.5), so one unit is held back.
    const int rounding = ratio == std::floor(ratio) ? 0 : 1;
    // Not so small that nothing of it is left to scroll.
    const QSize room(std::max(area.width() - frame.left() - frame.right() - rounding, 160),
                     std::max(area.height() - frame.top() - frame.bottom() - rounding, 120));
    // Each dimension is limited separately: a form too tall keeps its designed width.
    const QSize client = designed.boundedTo(room);
    FormScroller *scroller = scrollerOf(form);
    if (client == form->size())
        return;
    // Made at the first shrinking only and kept afterwards, along with the designed size given
    // then.
    if (!scroller && client != designed)
        scroller = new FormScroller(form, designed);
    form->setFixedSize(client);
    // Asked for explicitly as well, since a hidden form gets its resize event only when shown.
    if (scroller)
        scroller->relayoutSoon();
}

} // namespace formkit
