// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fractions, roots and groups raised within raised ones, set as a textbook sets them: laid out
// into a box of their own that a row of text carries like a word, and painted there.
#pragma once

#include "markup.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <utility>

class QPainter;

struct FormulaBox {
    struct Glyphs {
        QPointF at; // on the baseline
        QString text;
        QFont font;
    };
    qreal width = 0;
    qreal ascent = 0;  // above the baseline
    qreal descent = 0; // below it
    QRectF ink;        // about the box's start on the baseline
    QList<Glyphs> glyphs;
    struct Stroke {
        QPolygonF line;
        qreal width;
    };
    QList<Stroke> strokes; // bars and radical signs

    // The box of one construct in the row's font; signs the font lacks come from signFace.
    static FormulaBox layOut(const quiz::MarkupNode &node, const QFont &font,
                             const QString &signFace);
    void paint(QPainter &painter, QPointF baselineStart, const QColor &color) const;
};

// Splits a text into pieces of the font and of signFace: each sign the font has no glyph for is
// set in signFace, so that it keeps the text's weight and size.
QList<std::pair<QString, bool>> splitBySignFace(const QString &text, const QFont &font);
