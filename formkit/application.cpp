// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include <QApplication>
#include <QIcon>

namespace formkit {

void initApplication(const QIcon &icon)
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(icon);
}

} // namespace formkit
