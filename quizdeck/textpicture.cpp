// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textpicture.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace {

// Painted a strip at a time: the full-colour picture of the whole memo is never held.
constexpr int stripHeight = 32;
// Device rows of a band of the mask; a divisor of a strip's rows at every whole ratio.
constexpr int bandRows = 8;

} // namespace

TextPicture::TextPicture(QTextEdit *memo)
    : QObject(memo)
    , m_memo(memo)
{
    memo->viewport()->installEventFilter(this);
}

bool TextPicture::glyphsAreKept(const QFont &font, qreal devicePixelRatio)
{
    return font.pixelSize() * devicePixelRatio < 64;
}

TextPicture::State TextPicture::current() const
{
    return {m_memo->document()->revision(), m_memo->horizontalScrollBar()->value(),
            m_memo->verticalScrollBar()->value(), m_memo->viewport()->size(),
            m_memo->devicePixelRatioF()};
}

// Black text on white, in every colour group the memo can be drawn in: then coverage is all a
// pixel holds, and a black mask over white gives back the very pixel.
bool TextPicture::plainColours() const
{
    const QPalette &palette = m_memo->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        if (palette.color(group, QPalette::Text) != QColor(Qt::black)
            || palette.color(group, QPalette::Base) != QColor(Qt::white))
            return false;
    }
    return true;
}

bool TextPicture::needed() const
{
    const qreal ratio = m_memo->devicePixelRatioF();
    // Kept glyphs may have colour edges on the desktop, which a grey mask cannot give back.
    const bool greyEdges =
        m_memo->font().styleStrategy() & (QFont::NoSubpixelAntialias | QFont::NoAntialias);
    return m_memo->isReadOnly()
           && ((m_wanted && greyEdges) || !glyphsAreKept(m_memo->font(), ratio))
           && ratio == std::floor(ratio) && plainColours();
}

void TextPicture::drop()
{
    m_bands.clear();
    m_made = false;
}

void TextPicture::setWanted(bool wanted)
{
    m_wanted = wanted;
    if (!needed())
        drop();
}

void TextPicture::update()
{
    const bool need = needed();
    if (m_made && need && current() == m_painted)
        return;
    drop();
    // A selection would stay in the mask once it is gone; the mask waits for the next update.
    if (!need || m_memo->textCursor().hasSelection())
        return;
    const qreal ratio = m_memo->devicePixelRatioF();
    QWidget *viewport = m_memo->viewport();
    // Nor may the caret of a memo in use be in it: the paints leave only the caret's spot to it.
    const int caretWidth = m_memo->cursorWidth();
    m_memo->setCursorWidth(0);
    const int scale = int(ratio);
    const QSize device = viewport->size() * scale;
    QImage strip(QSize(viewport->width(), stripHeight) * scale, QImage::Format_RGB32);
    strip.setDevicePixelRatio(ratio);
    m_passing = true;
    for (int top = 0; top < viewport->height(); top += stripHeight) {
        strip.fill(Qt::white);
        viewport->render(&strip, QPoint(), QRegion(0, top, viewport->width(), stripHeight),
                         QWidget::DrawWindowBackground | QWidget::DrawChildren);
        const int rows = std::min(strip.height(), device.height() - top * scale);
        for (int first = 0; first < rows; first += bandRows) {
            const int count = std::min(bandRows, rows - first);
            int left = device.width(), right = -1;
            for (int y = first; y < first + count; ++y) {
                const auto *from = reinterpret_cast<const QRgb *>(strip.constScanLine(y));
                for (int x = 0; x < device.width(); ++x) {
                    if (qRed(from[x]) != 255) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            if (right < left)
                continue;
            QImage mask(right - left + 1, count, QImage::Format_Alpha8);
            for (int y = 0; y < count; ++y) {
                const auto *from =
                    reinterpret_cast<const QRgb *>(strip.constScanLine(first + y)) + left;
                uchar *to = mask.scanLine(y);
                for (int x = 0; x < mask.width(); ++x)
                    to[x] = uchar(255 - qRed(from[x]));
            }
            mask.setDevicePixelRatio(ratio);
            m_bands.push_back({QPoint(left, top * scale + first), std::move(mask)});
        }
    }
    m_passing = false;
    m_memo->setCursorWidth(caretWidth);
    m_made = true;
    m_painted = current();
}

bool TextPicture::inUse() const
{
    return m_made && current() == m_painted && !m_memo->textCursor().hasSelection()
           && plainColours();
}

bool TextPicture::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || m_passing || watched != m_memo->viewport() || !inUse())
        return false;
    QWidget *viewport = m_memo->viewport();
    const auto *paint = static_cast<QPaintEvent *>(event);
    const QRect caret =
        m_memo->hasFocus() ? m_memo->cursorRect().adjusted(-2, -2, 2, 2) & paint->rect() : QRect();
    {
        QPainter painter(viewport);
        painter.setClipRegion(paint->region());
        // Qt has filled the box with its white before the paint; once is enough, large as it is.
        if (!viewport->autoFillBackground() || viewport->testAttribute(Qt::WA_OpaquePaintEvent)
            || viewport->testAttribute(Qt::WA_NoSystemBackground))
            painter.fillRect(paint->rect(), Qt::white);
        const qreal ratio = m_painted.ratio;
        const QRectF dirty = paint->rect();
        for (const Band &band : m_bands) {
            const QPointF at = QPointF(band.at) / ratio;
            if (QRectF(at, band.mask.deviceIndependentSize()).intersects(dirty))
                painter.drawImage(at, band.mask);
        }
        if (!caret.isEmpty())
            painter.fillRect(caret, Qt::white);
    }
    // The caret and the glyphs under it come from the memo itself, as it blinks.
    if (!caret.isEmpty()) {
        m_passing = true;
        QPaintEvent own(caret);
        QCoreApplication::sendEvent(viewport, &own);
        m_passing = false;
    }
    return true;
}
