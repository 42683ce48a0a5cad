// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace formkit {

namespace {

// Chooses between English and Russian for the program's own texts and installs Qt's Russian
// catalogue for Qt's. This name serves both to load the catalogue and to build the path named in
// the message when loading fails. A failure leaves no translator behind, and the message itself is
// in the language of the desktop.
const QString catalogue = QStringLiteral("qtbase_ru");

} // namespace

QString inLanguage(bool russian, const char *english, const char *russianText)
{
    return QString::fromUtf8(russian ? russianText : english);
}

bool russianLocale()
{
    const QStringList languages = QLocale::system().uiLanguages();
    // Only the first language counts: Russian listed second after English gives false.
    return !languages.isEmpty() && QLocale(languages.first()).language() == QLocale::Russian;
}

QString qtTranslationFolder()
{
#ifdef MATHLESSON_EMBEDDED_QT_TRANSLATION
    return QStringLiteral(":/qt/translations");
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

bool loadQtCatalogue(QTranslator &translator, const QString &folder)
{
    return translator.load(catalogue, folder);
}

bool loadQtTranslation(const QString &folder)
{
    // Owned by the application object, so it lives exactly as long as the texts it serves.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // Installed only once loaded; a refusal by either step leads to the message below.
    if (loadQtCatalogue(*translator, folder) && QCoreApplication::installTranslator(translator))
        return true;
    // Otherwise it would stay a child of the application until the end, serving nothing.
    delete translator;
    const QString file = QDir(folder).filePath(catalogue + QStringLiteral(".qm"));
    // Both texts take the program's name and then the file, in that order.
    const char *text =
        russianLocale()
            ? "%s: не удалось загрузить русский перевод Qt %s; стандартные тексты Qt (меню правки, "
              "кнопки диалогов) останутся на английском.\n"
            : "%s: Qt's Russian translation %s could not be loaded; Qt's standard texts (edit menus, "
              "dialog buttons) stay in English.\n";
    std::fprintf(stderr, text, qPrintable(QCoreApplication::applicationName()),
                 qPrintable(QDir::toNativeSeparators(file)));
    return false;
}

} // namespace formkit
