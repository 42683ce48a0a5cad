// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A bordered, word-wrapping text box, as the quiz shows its texts in: without scroll bars where
// its text fits, as the built-in texts all do.
#pragma once

#include "content.h"
#include "formula.h"
#include "fonts.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QStringList>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextLine;

class Memo : public QTextEdit
{
public:
    // The most characters one row (a line up to Return) of the editable memo holds: Qt lays a
    // row out whole at every key, in a time that grows with the row, and faster than linearly
    // for a row without spaces. Longer ones are refused whole, whatever brings them.
    static constexpr int maximumRowLength = 1000;
    // Whether text put in place of [start, end) leaves every row it touches within the bound.
    bool rowsFit(int start, int end, const QString &text) const;

    Memo(QWidget *parent, const char *name, const quiz::Box &box, const formkit::FontSpec &font,
         bool readOnly, const QString &text);
    ~Memo() override;

    // How a text is set: as the built-in texts always were, or as a teacher's quiz file has it
    // set, with its maths as a textbook prints it (fractions and roots drawn, signs kept with
    // their terms, signs the face lacks from one that has them); a question's paragraphs are then
    // also set again as flowing text where a row of it would have to wrap.
    enum class Typesetting { AsBuiltIn, Maths, MathsFlowing };

    // Takes another text, rows of markup (x^2, a_{10}, {3/4}, √x), laid out and fitted as it is
    // next about to be seen, at once if it is on the screen.
    void setContent(const QStringList &rows, int trailingEmpty = 0,
                    Typesetting typesetting = Typesetting::AsBuiltIn);
    // The answer kept from the class: rows of markup shown below the text, in a colour of their
    // own, only when asked for, and fitted together with it; none where empty. Taking another
    // text takes none with it.
    void setAnswer(const QStringList &rows);
    bool hasAnswer() const { return !m_answer.isEmpty(); }
    bool answerShown() const { return m_answerShown; }
    void setAnswerShown(bool shown);

    // Whether rows that start without a space are centred, clear of the box's sides, from the next
    // text on: a teacher's titles, where the built-in ones are centred by their spaces.
    void setCentresUnindentedRows(bool centres) { m_centres = centres; }
    // A teacher's read-only text draws no caret; one among other controls shows its focus by a
    // ring instead.
    void setShowsFocusRing(bool shows) { m_focusRing = shows; }

    // Whether the text's rows are all in view at once: false where even the smallest font the
    // memo steps down to leaves some below, which it then shows by scrolling.
    bool textFits() const { return m_textScroll == 0 && m_inkInside; }
    // The font's pixel size as the box was designed for it, which fitting steps down from.
    int designedPixelSize() const { return m_designedSize; }
    // Lays the text out and fits it now, if it is not yet.
    void ensureLoaded();
    // Lays the text out and fits it a step further, where it is not yet: true once it is. A long
    // text's fitting is many layouts of the whole of it; a step is one of them, or less.
    bool loadStep();
    // Takes another box (a window made smaller than designed) and fits its text to it afresh.
    void fitInto(const QRect &box);

    // The ink of every row of text, in viewport coordinates, as the document lays it out at the
    // viewport's width.
    QList<QRectF> rowInk() const;

    // Whether a long paste is still going in, a piece at a time.
    bool isPasting() const;
    // The text and its spacing are put in place when the memo is first shown.
    qreal lineHeight() const { return m_lineHeight; }

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void insertFromMimeData(const QMimeData *source) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // A fraction, root or group within a group: its plain text stands in the document, unseen
    // and as wide as the box drawn over it, so that it wraps as one word and is what a screen
    // reader reads and a copy takes.
    struct Construct {
        quiz::MarkupNode node; // none for a reader's words alone («в степени»)
        FormulaBox box;        // at the memo's font
    };

    void centreUnindentedRows();
    // Whether a change of [start, end) would reach into the answer shown: only the question's own
    // rows, and those typed below them, can be changed.
    bool touchesAnswer(int start, int end) const;
    // Where a text's layout and fitting stands between its steps.
    struct Fitting;
    bool fitStep(Fitting &fitting);
    bool lineStep(Fitting &fitting);
    void buildRows(const QStringList &rows);
    void lowerFirstRow(Fitting &fitting);
    bool rowsOverlap(const Fitting &fitting) const;
    void insertMaths(QTextCursor &cursor, const QString &row);
    void sizeConstructs();
    void paintConstructs(const QRegion &region);
    QPointF constructOrigin(int position) const; // its box's start on the baseline
    // Rows of a question joined into flowing paragraphs, list items kept on rows of their own.
    static QStringList flowingRows(const QStringList &rows);
    // Back to the designed size, without a scroll bar, at the box's width: where every fitting
    // starts.
    void startFitting();
    void fitText();
    bool farTooLong(int size) const;
    void hideSelectionWithoutFocus();
    // Each row's ink about its start on the baseline, in the order of the rows.
    QList<QRectF> rowShapes() const;
    QRectF markupInk(const QTextBlock &block, const QTextLine &line) const;
    // Those placed where the rows now stand, in viewport coordinates; rows without ink left out.
    QList<QRectF> placeRows(const QList<QRectF> &shapes) const;
    void setLineHeight(qreal height);
    void limitScroll();
    void snapScroll(int value);
    void eraseCaret();
    void pasteNextPiece();
    int cutRowTop() const;
    // Whether a row may stand in part at the bottom, and is then left out: while typing, or in a
    // read-only text longer than its box.
    bool mayLeaveRowsOut() const { return !(isReadOnly() && textFits()); }

    QString m_text;
    bool m_markup = false; // m_text holds markup rather than plain text
    Typesetting m_typesetting = Typesetting::AsBuiltIn;
    QList<Construct> m_constructs;
    int m_constructSize = 0; // the font's pixel size the constructs were sized for
    bool m_centres = false;
    QStringList m_answer;
    bool m_answerShown = false;
    QTextCursor m_answerRange; // from the end of the text's last row to the answer's end
    bool m_markupWithoutAnswer = false;
    bool m_focusRing = false;
    bool m_loaded = false;
    std::unique_ptr<Fitting> m_fitting; // a layout and fitting under way, a step at a time
    int m_designedSize = 0;             // the font's pixel size as the box was designed for it
    qreal m_lineHeight = 0;
    // How far a read-only memo may scroll: just enough to show its last row of text whole.
    int m_textScroll = 0;
    bool m_inkInside = true; // every row's ink within the box as it was fitted
    int m_scroll = 0;
    int m_qtMaximum = 0; // how far Qt would scroll: the whole document
    bool m_limiting = false;
    QRect m_caretPlace;  // where the caret last stood, in the viewport
    QTextCursor m_paste; // where the next piece of a long paste goes
    QString m_pasteText; // the whole of a paste still going in; empty when none is
    qsizetype m_pasted = 0;
    std::vector<std::unique_ptr<QKeyEvent>> m_heldKeys; // typed while a paste goes in
};
