// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memo.h"

#include "markup.h"
#include "messagebox.h"
#include "rowlength.h"
#include "spoken.h"
#include "topics.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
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
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Borders and inner margins of the classic edit control.
constexpr int borderWidth = 2;
constexpr qreal textMargin = 1;
// Characters of a long paste that go in at a time: a few milliseconds' work, well within a frame.
constexpr qsizetype pastePiece = 16 * 1024;

// The closest rows of this face are spaced, however little room the box has.
qreal tightestRow(const QFontMetricsF &metrics)
{
    return std::ceil(metrics.ascent() * 0.75 + metrics.descent() * 0.5);
}

// The character format property that marks a construct's unseen plain text: its index, plus one.
constexpr int constructProperty = QTextFormat::UserProperty + 1;
constexpr QChar wordJoiner = QChar(0x2060);
constexpr QChar noBreakSpace = QChar(0x00A0);
// The face for the signs of relations and geometry, and for any sign the row's face lacks: bold,
// with every sign of school maths, on every system (Windows gets the programs' own copy).
const char *const signFaceName = "DejaVu Serif";
// What a screen reader hears before a power, where it would otherwise run into its base.
constexpr QStringView powerWords = u" в степени ";

// Signs a row never wraps away from the terms on either side of them.
bool isOperator(QChar c)
{
    return QStringView(u"=+−-×·:÷±≤≥≠≈<>⊥∥").contains(c);
}

// The end or start of a term of a formula: a digit, a Latin letter, a bracket, a power's digit.
bool isTerm(QChar c)
{
    return c.isDigit() || (c.isLetter() && c.unicode() < 0x250)
           || QStringView(u"()[]{}²³½^").contains(c);
}

// Spaces around an operator or relation made unbreakable, so that a formula wraps whole.
QString glued(const QString &row)
{
    QString out = row;
    for (qsizetype i = 1; i + 1 < out.size(); ++i) {
        if (isOperator(out[i]) && out[i - 1] == u' '
            && (out[i + 1] == u' ' || out[i + 1] == noBreakSpace)) {
            out[i - 1] = noBreakSpace;
            out[i + 1] = noBreakSpace;
            // A hyphen between terms is a minus, as print sets it; between words it stays a dash.
            if (out[i] == u'-' && i >= 2 && isTerm(out[i - 2]) && i + 2 < out.size()
                && isTerm(out[i + 2]))
                out[i] = u'−';
        }
    }
    return out;
}

// A row that starts an item of a list, which flowing text keeps on a row of its own.
bool startsListItem(const QString &row)
{
    const QString s = row.trimmed();
    if (s.isEmpty())
        return false;
    if (QStringView(u"·•-–—*").contains(s[0]))
        return true;
    qsizetype i = 0;
    while (i < s.size() && (s[i].isDigit() || (i == 0 && s[i].isLetter())))
        ++i;
    return i > 0 && i < s.size() && i <= 3 && (s[i] == u')' || (s[i] == u'.' && s[0].isDigit()));
}

// Every construct's first position in the document, by index.
QHash<int, int> constructStarts(const QTextDocument *document)
{
    QHash<int, int> starts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int index = fragment.charFormat().intProperty(constructProperty) - 1;
            if (index >= 0 && !starts.contains(index))
                starts.insert(index, fragment.position());
        }
    }
    return starts;
}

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

// The stages of laying a text out and fitting it, each a step: the text's, then within
// fitting it those of its rows' spacing (Line), one layout of the whole text at most a step.
struct Memo::Fitting {
    enum class Stage {
        Clear,
        Build,
        Flow,
        Cursor,
        Centre,
        FitStart,
        Smallest,
        Scroll,
        Line,
        FirstTry,
        NextSize,
        SizeTried,
        Last,
        LastTried,
        Done
    };
    enum class LineStage { Start, Shapes, Try, SpreadStart, Spread, Finish };

    // The rows' spacing fitted from the start, then on to stage then.
    void fitLines(Stage then)
    {
        stage = Stage::Line;
        afterLines = then;
        line = LineStage::Start;
    }

