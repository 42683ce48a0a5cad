// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "unit1.h"

#include "activation.h"
#include "bitbtn.h"
#include "cellkeys.h"
#include "form.h"
#include "nextframe.h"
#include "gamevoice.h"
#include "messagebox.h"
#include "winningline.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>

using formkit::TBitBtn;
using formkit::TBitBtnKind;
using gridgame::CellGlyph;

gridgame::TBoard Board{};
gridgame::TTurn Turn = 1;

namespace {

constexpr formkit::FormSpec gameForm = {
    "Form1",    "Крестики/Нолики",          {316, 218},
    {321, 347}, formkit::TColor::clSkyBlue, formkit::TitleBar::CaptionOnly};

constexpr QRect toolBarPlace(0, 0, 321, 29);

struct ButtonRow {
    TBitBtn *TForm1::*member;
    const char *name;
    QRect place;
    TBitBtnKind kind;
    const char *caption; // nullptr keeps the kind's own
    void (TForm1::*click)();
    bool onToolBar;
    const char *spoken; // accessible name; cells get theirs from what they hold
};

// Cell n sits in row (n - 1) / 3 and column (n - 1) % 3.
constexpr int cellLefts[] = {8, 111, 214};
constexpr int cellTops[] = {38, 141, 244};
constexpr QSize cellSize(100, 100);
constexpr TBitBtnKind cellKind = formkit::bkHelp;
constexpr const char *cellCaption = "&"; // shows nothing

constexpr ButtonRow cell(int n, TBitBtn *TForm1::*member, const char *name, void (TForm1::*click)())
{
    return {
        member,   name,        {QPoint(cellLefts[(n - 1) % 3], cellTops[(n - 1) / 3]), cellSize},
        cellKind, cellCaption, click,
        false,    nullptr};
}

constexpr int toolButtonTop = 2;
constexpr QSize toolButtonSize(80, 25);

constexpr ButtonRow toolButton(int left, TBitBtn *TForm1::*member, const char *name,
                               TBitBtnKind kind, const char *caption, void (TForm1::*click)(),
                               const char *spoken)
{
    return {member, name,  {QPoint(left, toolButtonTop), toolButtonSize}, kind, caption, click,
            true,   spoken};
}

// In keyboard order: the cells, then the toolbar. Row n - 1 is BitBtn<n>.
constexpr ButtonRow buttonRows[gridgame::ButtonCount] = {
    cell(1, &TForm1::BitBtn1, "BitBtn1", &TForm1::BitBtn1Click),
    cell(2, &TForm1::BitBtn2, "BitBtn2", &TForm1::BitBtn2Click),
    cell(3, &TForm1::BitBtn3, "BitBtn3", &TForm1::BitBtn3Click),
    cell(4, &TForm1::BitBtn4, "BitBtn4", &TForm1::BitBtn4Click),
    cell(5, &TForm1::BitBtn5, "BitBtn5", &TForm1::BitBtn5Click),
    cell(6, &TForm1::BitBtn6, "BitBtn6", &TForm1::BitBtn6Click),
    cell(7, &TForm1::BitBtn7, "BitBtn7", &TForm1::BitBtn7Click),
    cell(8, &TForm1::BitBtn8, "BitBtn8", &TForm1::BitBtn8Click),
    cell(9, &TForm1::BitBtn9, "BitBtn9", &TForm1::BitBtn9Click),
    // The indicators have no handler; the close button's kind closes the window by itself.
    toolButton(0, &TForm1::BitBtn10, "BitBtn10", formkit::bkRetry, nullptr, nullptr, "Ход ноликов"),
    toolButton(80, &TForm1::BitBtn11, "BitBtn11", formkit::bkYes, "New", &TForm1::BitBtn11Click,
               "Новая игра"),
    toolButton(160, &TForm1::BitBtn12, "BitBtn12", formkit::bkClose, nullptr, nullptr, "Выход"),
    toolButton(240, &TForm1::BitBtn13, "BitBtn13", formkit::bkAbort, nullptr, nullptr,
               "Ход крестиков"),
};

// What a screen reader adds for each cell of a won line, naming all of them.
QString winningCellsDescription(const gridgame::TCells &cells)
{
    QStringList numbers;
    for (int n = 1; n <= 9; ++n) {
        if (cells[std::size_t(n - 1)])
            numbers << QString::number(n);
    }
    return QStringLiteral("Победная линия: клетки %1").arg(numbers.join(QStringLiteral(", ")));
}

constexpr TBitBtnKind kindOf(CellGlyph glyph)
{
    switch (glyph) {
    case CellGlyph::Empty: return formkit::bkHelp;
    case CellGlyph::Nought: return formkit::bkRetry;
    case CellGlyph::Cross: return formkit::bkAbort;
    }
    return formkit::bkHelp;
}

// The win box is the game's first text: its face is loaded and its words drawn once, unseen,
// so that the first box of a run comes up as fast as the later ones.
void drawWinBoxAhead()
{
    for (const char *text : {gridgame::NoughtsWinText, gridgame::CrossesWinText}) {
        QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(gridgame::WinCaption),
                        QString::fromUtf8(text), QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(formkit::okButtonText());
        box.adjustSize();
        QPixmap picture(box.size() * box.devicePixelRatioF());
        picture.setDevicePixelRatio(box.devicePixelRatioF());
        box.render(&picture);
    }
}

} // namespace

