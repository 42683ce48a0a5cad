// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What each platform's file dialog is asked.
#pragma once

#include "filedialogs.h"

namespace formkit {

// To open a file, starting in the folder start; or to save one, starting at the path start.
QString askFile(QWidget *owner, const QString &caption, const QString &start,
                const QList<FileFilter> &filters, bool save);

} // namespace formkit
