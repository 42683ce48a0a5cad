// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messagebox.h"

#include "textrows.h"
#include "wayland.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace formkit {

namespace {

// Qt sizes a box by its text; a short text under a longer caption would leave the caption cut
// off in the title bar, between the window manager's icon and buttons. The label is given the
// caption's width and this much more; the box's margins come on top.
constexpr int captionRoom = 100;

// Centred over the window the user is working in, like the platform's own boxes. A Wayland
// compositor tells a window it is active only after the click that made it so.
QWidget *boxOwner()
{
    QWidget *owner = QApplication::activeWindow();
    if (!owner && onWayland())
        owner = waylandPressedWindow();
    return owner;
}

// The platform's boxes show no picture on their buttons, whatever the style offers.
void plainButton(QAbstractButton *button, const QString &text)
{
    button->setIcon(QIcon());
    button->setText(text);
}

// A box without a picture, as all of the program's boxes are, its text in rows that fit the
// screen; returns its label.
QLabel *setUpPlainBox(QMessageBox &box, const QString &text)
{
    box.setWindowModality(Qt::ApplicationModal);
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (label)
        setTextInRows(label, text, boxTextWidth(&box, boxScreen(box.parentWidget())));
    return label;
}

} // namespace

QString okButtonText()
{
    return QStringLiteral("ОК");
}

void ShowMessageBox(const QString &text, const QString &caption)
{
    QWidget *owner = boxOwner();
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    if (QLabel *label = setUpPlainBox(box, text)) {
        const QScreen *screen = boxScreen(owner);
        int width = box.fontMetrics().horizontalAdvance(caption) + captionRoom;
        // Qt draws the title bar itself there, in type of its own and with three buttons.
        if (onWayland()) {
            const QMargins margins = box.layout()->contentsMargins();
            width =
                std::max(width, waylandTitleBarWidth(caption) - margins.left() - margins.right());
        }
        // Only where the text itself is narrower: a label's own width is the one it is laid out at.
        const QFontMetrics metrics(label->font());
        int textWidth = 0;
        for (const QString &row : label->text().split(u'\n'))
            textWidth = std::max(textWidth, metrics.horizontalAdvance(row));
        if (width > textWidth)
            label->setMinimumWidth(std::min(width, boxTextRoom(&box, screen)));
    }
    if (QAbstractButton *ok = box.button(QMessageBox::Ok))
        plainButton(ok, okButtonText());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

bool askYesNo(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No,
                    boxOwner());
    setUpPlainBox(box, text);
    box.setObjectName(QStringLiteral("QuestionBox"));
    plainButton(box.button(QMessageBox::Yes), QStringLiteral("Да"));
    plainButton(box.button(QMessageBox::No), QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void showProblems(const QString &heading, const QStringList &problems, const QString &caption,
                  const QString &advice)
{
    QDialog box(boxOwner());
    box.setObjectName(QStringLiteral("ProblemsBox"));
    box.setWindowTitle(caption);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(&box);
    auto *label = new QLabel(&box);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    auto *list = new QPlainTextEdit(&box);
    list->setObjectName(QStringLiteral("Problems"));
    list->setReadOnly(true);
    list->setPlainText(problems.join(u'\n'));
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    list->setMinimumSize(520, 80);
    // As tall as the list needs, its long problems wrapped, up to a screenful of rows; longer
    // lists scroll. The width the rows wrap at leaves room for the frame, the margins and a bar.
    const int wrapWidth = list->minimumWidth() - 2 * list->frameWidth()
                          - 2 * int(std::ceil(list->document()->documentMargin()))
                          - list->verticalScrollBar()->sizeHint().width();
    const int wrapped =
        int(textRows(problems.join(u'\n'), list->font(), std::max(1, wrapWidth)).count(u'\n')) + 1;
    const int rows = std::clamp(wrapped, 2, 14);
    list->setFixedHeight(list->fontMetrics().lineSpacing() * (rows + 1) + 2 * list->frameWidth()
                         + 8);
    layout->addWidget(list);
    // As wide as the list, and within the screen.
    setTextInRows(label, heading,
                  std::min(list->minimumWidth(), boxTextRoom(&box, boxScreen(box.parentWidget()))));
    if (!advice.isEmpty()) {
        auto *last = new QLabel(advice, &box);
        last->setObjectName(QStringLiteral("Advice"));
        last->setWordWrap(true);
        last->setTextFormat(Qt::PlainText);
        layout->addWidget(last);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    plainButton(buttons->button(QDialogButtonBox::Ok), okButtonText());
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    box.exec();
}

} // namespace formkit
