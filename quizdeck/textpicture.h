// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The painted text of a read-only memo, kept as a one-byte mask and drawn from it.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>

#include <vector>

class QTextEdit;

// Qt's raster painting keeps no glyph larger than 64 device pixels: it fills those from their
// outlines on every paint, far too slowly for a frame of a question in large type at a high
// scale (bench/README.md#click-to-frame). Such a memo's text is painted once, unseen, into a mask
// that later paints only blend; and so is the text of a question about to be opened, as blending
// the mask is quicker than drawing even the kept glyphs (where the memo's font asks for grey edges,
// as a mask has).
// Where the caret is, the memo paints itself as ever; while text is selected, or once the text,
// its scrolling, size or colours differ from what was painted, the mask is not used. Most of a
// box is paper: the mask keeps, of each band of a few rows, only the columns from its first ink
// to its last.
class TextPicture : public QObject
{
public:
    explicit TextPicture(QTextEdit *memo);

    // Paints the mask if the memo's text needs one at its current pixel ratio and the mask is not
    // of the text as it is now, else drops it; while text is selected it paints none.
    void update();
    // Whether the mask is wanted even where Qt keeps the glyphs (if the font asks for grey
    // edges): blending it is about twice as fast as drawing them, which counts for a window
    // about to open. Unwanted, such a mask is dropped.
    void setWanted(bool wanted);
    // Whether the next paint of the memo would come from the mask.
    bool inUse() const;

    const QTextEdit *memo() const { return m_memo; }

    // Qt keeps glyphs of this font at this device pixel ratio.
    static bool glyphsAreKept(const QFont &font, qreal devicePixelRatio);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct State {
        int revision = -1;
        int scrollX = 0;
        int scrollY = 0;
        QSize size;
        qreal ratio = 0;
        bool operator==(const State &) const = default;
    };
    State current() const;
    bool plainColours() const;
    bool needed() const;
    void drop();

    struct Band {
        QPoint at; // in device pixels
        QImage mask;
    };

    QTextEdit *m_memo;
    std::vector<Band> m_bands;
    bool m_made = false;
    bool m_wanted = false;
    State m_painted;
    bool m_passing = false; // a paint of the memo's own, let through
};
