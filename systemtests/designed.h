// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The programs' windows as they are designed, as the end-to-end tests look for them on the
// screen: stated here apart from the programs, so that a program that strays shows.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

inline const QString chooserTitle = QStringLiteral("Выберите задание");
inline const QString warningTitle = QStringLiteral("Внимательно!");
inline const QString gameTitle = QStringLiteral("Крестики/Нолики");
inline const QString winTitle = QStringLiteral("Победа!!!");

// Client sizes, and where the frame's top-left corner is placed.
constexpr QSize chooserSize(894, 654);
constexpr QPoint chooserFrame(74, 37);
constexpr QSize gameSize(321, 347);
constexpr QPoint gameFrame(316, 218);
