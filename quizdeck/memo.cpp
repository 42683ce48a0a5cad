// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memo.h"

#include "markup.h"
#include "messagebox.h"
#include "topics.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Borders and inner margins of the classic edit control.
constexpr int borderWidth = 2;
constexpr qreal textMargin = 1;
// What a centred row keeps clear on either side, so that a long one never touches the border.
constexpr qreal centredSideMargin = 6;
// Set off from the question's black, as the board's titles are.
constexpr formkit::TColor answerColor = formkit::TColor::clMaroon;

// A row of markup at the cursor: raised and lowered text as the platform's rich text has it, so
// that a screen reader reads the characters themselves.
void insertMarkup(QTextCursor &cursor, QStringView row, const QTextCharFormat &base)
{
    for (const quiz::MarkupRun &run : quiz::parseMarkup(row)) {
        QTextCharFormat format = base;
        if (run.shift == quiz::MarkupRun::Raised)
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (run.shift == quiz::MarkupRun::Lowered)
            format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        cursor.insertText(run.text, format);
    }
}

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
    setProperty("maximumRowLength", maximumRowLength);  // for changes from assistive tools

    formkit::applyFont(this, font);
    m_designedSize = this->font().pixelSize();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, formkit::toQColor(formkit::TColor::clWindow));
    setPalette(palette);

    document()->setDocumentMargin(textMargin);
    m_text = text;
    if (readOnly) {
        setReadOnly(true);
        // Read-only text can still be selected and copied, by the keyboard too; but a caret in it
        // would only tell the room that it can be typed into.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setCursorWidth(0);
    }
    QScrollBar *bar = verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (m_limiting)
            return;
        m_qtMaximum = maximum;
        limitScroll();
    });
    connect(bar, &QScrollBar::valueChanged, this, &Memo::snapScroll);
    // The caret taken into the empty rows below the text may take the view with it.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        if (!isReadOnly())
            limitScroll();
    });
}

// Most of the quiz's texts wait in hidden windows: a text is laid out and fitted only when its
// memo is first about to be seen, and only once, so what the user types there stays.
void Memo::showEvent(QShowEvent *event)
{
    ensureLoaded();
    // A question opens at its top, wherever it was left.
    if (!event->spontaneous())
        verticalScrollBar()->setValue(0);
    QTextEdit::showEvent(event);
}

void Memo::setContent(const QStringList &rows, int trailingEmpty)
{
    QStringList all = rows;
    for (int i = 0; i < trailingEmpty; ++i)
        all << QString();
    m_text = all.join(QLatin1Char('\n'));
    // Markup needs a character of its own; a text without one is set as plain text, as always.
    m_markup = std::any_of(m_text.cbegin(), m_text.cend(), quiz::isMarkupCharacter);
    m_loaded = false;
    m_answer.clear();
    m_answerShown = false;
    m_answerRange = QTextCursor();
    if (isVisible()) {
        ensureLoaded();
        verticalScrollBar()->setValue(0);
    }
}

void Memo::setAnswer(const QStringList &rows)
{
    setAnswerShown(false);
    m_answer = rows;
}

void Memo::setAnswerShown(bool shown)
{
    if (shown == m_answerShown || (shown && m_answer.isEmpty()))
        return;
    ensureLoaded();
    document()->setUndoRedoEnabled(false);
    if (shown) {
        // Right below the text's last row, not below the empty rows under it.
        QTextBlock last = document()->lastBlock();
        while (last.previous().isValid() && last.text().trimmed().isEmpty())
            last = last.previous();
        QTextCursor cursor(last);
        cursor.movePosition(QTextCursor::EndOfBlock);
        const int start = cursor.position();
        QTextCharFormat answer;
        answer.setForeground(formkit::toQColor(answerColor));
        cursor.beginEditBlock();
        for (const QString &row : m_answer) {
            cursor.insertBlock();
            insertMarkup(cursor, row, answer);
        }
        cursor.endEditBlock();
        m_answerRange = QTextCursor(document());
        m_answerRange.setPosition(start);
        m_answerRange.setPosition(cursor.position(), QTextCursor::KeepAnchor);
        // Its ink is measured piece by piece, as raised text is.
        m_markupWithoutAnswer = std::exchange(m_markup, true);
    } else {
        m_answerRange.removeSelectedText();
        m_answerRange = QTextCursor();
        m_markup = m_markupWithoutAnswer;
    }
    document()->setUndoRedoEnabled(true);
    m_answerShown = shown;
    startFitting();
    fitText();
    // The answer in view, or the question from its top again.
    verticalScrollBar()->setValue(shown ? verticalScrollBar()->maximum() : 0);
}