    Stage stage = Stage::Clear;
    Stage afterLines = Stage::Done;
    Stage afterScroll = Stage::Done;
    QString text; // the text as it was set, for a fitting that starts again
    QStringList rows;
    // The font sizes tried, as the text's fitting halves them.
    int lowest = 0, low = 0, high = 0, size = 0, largest = 0;
    // The rows' spacing.
    LineStage line = LineStage::Start;
    qreal natural = 0, floor = 0, lift = 0, clearance = 0, candidate = 0;
    int height = 0, rowsToLastText = 0, spreadLow = 0, spreadHigh = 0;
    bool maths = false;
    QTextBlock lastText;
    QTextFrameFormat frame;
    QList<QRectF> shapes;
};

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
    formkit::setMaximumRowLength(this, maximumRowLength); // for changes from assistive tools

    formkit::applyFont(this, font);
    m_designedSize = this->font().pixelSize();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, formkit::toQColor(formkit::TColor::clWindow));
    setPalette(palette);

    document()->setDocumentMargin(textMargin);
    m_text = text;
    if (readOnly) {
        setReadOnly(true);
        // Read-only text can still be selected and copied, by the keyboard too.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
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
        if (isReadOnly())
            return;
        limitScroll();
        eraseCaret();
        // What is typed beside a fraction or a root is text, never more of its unseen plain text.
        if (currentCharFormat().hasProperty(constructProperty))
            setCurrentCharFormat(QTextCharFormat());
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

void Memo::setContent(const QStringList &rows, int trailingEmpty, Typesetting typesetting)
{
    m_typesetting = typesetting;
    // In a teacher's quiz a caret in read-only text would only tell the room that it can be typed
    // into; the built-in board keeps the caret its read-only memos always had.
    // Set only where it changes: setting it lays out the caret's row again, a long text's whole.
    const int caret = typesetting == Typesetting::AsBuiltIn ? 1 : 0;
    if (isReadOnly() && cursorWidth() != caret)
        setCursorWidth(caret);
    // A paste still going in belongs to the text that goes.
    m_pasteText.clear();
    m_paste = QTextCursor();
    m_heldKeys.clear();
    QStringList all = rows;
    for (int i = 0; i < trailingEmpty; ++i)
        all << QString();
    m_text = all.join(QLatin1Char('\n'));
    // A teacher's text is always set with its maths; a built-in one as plain text where it has
    // no markup, as always.
    m_markup = typesetting != Typesetting::AsBuiltIn || quiz::hasMarkup(m_text);
    m_fitting.reset();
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
    while (!loadStep()) { }
}

void Memo::fitInto(const QRect &box)
{
    if (box == geometry())
        return;
    // A text still being laid out starts again, at the new box's width.
    if (m_fitting) {
        m_text = m_fitting->text;
        m_fitting.reset();
        m_loaded = false;
    }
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

Memo::~Memo() = default;

bool Memo::loadStep()
{
    if (m_loaded && !m_fitting)
        return true;
    if (!m_fitting)
        m_fitting = std::make_unique<Fitting>();
    if (!fitStep(*m_fitting))
        return false;
    m_fitting.reset();
    return true;
}

void Memo::buildRows(const QStringList &rows)
{
    document()->setUndoRedoEnabled(false);
    document()->clear();
    m_constructs.clear();
    m_constructSize = 0;
    QTextCursor cursor(document());
    // One layout for the whole text, not one an insertion.
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        if (m_typesetting != Typesetting::AsBuiltIn) {
            insertMaths(cursor, rows[i]);
            continue;
        }
        insertMarkup(cursor, rows[i], QTextCharFormat());
    }
    cursor.endEditBlock();
    document()->setUndoRedoEnabled(true);
}

// One stage a step; stages that lay nothing out go on in the same step.
bool Memo::fitStep(Fitting &f)
{
    using Stage = Fitting::Stage;
    switch (f.stage) {
    case Stage::Clear:
        f.stage = Stage::Build;
        // The text before goes first, in a step of its own where it is long.
        if (!document()->isEmpty()) {
            document()->clear();
            return false;
        }
        [[fallthrough]];
    case Stage::Build: {
        m_loaded = true;
        startFitting();
        f.text = std::exchange(m_text, QString());
        if (!m_markup) {
            setPlainText(f.text);
            f.stage = Stage::Centre;
            return false;
        }
        f.rows = f.text.split(QLatin1Char('\n'));
        buildRows(f.rows);
        f.stage = m_typesetting == Typesetting::MathsFlowing ? Stage::Flow : Stage::Cursor;
        return false;
    }
    case Stage::Flow: {
        // A teacher's line breaks stay where her rows fit as written; where one would have to
        // wrap, her paragraphs flow, so that no word dangles on a row of its own.
        sizeConstructs();
        document()->size();
        bool wraps = false;
        for (QTextBlock block = document()->begin(); block.isValid() && !wraps;
             block = block.next())
            wraps = block.layout()->lineCount() > 1;
        const QStringList flowing = wraps ? flowingRows(f.rows) : f.rows;
        f.stage = Stage::Cursor;
        if (flowing != f.rows) {
            buildRows(flowing);
            return false;
        }
        [[fallthrough]];
    }
    case Stage::Cursor: moveCursor(QTextCursor::Start); [[fallthrough]];
    case Stage::Centre:
        centreUnindentedRows();
        f.stage = Stage::FitStart;
        return false;
    case Stage::FitStart:
        f.lowest = std::max(14, (m_designedSize + 1) / 2);
        // Far more text than the box holds even in its smallest type goes there at once, and
        // scrolls, without a try at each size between: each lays the whole text out again, many
        // times over.
        if (f.lowest < m_designedSize && farTooLong(f.lowest)) {
            f.stage = Stage::Smallest;
            return false;
        }
        f.fitLines(Stage::FirstTry);
        return false;
    case Stage::Smallest: {
        QFont smallest = font();
        smallest.setPixelSize(f.lowest);
        setFont(smallest);
        f.stage = Stage::Scroll;
        f.afterScroll = Stage::Done;
        return false;
    }
    case Stage::Scroll:
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // A hidden memo's viewport takes its new width only as it is shown.
        document()->setTextWidth(contentsRect().width() - verticalScrollBar()->sizeHint().width());
        f.fitLines(f.afterScroll);
        return false;
    case Stage::Line:
        if (!lineStep(f))
            return false;
        f.stage = f.afterLines;
        return f.stage == Stage::Done;
    case Stage::FirstTry:
        if (textFits()) {
            f.stage = Stage::Done;
            return true;
        }
        // The largest size that fits, found by halving: a smaller font never needs more room.
        f.largest = 0;
        f.low = f.lowest;
        f.high = m_designedSize - 1;
        [[fallthrough]];
    case Stage::NextSize:
        if (f.low <= f.high) {
            f.size = (f.low + f.high) / 2;
            QFont smaller = font();
            smaller.setPixelSize(f.size);
            setFont(smaller);
            f.fitLines(Stage::SizeTried);
            return false;
        }
        [[fallthrough]];
    case Stage::Last: {
        const int last = f.largest > 0 ? f.largest : f.lowest;
        if (font().pixelSize() != last) {
            QFont smaller = font();
            smaller.setPixelSize(last);
            setFont(smaller);
            f.fitLines(Stage::LastTried);
            return false;
        }
        [[fallthrough]];
    }
    case Stage::LastTried:
        if (!textFits()) {
            f.stage = Stage::Scroll;
            f.afterScroll = Stage::Done;
            return false;
        }
        f.stage = Stage::Done;
        return true;
    case Stage::SizeTried:
        if (textFits()) {
            f.largest = f.size;
            f.low = f.size + 1;
        } else {
            f.high = f.size - 1;
        }
        f.stage = Stage::NextSize;
        return false;
    case Stage::Done: break;
    }
    return true;
}

void Memo::insertMaths(QTextCursor &cursor, const QString &row)
{
    const QString signFace = formkit::resolveFace(QString::fromLatin1(signFaceName));
    auto insertText = [&](const QString &text, QTextCharFormat format) {
        for (const auto &[piece, sign] : splitBySignFace(text, font())) {
            QTextCharFormat pieceFormat = format;
            if (sign)
                pieceFormat.setFontFamilies(QStringList{signFace});
            cursor.insertText(piece, pieceFormat);
        }
    };
    // A construct's plain text, one word to wrap by, for the box drawn over it.
    auto insertConstruct = [&](const QString &plain, const quiz::MarkupNode &node) {
        // Unbreakable: no-break spaces, and a word joiner after each sign a row may break after
        // («/», «-», brackets); letters and digits alone stay as they are for a screen reader.
        QString unseen;
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QChar c = plain[i];
            unseen += c == u' ' ? noBreakSpace : c;
            if (i + 1 < plain.size() && !c.isLetterOrNumber() && !c.isSpace())
                unseen += wordJoiner;
        }
        if (unseen.isEmpty())
            return;
        QTextCharFormat format;
        format.setProperty(constructProperty, int(m_constructs.size()) + 1);
        m_constructs.append({node, {}});
        cursor.insertText(unseen, format);
    };
    const quiz::Formula nodes = quiz::parseFormula(glued(row)).nodes;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const quiz::MarkupNode &node = nodes[i];
        const bool raised = node.kind == quiz::MarkupNode::Raised;
        const bool flat =
            std::all_of(node.first.cbegin(), node.first.cend(),
                        [](const quiz::MarkupNode &n) { return n.kind == quiz::MarkupNode::Text; });
        switch (node.kind) {
        case quiz::MarkupNode::Text: insertText(node.text, {}); break;
        case quiz::MarkupNode::Raised:
        case quiz::MarkupNode::Lowered:
            if (flat) {
                QString text = quiz::plainText(node.first);
                // Read as «x в степени n+1», not «xn+1».
                if (raised)
                    insertConstruct(powerWords.toString(), {});
                text.replace(u' ', noBreakSpace);
                QTextCharFormat format;
                format.setVerticalAlignment(raised ? QTextCharFormat::AlignSuperScript
                                                   : QTextCharFormat::AlignSubScript);
                insertText(text, format);
            } else {
                insertConstruct((raised ? powerWords.toString() : QString())
                                    + quiz::plainText(node.first),
                                node);
            }
            break;
        case quiz::MarkupNode::Fraction:
        case quiz::MarkupNode::Root: {
            const bool mixed = node.kind == quiz::MarkupNode::Fraction && i > 0
                               && nodes[i - 1].kind == quiz::MarkupNode::Text
                               && !nodes[i - 1].text.isEmpty()
                               && nodes[i - 1].text.back().isDigit();
            insertConstruct((mixed ? QStringLiteral(" ") : QString()) + quiz::plainText(node),
                            node);
            break;
        }
        }
    }
}

