// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Russian where the user reads it, and Qt's own Russian for its standard texts: the edit menus,
// the buttons of its dialogs.
#pragma once

#include <QString>

class QTranslator;

namespace formkit {

// The English or the Russian of a text the program gives in both, in UTF-8.
QString inLanguage(bool russian, const char *english, const char *russianText);

// Whether the user reads Russian: the first language of the desktop's interface is Russian.
bool russianLocale();

// Where Qt's Russian translation is read from: Qt's translations folder, or on Windows the
// copy built into the program.
QString qtTranslationFolder();

// Reads Qt's Russian catalogue into translator, without installing it.
bool loadQtCatalogue(QTranslator &translator, const QString &folder = qtTranslationFolder());

// Installs Qt's Russian translation on the running application. Without it the program still
// runs with Qt's English texts, and says so once on stderr; returns whether it was loaded.
bool loadQtTranslation(const QString &folder = qtTranslationFolder());

} // namespace formkit
