// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memo.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <cmath>
#include <utility>

namespace {

// Borders and inner margins of the classic edit control.
constexpr int borderWidth = 2;
constexpr qreal textMargin = 1;

} // namespace

Memo::Memo(QWidget *parent, const char *name, const quiz::Box &box, const formkit::FontSpec &font,
           bool readOnly, const QString &text)
    : QTextEdit(parent)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(box.left, box.top, box.width, box.height);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(borderWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);

    formkit::applyFont(this, font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, formkit::toQColor(formkit::TColor::clWindow));
    setPalette(palette);

    document()->setDocumentMargin(textMargin);
    m_text = text;
    if (readOnly) {
        setReadOnly(true);
        // Read-only text still takes the caret and can be selected and copied.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

// Most of the quiz's texts wait in hidden windows: a text is laid out and fitted only when its
// memo is first about to be seen, and only once, so what the user types there stays.
void Memo::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        document()->setTextWidth(contentsRect().width());
        setPlainText(std::exchange(m_text, QString()));
        fitLineHeight();
    }
    QTextEdit::showEvent(event);
}

void Memo::setLineHeight(qreal height)
{
    m_lineHeight = height;
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(height, QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(format);
    document()->setUndoRedoEnabled(true);
}

// The stand-in fonts are much taller than the faces the boxes were made for, so the rows are
// spaced by a fixed height: the font's own spacing where it fits, tighter where the box would
// otherwise cut off the last rows. The rows of text then also fit as boxes, so the caret on
// them never scrolls the memo.
void Memo::fitLineHeight()
{
    const QFontMetricsF metrics(font());
    const qreal natural = std::ceil(metrics.lineSpacing());
    const qreal floor = std::ceil(metrics.ascent() * 0.75 + metrics.descent() * 0.5);
    const int height = contentsRect().height();

    document()->size();  // the rows as the font spaces them, at the memo's width
    QTextBlock lastText;
    int rows = 0, rowsToLastText = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        rows += std::max(1, block.layout()->lineCount());
        if (!block.text().trimmed().isEmpty()) {
            lastText = block;
            rowsToLastText = rows;
        }
    }
    if (!lastText.isValid())
        return;

    // Where the rows of text fit as boxes only their ink is left to check.
    qreal candidate = std::min(natural, std::floor((height - 2 * textMargin) / rowsToLastText));
    for (;;) {
        setLineHeight(candidate);
        bool fits = document()->documentLayout()->blockBoundingRect(lastText).bottom() + textMargin <= height;
        for (const QRectF &ink : rowInk())
            fits = fits && ink.top() >= 0 && ink.bottom() <= height;
        if (fits || candidate <= floor)
            break;
        candidate -= 1;
    }
}

QList<QRectF> Memo::rowInk() const
{
    QList<QRectF> ink;
    const QFontMetricsF metrics(font());
    const qreal scroll = verticalScrollBar()->value();
    document()->size();  // lays the document out if it is not yet
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QPointF origin = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString row = block.text().mid(line.textStart(), line.textLength());
            QRectF rect = metrics.tightBoundingRect(row);
            if (rect.isEmpty())
                continue;
            const qreal baseline = origin.y() + line.y() + line.ascent() - scroll;
            rect.translate(origin.x() + line.x(), baseline);
            ink << rect;
        }
    }
    return ink;
}

QMenu *Memo::createContextMenu(const QPoint &position)
{
    QMenu *menu = createStandardContextMenu(position);
    struct Caption {
        const char *action;
        const char *text;
    };
    static constexpr Caption captions[] = {
        {"edit-undo", "&Отменить"},       {"edit-redo", "&Повторить"}, {"edit-cut", "&Вырезать"},
        {"edit-copy", "&Копировать"},     {"edit-paste", "Вст&авить"}, {"edit-delete", "&Удалить"},
        {"select-all", "Выделить &все"},
    };
    for (QAction *action : menu->actions()) {
        for (const Caption &caption : captions) {
            if (action->objectName() != QLatin1String(caption.action))
                continue;
            // Keep the shortcut Qt shows after the tab.
            const QString text = action->text();
            const qsizetype tab = text.indexOf(QLatin1Char('\t'));
            action->setText(QString::fromUtf8(caption.text) + (tab < 0 ? QString() : text.mid(tab)));
        }
    }
    return menu;
}

void Memo::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu(event->pos());
    menu->exec(event->globalPos());
    delete menu;
}