bool Memo::touchesAnswer(int start, int end) const
{
    return m_answerShown && std::max(start, end) > m_answerRange.selectionStart();
}

void Memo::ensureLoaded()
{
    if (!m_loaded)
        load();
}

void Memo::fitInto(const QRect &box)
{
    if (box == geometry())
        return;
    setGeometry(box);
    if (!m_loaded)
        return;
    // From the designed size down, as when it was first laid out; the text stays as it is.
    startFitting();
    fitText();
}

void Memo::startFitting()
{
    if (font().pixelSize() != m_designedSize) {
        QFont designed = font();
        designed.setPixelSize(m_designedSize);
        setFont(designed);
    }
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setTextWidth(contentsRect().width());
}

void Memo::load()
{
    m_loaded = true;
    startFitting();
    const QString text = std::exchange(m_text, QString());
    if (!m_markup) {
        setPlainText(text);
    } else {
        document()->setUndoRedoEnabled(false);
        document()->clear();
        QTextCursor cursor(document());
        // One layout for the whole text, not one an insertion.
        cursor.beginEditBlock();
        const QStringList rows = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (i > 0)
                cursor.insertBlock();
            insertMarkup(cursor, rows[i], QTextCharFormat());
        }
        cursor.endEditBlock();
        document()->setUndoRedoEnabled(true);
        moveCursor(QTextCursor::Start);
    }
    centreUnindentedRows();
    fitText();
}

void Memo::centreUnindentedRows()
{
    QTextFrameFormat frame = document()->rootFrame()->frameFormat();
    const qreal side = m_centres ? centredSideMargin : textMargin;
    if (frame.leftMargin() != side || frame.rightMargin() != side) {
        frame.setLeftMargin(side);
        frame.setRightMargin(side);
        document()->rootFrame()->setFrameFormat(frame);
    }
    if (!m_centres)
        return;
    document()->setUndoRedoEnabled(false);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty() || block.text().front().isSpace())
            continue;
        QTextCursor cursor(block);
        QTextBlockFormat format;
        format.setAlignment(Qt::AlignHCenter);
        cursor.mergeBlockFormat(format);
    }
    document()->setUndoRedoEnabled(true);
}

// A text of any length fits its box: its rows wrap at the box's width, and where they are more
// than the box holds the font steps down, to no less than half its size and no less than a
// size a room can still read; past that the box scrolls by whole rows.
void Memo::fitText()
{
    fitLineHeight();
    if (textFits())
        return;
    auto fitAt = [this](int size) {
        QFont smaller = font();
        smaller.setPixelSize(size);
        setFont(smaller);
        fitLineHeight();
        return textFits();
    };
    // The largest size that fits, found by halving: a smaller font never needs more room.
    const int lowest = std::max(14, (m_designedSize + 1) / 2);
    int largest = 0;
    for (int low = lowest, high = m_designedSize - 1; low <= high;) {
        const int size = (low + high) / 2;
        if (fitAt(size)) {
            largest = size;
            low = size + 1;
        } else {
            high = size - 1;
        }
    }
    if (largest > 0 && font().pixelSize() != largest)
        fitAt(largest);
    else if (largest == 0 && font().pixelSize() != lowest)
        fitAt(lowest);
    if (!textFits()) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // A hidden memo's viewport takes its new width only as it is shown.
        document()->setTextWidth(contentsRect().width() - verticalScrollBar()->sizeHint().width());
        fitLineHeight();
    }
}

// Qt's drag of a selection does not end on X and meanwhile keeps every window of the program
// from taking input; nobody needs a read-only text dragged. Dropping the selection before the
// press lets the press start a new selection instead of a drag; selecting and copying stay.
void Memo::mousePressEvent(QMouseEvent *event)
{
    if (isReadOnly() && event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)
        && textCursor().hasSelection()) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QTextEdit::mousePressEvent(event);
}