// Each construct's unseen text made as wide as its box at the memo's font: in a font too small to
// see, the last character spaced out to the box's width.
void Memo::sizeConstructs()
{
    if (m_constructs.isEmpty() || m_constructSize == font().pixelSize())
        return;
    m_constructSize = font().pixelSize();
    const QString signFace = formkit::resolveFace(QString::fromLatin1(signFaceName));
    QFont tiny = font();
    tiny.setPixelSize(1);
    const QFontMetricsF tinyMetrics(tiny);
    QHash<int, std::pair<int, int>> ranges; // index: first position, end
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int index = fragment.charFormat().intProperty(constructProperty) - 1;
            if (index < 0 || index >= m_constructs.size())
                continue;
            auto range = ranges.find(index);
            if (range == ranges.end())
                ranges.insert(index,
                              {fragment.position(), fragment.position() + fragment.length()});
            else
                range->second = fragment.position() + fragment.length();
        }
    }
    document()->setUndoRedoEnabled(false);
    for (auto range = ranges.cbegin(); range != ranges.cend(); ++range) {
        Construct &construct = m_constructs[range.key()];
        construct.box = construct.node.kind == quiz::MarkupNode::Text
                            ? FormulaBox()
                            : FormulaBox::layOut(construct.node, font(), signFace);
        const auto [start, end] = range.value();
        QTextCursor cursor(document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        const QString unseen = cursor.selectedText();
        QTextCharFormat format;
        format.setProperty(constructProperty, range.key() + 1);
        format.setProperty(QTextFormat::FontPixelSize, 1);
        format.setForeground(Qt::transparent);
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(0);
        format.setFontKerning(false);
        cursor.setCharFormat(format);
        cursor.setPosition(end - 1);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        format.setFontLetterSpacing(construct.box.width - tinyMetrics.horizontalAdvance(unseen));
        cursor.setCharFormat(format);
    }
    document()->setUndoRedoEnabled(true);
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

QStringList Memo::flowingRows(const QStringList &rows)
{
    QStringList out;
    bool joinable = false;
    for (const QString &row : rows) {
        const bool blank = row.trimmed().isEmpty();
        if (joinable && !blank && !startsListItem(row)) {
            QString &last = out.back();
            while (!last.isEmpty() && last.back().isSpace())
                last.chop(1);
            last += u' ' + row.trimmed();
            continue;
        }
        out << row;
        joinable = !blank;
    }
    return out;
}

QPointF Memo::constructOrigin(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const QTextLayout *layout = block.layout();
    const int relative = position - block.position();
    const QTextLine line = layout->lineForTextPosition(relative);
    if (!line.isValid())
        return {};
    const QPointF origin = layout->position();
    return {origin.x() + line.cursorToX(relative) - horizontalScrollBar()->value(),
            origin.y() + line.y() + line.ascent() - verticalScrollBar()->value()};
}

void Memo::paintConstructs(const QRegion &region)
{
    if (m_constructs.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setClipRegion(region);
    const QColor color = palette().color(QPalette::Text);
    const QHash<int, int> starts = constructStarts(document());
    for (auto it = starts.cbegin(); it != starts.cend(); ++it) {
        if (it.key() >= m_constructs.size())
            continue;
        const FormulaBox &box = m_constructs[it.key()].box;
        if (!box.glyphs.isEmpty() || !box.strokes.isEmpty())
            box.paint(painter, constructOrigin(it.value()), color);
    }
}

// A text of any length fits its box: its rows wrap at the box's width, and where they are more
// than the box holds the font steps down, to no less than half its size and no less than a
// size a room can still read; past that the box scrolls by whole rows.
void Memo::fitText()
{
    Fitting fitting;
    fitting.stage = Fitting::Stage::FitStart;
    while (!fitStep(fitting)) { }
}

// However its rows wrap, the text is at least as long as its advance in type of that size, and
// its rows at least the tightest row apart: where even that is twice as tall as the box, the
// text cannot fit at that size, nor at any larger one.
bool Memo::farTooLong(int size) const
{
    QFont smallest = font();
    smallest.setPixelSize(size);
    const QFontMetricsF metrics(smallest);
    const QRect box = contentsRect();
    if (box.isEmpty())
        return false;
    const qreal rows = metrics.horizontalAdvance(document()->toPlainText()) / box.width();
    return rows * tightestRow(metrics) > 2 * box.height();
}

// Qt's drag of a selection does not end on X and meanwhile keeps every window of the program
// from taking input; nobody needs a read-only text dragged. Dropping the selection before the
// press lets the press start a new selection instead of a drag; selecting and copying stay.
void Memo::mousePressEvent(QMouseEvent *event)
{
    if (isReadOnly() && event->button() == Qt::LeftButton
        && !(event->modifiers() & Qt::ShiftModifier) && textCursor().hasSelection()) {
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
    // A drop while a long paste still goes in would go into the middle of it.
    if (isPasting()) {
        QApplication::beep();
        return;
    }
    QTextCursor cursor = textCursor();
    const QString text = source->text();
    if (touchesAnswer(cursor.selectionStart(), cursor.selectionEnd())) {
        QApplication::beep();
        return;
    }
    if (!rowsFit(cursor.selectionStart(), cursor.selectionEnd(), text)) {
        // Shown once the paste or drop has returned: a drop may still be in the drag's loop.
        QMetaObject::invokeMethod(
            this,
            [] {
                formkit::ShowMessageBox(
                    QStringLiteral(
                        "Строка слишком длинная: в одной строке может быть не больше %1 знаков.")
                        .arg(maximumRowLength),
                    QString::fromUtf8(quiz::WarningCaption));
            },
            Qt::QueuedConnection);
        return;
    }
    // Pasted beside a fraction or a root, text is text, never more of its unseen plain text.
    if (cursor.charFormat().hasProperty(constructProperty))
        cursor.setCharFormat(QTextCharFormat());
    if (text.size() <= pastePiece) {
        cursor.insertText(text);
        setTextCursor(cursor);
        return;
    }
    // A long text goes in a piece at a time, the program answering in between; the caret,
    // standing where the text goes, moves on with each piece, and keys wait until the end.
    cursor.removeSelectedText();
    setTextCursor(cursor);
    m_paste = cursor;
    m_pasteText = text;
    m_pasted = 0;
    pasteNextPiece();
}

void Memo::pasteNextPiece()
{
    if (m_pasteText.isEmpty())
        return;
    // Whole rows where there are any: each piece then ends a row.
    qsizetype end = std::min(m_pasteText.size(), m_pasted + pastePiece);
    if (end < m_pasteText.size()) {
        const qsizetype newline = m_pasteText.lastIndexOf(u'\n', end - 1);
        if (newline >= m_pasted)
            end = newline + 1;
    }
    if (m_pasted == 0)
        m_paste.beginEditBlock();
    else
        m_paste.joinPreviousEditBlock(); // one step to undo, however many pieces
    m_paste.insertText(QStringView(m_pasteText).mid(m_pasted, end - m_pasted).toString());
    m_paste.endEditBlock();
    m_pasted = end;
    if (m_pasted < m_pasteText.size()) {
        QTimer::singleShot(0, this, &Memo::pasteNextPiece);
        return;
    }
    m_pasteText.clear();
    m_paste = QTextCursor();
    ensureCursorVisible();
    // The keys that came meanwhile, in their order; one of them may start another paste.
    while (!m_heldKeys.empty() && m_pasteText.isEmpty()) {
        const std::unique_ptr<QKeyEvent> key = std::move(m_heldKeys.front());
        m_heldKeys.erase(m_heldKeys.begin());
        QCoreApplication::sendEvent(this, key.get());
    }
}

bool Memo::isPasting() const
{
    return !m_pasteText.isEmpty();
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
        allowed = overflow <= 0
                      ? 0
                      : std::min((overflow + row - 1) / row, (m_qtMaximum + row - 1) / row) * row;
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
    for (QTextBlock block = document()->findBlock(std::max(0, first)); block.isValid();
         block = block.next()) {
        const QTextLayout *layout = block.layout();
        const qreal origin = layout->position().y() - scroll;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal baseline = origin + line.y() + line.ascent();
            if (baseline - metrics.ascent() >= height)
                return height;
            const QRectF ink =
                metrics.tightBoundingRect(block.text().mid(line.textStart(), line.textLength()))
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
        paintConstructs(event->region());
    } else {
        QPaintEvent clipped(event->region() & QRect(0, 0, viewport()->width(), bottom));
        QTextEdit::paintEvent(&clipped);
        paintConstructs(clipped.region());
    }
    if (m_focusRing && hasFocus() && cursorWidth() == 0) {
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
// Qt repaints where it reckons the caret was, a row of the fixed height; on an empty row it
// draws the caret as tall as the font, past that row, and left a piece of it standing. The
// caret's whole place is repainted as it moves on, with a row's room above and below.
void Memo::eraseCaret()
{
    const int reach = std::max(int(std::ceil(m_lineHeight)), m_caretPlace.height());
    if (!m_caretPlace.isNull())
        viewport()->update(m_caretPlace.adjusted(-2, -reach, 2, reach));
    m_caretPlace = cursorRect();
}

void Memo::scrollContentsBy(int dx, int dy)
{
    m_caretPlace.translate(dx, dy);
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

// A first row standing taller than the font (a fraction) starts as much lower.
void Memo::lowerFirstRow(Fitting &f)
{
    const QList<QRectF> ink = placeRows(f.shapes);
    if (ink.isEmpty())
        return;
    const qreal margin =
        std::max(textMargin + f.lift, f.frame.topMargin() + std::ceil(-ink.first().top()));
    if (margin != f.frame.topMargin()) {
        f.frame.setTopMargin(margin);
        document()->rootFrame()->setFrameFormat(f.frame);
    }
}

// Rows never overlap, however close the box would want them: where the designed face and its
// stand-ins are all missing, the face the memo got may be of quite other proportions.
bool Memo::rowsOverlap(const Fitting &f) const
{
    const QList<QRectF> ink = placeRows(f.shapes);
    for (qsizetype i = 1; i < ink.size(); ++i) {
        if (ink[i - 1].bottom() + f.clearance > ink[i].top())
            return true;
    }
    return false;
}

// The stand-in fonts are much taller than the faces the boxes were made for, so the rows are
// spaced by a fixed height: the font's own spacing where it fits, tighter where the box would
// otherwise cut off the last rows. The rows of text then also fit as boxes, so the caret on
// them never scrolls the memo.
bool Memo::lineStep(Fitting &f)
{
    using LineStage = Fitting::LineStage;
    auto setRows = [this, &f](qreal lineHeight) {
        setLineHeight(lineHeight);
        if (f.maths)
            lowerFirstRow(f);
    };
    switch (f.line) {
    case LineStage::Start: {
        const QFontMetricsF metrics(font());
        f.natural = std::ceil(metrics.lineSpacing());
        f.height = contentsRect().height();
        m_textScroll = 0;
        m_inkInside = true;
        sizeConstructs();
        // Rows with fractions and roots keep clear of each other's ink, as a fraction's parts
        // must; rows of text alone are spaced as they always were.
        f.maths = !m_constructs.isEmpty();
        f.clearance = f.maths ? std::ceil(font().pixelSize() * 0.15) : 0;

        document()->size(); // the rows as the font spaces them, at the memo's width
        f.lastText = QTextBlock();
        int rows = 0;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            rows += std::max(1, layout->lineCount());
            if (!block.text().trimmed().isEmpty()) {
                f.lastText = block;
                f.rowsToLastText = rows;
            }
        }
        if (!f.lastText.isValid())
            return true;
        f.floor = tightestRow(metrics);

        // In a row of fixed height Qt puts the baseline at four fifths of the row less the font's
        // leading, so a face with leading of its own (P052's OpenType file) would have its first
        // row stand above the box: the text starts that much lower instead.
        f.lift = std::max<qreal>(0, metrics.leading());
        f.frame = document()->rootFrame()->frameFormat();
        f.frame.setTopMargin(textMargin + f.lift);
        document()->rootFrame()->setFrameFormat(f.frame);
        f.line = LineStage::Shapes;
        return false;
    }
    case LineStage::Shapes:
        // Where the rows of text fit as boxes only their ink is left to check. The line height
        // moves the rows' ink but does not change it, so it is measured once.
        f.shapes = rowShapes();
        f.candidate = std::min(f.natural,
                               std::floor((f.height - 2 * textMargin - f.lift) / f.rowsToLastText));
        // Rows that cannot fit even at the tightest spacing go straight to it, in a smaller font;
        // the designed one keeps the one try below it that its texts were fitted with.
        if (f.candidate < f.floor && font().pixelSize() < m_designedSize)
            f.candidate = f.floor;
        f.line = LineStage::Try;
        return false;
    case LineStage::Try: {
        setRows(f.candidate);
        bool fits =
            document()->documentLayout()->blockBoundingRect(f.lastText).bottom() + textMargin
            <= f.height;
        for (const QRectF &ink : placeRows(f.shapes))
            fits = fits && ink.top() >= 0 && ink.bottom() <= f.height;
        if (fits || f.candidate <= f.floor)
            f.line = LineStage::SpreadStart;
        else
            f.candidate -= 1;
        return false;
    }
    case LineStage::SpreadStart: {
        // The least height at which they do not overlap, found by halving: each try lays the
        // whole text out again, and a long text starts far below it.
        const qreal highest = (f.maths ? 3 : 2) * f.natural;
        if (f.candidate < highest && rowsOverlap(f)) {
            // In whole pixels from the candidate, as the rows have always been spaced.
            f.spreadLow = 1;
            f.spreadHigh = int(std::ceil(highest - f.candidate));
            f.line = LineStage::Spread;
            return false;
        }
        f.line = LineStage::Finish;
        return false;
    }
    case LineStage::Spread:
        if (f.spreadLow < f.spreadHigh) {
            const int middle = (f.spreadLow + f.spreadHigh) / 2;
            setRows(f.candidate + middle);
            if (rowsOverlap(f))
                f.spreadLow = middle + 1;
            else
                f.spreadHigh = middle;
            return false;
        }
        f.candidate += f.spreadLow;
        setRows(f.candidate);
        f.line = LineStage::Finish;
        return false;
    case LineStage::Finish: break;
    }

    const int row = int(m_lineHeight);
    qreal lastInk = 0;
    m_inkInside = true;
    for (const QRectF &ink : placeRows(f.shapes)) {
        lastInk = std::max(lastInk, ink.bottom());
        m_inkInside = m_inkInside && ink.top() >= 0 && ink.bottom() <= f.height;
    }
    const int overflow = int(std::ceil(lastInk)) - contentsRect().height();
    m_textScroll = overflow <= 0 || row <= 0 ? 0 : (overflow + row - 1) / row * row;
    limitScroll();
    return true;
}

QList<QRectF> Memo::rowInk() const
{
    return placeRows(rowShapes());
}

QList<QRectF> Memo::rowShapes() const
{
    QList<QRectF> shapes;
    const QFontMetricsF metrics(font());
    document()->size(); // lays the document out if it is not yet
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            shapes << (m_markup ? markupInk(block, line)
                                : metrics.tightBoundingRect(
                                    block.text().mid(line.textStart(), line.textLength())));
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
    int previous = -1; // the construct of the fragment before
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int fragmentStart = fragment.position() - block.position();
        int construct = fragment.charFormat().intProperty(constructProperty) - 1;
        if (construct >= m_constructs.size())
            construct = -1;
        const bool first = construct >= 0 && construct != previous;
        previous = construct;
        if (construct >= 0) {
            // A construct's ink is its box's, at its first character.
            const FormulaBox &box = m_constructs[construct].box;
            if (first && fragmentStart >= lineStart && fragmentStart < lineEnd
                && !box.ink.isEmpty())
                ink |= box.ink.translated(line.cursorToX(fragmentStart) - line.x(), 0);
            continue;
        }
        const int start = std::max(lineStart, fragmentStart);
        const int end = std::min(lineEnd, fragmentStart + fragment.length());
        if (start >= end)
            continue;
        const QTextCharFormat::VerticalAlignment alignment =
            fragment.charFormat().verticalAlignment();
        QFont pieceFont = font();
        if (fragment.charFormat().hasProperty(QTextFormat::FontFamilies))
            pieceFont.setFamilies(fragment.charFormat().fontFamilies().toStringList());
        qreal shift = 0;
        if (alignment == QTextCharFormat::AlignSuperScript
            || alignment == QTextCharFormat::AlignSubScript) {
            pieceFont.setPixelSize(pieceFont.pixelSize() * 2 / 3);
            const QFontMetricsF scaled(pieceFont);
            const qreal height = scaled.ascent() + scaled.descent();
            shift = alignment == QTextCharFormat::AlignSubScript ? height / 6 : -height / 2;
        }
        const QRectF piece =
            QFontMetricsF(pieceFont).tightBoundingRect(block.text().mid(start, end - start));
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
// inactive colours, so those draw a selection as the text around it. Its ground is clear, not
// the paper's colour: Qt fills each selected row's ground from the row's line box, which at a
// fixed line height reaches into the rows above, and paper there covered their letters.
void Memo::hideSelectionWithoutFocus()
{
    QPalette palette = this->palette();
    const QBrush clear(Qt::transparent);
    const QBrush text = palette.brush(QPalette::Inactive, QPalette::Text);
    if (palette.brush(QPalette::Inactive, QPalette::Highlight) == clear
        && palette.brush(QPalette::Inactive, QPalette::HighlightedText) == text)
        return;
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, clear);
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, text);
    setPalette(palette);
}

// Qt's Return on an empty row gives that row the plain format instead of a new row, and the rows
// after it are then spaced by the font, not by the memo's line height. The platform's memo always
// starts a new row, in the format of the one it is typed in.
void Memo::keyPressEvent(QKeyEvent *event)
{
    // Escape is the window's, to close it.
    if (isPasting() && event->key() != Qt::Key_Escape) {
        m_heldKeys.push_back(std::make_unique<QKeyEvent>(
            event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
            event->nativeVirtualKey(), event->nativeModifiers(), event->text(),
            event->isAutoRepeat(), event->count()));
        return;
    }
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
    } else if (!event->matches(QKeySequence::Cut) && event->key() != Qt::Key_Backspace
               && event->key() != Qt::Key_Delete) {
        changes = false;
    }
    if (!isReadOnly() && changes && (!rowsFit(start, end, text) || touchesAnswer(start, end))) {
        QApplication::beep();
        return;
    }
    if (isReadOnly() || !event->matches(QKeySequence::InsertParagraphSeparator)) {
        std::optional<formkit::RemovedText> removed;
        if (!isReadOnly() && changes && end > start) {
            QTextCursor range(document());
            range.setPosition(start);
            range.setPosition(std::min(end, document()->characterCount() - 1),
                              QTextCursor::KeepAnchor);
            removed.emplace(this, start,
                            range.selectedText().replace(QChar::ParagraphSeparator, u'\n'));
        }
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
    return formkit::rowsFit(first.text().left(start - first.position()), text,
                            last.text().mid(end - last.position()), maximumRowLength);
}
