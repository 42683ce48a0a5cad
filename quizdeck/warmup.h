// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the chooser's first frame needs and would otherwise wait for on the user-interface thread,
// done ahead on threads of their own: the font configuration, the session bus that Qt's
// accessibility bridge connects to, and the decoded background picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// First thing in the start-up (runQuiz): starts the warm-up. The windows take what it makes from
// it; it is joined before any of it is used, and at exit if nothing used it.
void startQuizWarmUp();

// Before the first window is made: the font configuration, as the warm-up loads it; waits for
// it there, or loads it now if the warm-up was not started.
void awaitFontConfiguration();
// Once Qt's accessibility bridge has connected to the session bus: waits for the warm-up's
// thread that connected ahead of it.
void awaitSessionBus();

// The background picture as decoded ahead; a null image (and the reason) if it could not be.
// Decodes it now if the warm-up was not started.
QImage takeBackgroundPicture(QString *error);
// The bytes it is decoded from.
QByteArray backgroundJpeg();
