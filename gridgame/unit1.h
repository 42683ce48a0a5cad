// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window: nine cells under a toolbar of two turn indicators, new game and close.
#pragma once

#include "rules.h"

#include <QWidget>

namespace formkit {
class TBitBtn;
}
class WinningLine;

// Shared by the whole program rather than held per window, so a second TForm1 would play on the
// same board and turn.
extern gridgame::TBoard Board;
extern gridgame::TTurn Turn;

class TForm1 : public QWidget, private gridgame::GameOperations
{
public:
    TForm1();

    formkit::TBitBtn *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8,
        *BitBtn9;
    QWidget *ToolBar1;
    formkit::TBitBtn *BitBtn10, *BitBtn11, *BitBtn12, *BitBtn13;

    void proc(int n);
    void proverka();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn11Click();
    void FormActivate();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    formkit::TBitBtn *button(int number) const;
    void clearCaptions();

    gridgame::CellGlyph cellGlyph(int n) const override;
    void setCellGlyph(int n, gridgame::CellGlyph glyph) override;
    void clearCaption(int button) override;
    void setIndicatorEnabled(int indicator, bool enabled) override;
    bool indicatorEnabled(int indicator) const override;
    void markWinningCells(const gridgame::TCells &cells) override;
    void ShowMessageBox(const QString &text, const QString &caption) override;

    // The marks of the game in play, for Ctrl+Z to take back.
    gridgame::TMoves m_moves;
    WinningLine *m_winningLine = nullptr;
};

// Being inline, it is one pointer shared by every file that includes this header, and null until
// assigned.
inline TForm1 *Form1 = nullptr;