// Pasted and dropped text goes in as text, so that its rows take the format of the row they
// start in, with its line height; one insertion, however long the text.
void Memo::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source || !source->hasText()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    if (touchesAnswer(cursor.selectionStart(), cursor.selectionEnd())) {
        QApplication::beep();
        return;
    }
    if (!rowsFit(cursor.selectionStart(), cursor.selectionEnd(), source->text())) {
        // Shown once the paste or drop has returned: a drop may still be in the drag's loop.
        QMetaObject::invokeMethod(this, [] {
            formkit::ShowMessageBox(QStringLiteral("Строка слишком длинная: в одной строке может быть не больше %1 знаков.")
                                        .arg(maximumRowLength),
                                    QString::fromUtf8(quiz::WarningCaption));
        }, Qt::QueuedConnection);
        return;
    }
    cursor.insertText(source->text());
    setTextCursor(cursor);
}

// A memo scrolls only as far as its text needs, which is not at all where the text fits: a
// read-only one to its last row of text, an editable one to its last row of text or the
// caret's, whichever is lower. Either is rounded up to a whole row, so that it can end on one.
void Memo::limitScroll()
{
    const int row = int(m_lineHeight);
    int allowed = 0;
    if (isReadOnly()) {
        allowed = std::min(m_qtMaximum, m_textScroll);
    } else if (row <= 0) {
        allowed = m_qtMaximum;
    } else {
        QTextBlock last = document()->lastBlock();
        while (last.previous().isValid() && last.text().trimmed().isEmpty())
            last = last.previous();
        const QAbstractTextDocumentLayout *layout = document()->documentLayout();
        const qreal bottom = std::max(layout->blockBoundingRect(last).bottom(),
                                      layout->blockBoundingRect(textCursor().block()).bottom());
        const int overflow = int(std::ceil(bottom)) - contentsRect().height();
        allowed = overflow <= 0 ? 0 : std::min((overflow + row - 1) / row, (m_qtMaximum + row - 1) / row) * row;
    }
    QScrollBar *bar = verticalScrollBar();
    if (allowed != bar->maximum()) {
        m_limiting = true;
        bar->setRange(0, allowed);
        m_limiting = false;
    }
}

// The memo scrolls by whole rows: down to the next row's start, up to the current row's start.
void Memo::snapScroll(int value)
{
    const int row = int(m_lineHeight);
    if (row <= 0 || value % row == 0) {
        m_scroll = value;
        return;
    }
    const int snapped = value > m_scroll ? (value / row + 1) * row : value / row * row;
    m_scroll = std::min(snapped, verticalScrollBar()->maximum());
    verticalScrollBar()->setValue(m_scroll);
}

// Where the viewport would show the ink of a row only in part: the top of that ink, or the
// viewport's height if every row it shows is whole. Only the rows on screen are looked at.
int Memo::cutRowTop() const
{
    const int height = contentsRect().height();
    const qreal scroll = verticalScrollBar()->value();
    const QFontMetricsF metrics(font());
    const int first = document()->documentLayout()->hitTest(QPointF(0, scroll), Qt::FuzzyHit);
    for (QTextBlock block = document()->findBlock(std::max(0, first)); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const qreal origin = layout->position().y() - scroll;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal baseline = origin + line.y() + line.ascent();
            if (baseline - metrics.ascent() >= height)
                return height;
            const QRectF ink = metrics.tightBoundingRect(block.text().mid(line.textStart(), line.textLength()))
                                   .translated(0, baseline);
            if (!ink.isEmpty() && ink.top() < height && ink.bottom() > height)
                return std::max(0, int(std::floor(ink.top())));
        }
    }
    return height;
}

// Typing below the question's rows, or a text longer than its box, must never show a row cut off
// at the bottom: such a row is not drawn until the memo scrolls it into view whole.
void Memo::paintEvent(QPaintEvent *event)
{
    const int bottom = mayLeaveRowsOut() ? cutRowTop() : contentsRect().height();
    if (bottom >= contentsRect().height()) {
        QTextEdit::paintEvent(event);
    } else {
        QPaintEvent clipped(event->region() & QRect(0, 0, viewport()->width(), bottom));
        QTextEdit::paintEvent(&clipped);
    }
    if (m_focusRing && hasFocus()) {
        // The platform's dotted focus rectangle, just inside the border, clear of the text.
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
}

void Memo::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    if (m_focusRing)
        viewport()->update();
}

