// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A bound on the rows of an editable text, kept alike from the keyboard and from assistive tools.
#pragma once

#include <QStringView>

class QWidget;

namespace formkit {

// The most characters one row (a line up to Return) of the editable text holds; 0 for no bound.
// The text refuses a change from the keyboard itself; the accessibility guard reads the bound to
// refuse it from outside (see modalguard.h).
void setMaximumRowLength(QWidget *text, int length);
int maximumRowLength(const QWidget *text);

// Whether inserted, put between before and after, leaves every row it touches (before's last,
// inserted's own, after's first) within length characters.
bool rowsFit(QStringView before, QStringView inserted, QStringView after, int length);

} // namespace formkit