TForm1::TForm1()
{
    formkit::setupForm(this, gameForm);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(toolBarPlace);

    TBitBtn *previous = nullptr;
    for (const ButtonRow &row : buttonRows) {
        auto *button = new TBitBtn(row.onToolBar ? ToolBar1 : this);
        this->*row.member = button;
        button->setObjectName(QString::fromLatin1(row.name));
        button->setGeometry(row.place);
        button->setKind(row.kind);
        if (row.caption)
            button->setText(QString::fromLatin1(row.caption));
        // A focused button takes Enter itself, as on the platform's dialogs.
        button->setAutoDefault(true);
        if (row.click)
            connect(button, &QPushButton::clicked, this, row.click);
        if (row.spoken) {
            button->setAccessibleName(QString::fromUtf8(row.spoken));
            // The toolbar's buttons show no text, so the pointer resting on one names it.
            button->setToolTip(button->accessibleName());
        }
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    BitBtn11->setDefault(true);
    std::array<QRect, 9> cellPlaces;
    for (int n = 1; n <= 9; ++n) {
        button(n)->setAccessibleName(gridgame::cellName(n, cellGlyph(n)));
        // The arrows move over the board as it lies, not along the keyboard order.
        button(n)->installEventFilter(this);
        cellPlaces[std::size_t(n - 1)] = buttonRows[n - 1].place;
    }
    m_winningLine = new WinningLine(this, cellPlaces);

    m_voice.reset(
        new GameVoice(this, Board, Turn, static_cast<const gridgame::GameOperations &>(*this)));
    formkit::onFormActivate(this, [this] { FormActivate(); });
    formkit::afterNextFrame(this, drawWinBoxAhead);
}

TForm1::~TForm1() = default;

void TForm1::proc(int n)
{
    m_voice->press(n, [this, n] { gridgame::proc(Board, Turn, n, *this, m_moves); });
}

void TForm1::proverka()
{
    gridgame::proverka(Board, *this);
}

void TForm1::BitBtn1Click()
{
    proc(1);
}
void TForm1::BitBtn2Click()
{
    proc(2);
}
void TForm1::BitBtn3Click()
{
    proc(3);
}
void TForm1::BitBtn4Click()
{
    proc(4);
}
void TForm1::BitBtn5Click()
{
    proc(5);
}
void TForm1::BitBtn6Click()
{
    proc(6);
}
void TForm1::BitBtn7Click()
{
    proc(7);
}
void TForm1::BitBtn8Click()
{
    proc(8);
}
void TForm1::BitBtn9Click()
{
    proc(9);
}

void TForm1::BitBtn11Click()
{
    m_voice->newGame([this] {
        gridgame::NewGame(Board, Turn, *this, m_moves);
        clearCaptions();
    });
}

void TForm1::FormActivate()
{
    gridgame::ActivationReset(Board, *this, m_moves);
    clearCaptions();
}

// Plain widgets have no default button: Enter that no focused button took presses BitBtn11.
// A digit is a click on its cell, taken only where a click would be; Ctrl+Z takes a mark back.
void TForm1::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain =
        event->modifiers() == Qt::NoModifier
        || (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (enter && plain && BitBtn11->isEnabled() && BitBtn11->isVisible()) {
        BitBtn11->click();
        return;
    }
    if (const int n = gridgame::cellOfDigitKey(event->key(), event->modifiers())) {
        if (button(n)->isEnabled() && button(n)->isVisible())
            button(n)->click();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        m_voice->takeBack([this] { return gridgame::takeBack(Board, Turn, *this, m_moves); });
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        for (int n = 1; n <= 9 && modifiers == Qt::NoModifier; ++n) {
            if (watched != button(n))
                continue;
            const int to = gridgame::cellTowards(n, key->key());
            if (to == 0)
                break;
            // At the edge the focus stays: the key is taken all the same.
            if (to != n)
                button(to)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TBitBtn *TForm1::button(int number) const
{
    return this->*buttonRows[number - 1].member;
}

void TForm1::clearCaptions()
{
    for (int number = 1; number <= gridgame::ButtonCount; ++number)
        clearCaption(number);
}

CellGlyph TForm1::cellGlyph(int n) const
{
    switch (button(n)->kind()) {
    case formkit::bkRetry: return CellGlyph::Nought;
    case formkit::bkAbort: return CellGlyph::Cross;
    default: return CellGlyph::Empty;
    }
}

void TForm1::setCellGlyph(int n, CellGlyph glyph)
{
    button(n)->setKind(kindOf(glyph));
    button(n)->setAccessibleName(gridgame::cellName(n, glyph));
}

void TForm1::clearCaption(int number)
{
    button(number)->setText(QString());
}

void TForm1::setIndicatorEnabled(int indicator, bool enabled)
{
    button(indicator)->setEnabled(enabled);
}

bool TForm1::indicatorEnabled(int indicator) const
{
    return button(indicator)->isEnabled();
}

void TForm1::markWinningCells(const gridgame::TCells &cells)
{
    m_winningLine->mark(cells);
    const QString won = winningCellsDescription(cells);
    for (int n = 1; n <= 9; ++n)
        button(n)->setAccessibleDescription(cells[std::size_t(n - 1)] ? won : QString());
}

void TForm1::ShowMessageBox(const QString &text, const QString &caption)
{
    // The winning mark is on the screen before the box that announces it.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    formkit::ShowMessageBox(text, caption);
}