void Memo::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    if (m_focusRing)
        viewport()->update();
}

// Scrolling moves the pixels already drawn; where the bottom row was left out, its blank band
// would move up with them, over a row now in view whole.
void Memo::scrollContentsBy(int dx, int dy)
{
    QTextEdit::scrollContentsBy(dx, dy);
    if (mayLeaveRowsOut())
        viewport()->update();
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
    const int height = contentsRect().height();
    m_textScroll = 0;
    m_inkInside = true;

    document()->size();  // the rows as the font spaces them, at the memo's width
    QTextBlock lastText;
    int rows = 0, rowsToLastText = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        rows += std::max(1, layout->lineCount());
        if (!block.text().trimmed().isEmpty()) {
            lastText = block;
            rowsToLastText = rows;
        }
    }
    if (!lastText.isValid())
        return;
    const qreal floor = std::ceil(metrics.ascent() * 0.75 + metrics.descent() * 0.5);

    // In a row of fixed height Qt puts the baseline at four fifths of the row less the font's
    // leading, so a face with leading of its own (P052's OpenType file) would have its first row
    // stand above the box: the text starts that much lower instead.
    const qreal lift = std::max<qreal>(0, metrics.leading());
    QTextFrameFormat frame = document()->rootFrame()->frameFormat();
    frame.setTopMargin(textMargin + lift);
    document()->rootFrame()->setFrameFormat(frame);

    // Where the rows of text fit as boxes only their ink is left to check. The line height moves
    // the rows' ink but does not change it, so it is measured once.
    const QList<QRectF> shapes = rowShapes();
    qreal candidate = std::min(natural, std::floor((height - 2 * textMargin - lift) / rowsToLastText));
    // Rows that cannot fit even at the tightest spacing go straight to it, in a smaller font; the
    // designed one keeps the one try below it that its texts were fitted with.
    if (candidate < floor && font().pixelSize() < m_designedSize)
        candidate = floor;
    for (;;) {
        setLineHeight(candidate);
        bool fits = document()->documentLayout()->blockBoundingRect(lastText).bottom() + textMargin <= height;
        for (const QRectF &ink : placeRows(shapes))
            fits = fits && ink.top() >= 0 && ink.bottom() <= height;
        if (fits || candidate <= floor)
            break;
        candidate -= 1;
    }
    // Rows never overlap, however close the box would want them: where the designed face and
    // its stand-ins are all missing, the face the memo got may be of quite other proportions.
    auto overlap = [this, &shapes] {
        const QList<QRectF> ink = placeRows(shapes);
        for (qsizetype i = 1; i < ink.size(); ++i) {
            if (ink[i - 1].bottom() > ink[i].top())
                return true;
        }
        return false;
    };
    while (candidate < 2 * natural && overlap())
        setLineHeight(++candidate);

    const int row = int(m_lineHeight);
    qreal lastInk = 0;
    m_inkInside = true;
    for (const QRectF &ink : placeRows(shapes)) {
        lastInk = std::max(lastInk, ink.bottom());
        m_inkInside = m_inkInside && ink.top() >= 0 && ink.bottom() <= height;
    }
    const int overflow = int(std::ceil(lastInk)) - contentsRect().height();
    m_textScroll = overflow <= 0 || row <= 0 ? 0 : (overflow + row - 1) / row * row;
    limitScroll();
}

QList<QRectF> Memo::rowInk() const
{
    return placeRows(rowShapes());
}

QList<QRectF> Memo::rowShapes() const
{
    QList<QRectF> shapes;
    const QFontMetricsF metrics(font());
    document()->size();  // lays the document out if it is not yet
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            shapes << (m_markup ? markupInk(block, line)
                                : metrics.tightBoundingRect(block.text().mid(line.textStart(), line.textLength())));
        }
    }
    return shapes;
}

