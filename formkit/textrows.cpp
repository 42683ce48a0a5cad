// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textrows.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>

namespace formkit {

namespace {

// Qt's message boxes wrap their text at half the screen and at most this wide.
constexpr int widestText = 500;
// Room for the window manager's frame on either side of a box.
constexpr int frameRoom = 16;

} // namespace

// Breaks a text into rows by laying out each paragraph with Qt's text layout, and works out how
// wide those rows may be from the screen and the box's margins. A caller finds the screen with
// boxScreen(), the width with boxTextWidth() and hands both text and width to setTextInRows().
// Nothing is kept between calls.
QString textRows(const QString &text, const QFont &font, int width)
{
    QStringList rows;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &paragraph : text.split(u'\n')) {
        // An empty paragraph stays an empty row: "a\n\nb" gives three rows.
        if (paragraph.isEmpty()) {
            rows << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it is set before the start and
            // length are read.
            line.setLineWidth(width);
            QString row = paragraph.mid(line.textStart(), line.textLength());
            // The spaces at a break stay with the row before it; a row of nothing but spaces keeps
            // one.
            while (row.size() > 1 && row.back().isSpace())
                row.chop(1);
            rows << row;
        }
        layout.endLayout();
    }
    return rows.join(u'\n');
}

int boxTextRoom(const QWidget *box, const QScreen *screen)
{
    if (!screen)
        return widestText;
    const QMargins margins = box && box->layout() ? box->layout()->contentsMargins() : QMargins();
    // A screen 1366 wide with margins of 11 leaves 1366 - 32 - 22 = 1312; never less than 1.
    return std::max(1, screen->availableGeometry().width() - 2 * frameRoom - margins.left()
                           - margins.right());
}

int boxTextWidth(const QWidget *box, const QScreen *screen)
{
    if (!screen)
        return widestText;
    // On that screen 500 is the least of 500, 683 and 1312; on one 800 wide, half the screen gives
    // 400.
    return std::min(
        {widestText, screen->availableGeometry().width() / 2, boxTextRoom(box, screen)});
}

void setTextInRows(QLabel *label, const QString &text, int width)
{
    const QString rows = textRows(text, label->font(), width);
    label->setText(rows);
    if (rows != text)
        label->setAccessibleName(text);
}

const QScreen *boxScreen(const QWidget *owner)
{
    if (owner && owner->screen())
        return owner->screen();
    // The pointer may be on no screen, hence the primary one below.
    if (const QScreen *under = QGuiApplication::screenAt(QCursor::pos()))
        return under;
    return QGuiApplication::primaryScreen();
}

} // namespace formkit
