// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

class QAbstractButton;

namespace formkit {

// Qt lets only the last focused button of an exclusive group take Tab. Once that one is
// disabled, as a topic's opened number is, the group would drop out of the keyboard order and
// its enabled buttons be out of reach without a mouse: an enabled one takes Tab then.
void keepExclusiveButtonsReachable(const QList<QAbstractButton *> &buttons);

} // namespace formkit