// Raised and lowered text stands above and below what the memo's font alone would ink. Each
// piece is measured as Qt sets it: two thirds of the size, raised by half its height or lowered
// by a sixth; about the row's start on its baseline.
QRectF Memo::markupInk(const QTextBlock &block, const QTextLine &line) const
{
    QRectF ink;
    const int lineStart = line.textStart(), lineEnd = lineStart + line.textLength();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int fragmentStart = fragment.position() - block.position();
        const int start = std::max(lineStart, fragmentStart);
        const int end = std::min(lineEnd, fragmentStart + fragment.length());
        if (start >= end)
            continue;
        const QTextCharFormat::VerticalAlignment alignment = fragment.charFormat().verticalAlignment();
        QFont pieceFont = font();
        qreal shift = 0;
        if (alignment == QTextCharFormat::AlignSuperScript || alignment == QTextCharFormat::AlignSubScript) {
            pieceFont.setPixelSize(pieceFont.pixelSize() * 2 / 3);
            const QFontMetricsF scaled(pieceFont);
            const qreal height = scaled.ascent() + scaled.descent();
            shift = alignment == QTextCharFormat::AlignSubScript ? height / 6 : -height / 2;
        }
        const QRectF piece = QFontMetricsF(pieceFont).tightBoundingRect(block.text().mid(start, end - start));
        if (!piece.isEmpty())
            ink |= piece.translated(line.cursorToX(start) - line.x(), shift);
    }
    return ink;
}

QList<QRectF> Memo::placeRows(const QList<QRectF> &shapes) const
{
    QList<QRectF> ink;
    const qreal scroll = verticalScrollBar()->value();
    document()->size();
    qsizetype next = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QPointF origin = layout->position();
        for (int i = 0; i < layout->lineCount() && next < shapes.size(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QRectF &shape = shapes[next++];
            if (shape.isEmpty())
                continue;
            const qreal baseline = origin.y() + line.y() + line.ascent() - scroll;
            ink << shape.translated(origin.x() + line.x(), baseline);
        }
    }
    return ink;
}

void Memo::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        hideSelectionWithoutFocus();
}

// As the platform's memo, a memo shows its selection only while it has the focus; the selection
// stays, and shows again as the focus comes back. Qt draws a memo without the focus in the
// inactive colours, so those draw a selection as the text around it.
void Memo::hideSelectionWithoutFocus()
{
    QPalette palette = this->palette();
    const QBrush base = palette.brush(QPalette::Inactive, QPalette::Base);
    const QBrush text = palette.brush(QPalette::Inactive, QPalette::Text);
    if (palette.brush(QPalette::Inactive, QPalette::Highlight) == base
        && palette.brush(QPalette::Inactive, QPalette::HighlightedText) == text)
        return;
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, base);
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, text);
    setPalette(palette);
}

// Qt's Return on an empty row gives that row the plain format instead of a new row, and the rows
// after it are then spaced by the font, not by the memo's line height. The platform's memo always
// starts a new row, in the format of the one it is typed in.
void Memo::keyPressEvent(QKeyEvent *event)
{
    // Typing, or joining two rows, that would leave a row longer than the bound is refused.
    const QTextCursor typed = textCursor();
    int start = typed.selectionStart(), end = typed.selectionEnd();
    bool changes = true;
    QString text;
    if (!event->text().isEmpty() && event->text().front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        text = event->text();
    } else if (start == end && event->key() == Qt::Key_Backspace) {
        start = std::max(0, start - 1);
    } else if (start == end && event->key() == Qt::Key_Delete) {
        ++end;
    } else if (!event->matches(QKeySequence::Cut) && event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete) {
        changes = false;
    }
    if (!isReadOnly() && changes && (!rowsFit(start, end, text) || touchesAnswer(start, end))) {
        QApplication::beep();
        return;
    }
    if (isReadOnly() || !event->matches(QKeySequence::InsertParagraphSeparator)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertBlock();
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool Memo::rowsFit(int start, int end, const QString &text) const
{
    const QTextBlock first = document()->findBlock(start);
    const QTextBlock last = document()->findBlock(end);
    if (!first.isValid() || !last.isValid())
        return true;
    const QString before = first.text().left(start - first.position());
    const QString after = last.text().mid(end - last.position());
    qsizetype row = before.size();
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator) {
            row = 0;
            continue;
        }
        if (++row > maximumRowLength)
            return false;
    }
    return row + after.size() <= maximumRowLength;
}
