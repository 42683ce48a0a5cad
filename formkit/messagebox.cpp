// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messagebox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

namespace formkit {

namespace {

// Qt sizes a box by its text; a short text under a longer caption would leave the caption cut
// off in the title bar, between the window manager's icon and buttons. The label is given the
// caption's width and this much more; the box's margins come on top.
constexpr int captionRoom = 100;

} // namespace

void ShowMessageBox(const QString &text, const QString &caption)
{
    // Centred over the window the user is working in, like the platform's own boxes.
    QWidget *owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setMinimumWidth(box.fontMetrics().horizontalAdvance(caption) + captionRoom);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace formkit
