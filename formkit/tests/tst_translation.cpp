// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own Russian for its standard texts, and the program's English fallback without it.
#include "translation.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Loads the translation into the running application and checks what Qt's own widgets then show,
// not the catalogue's contents. One helper lists the texts of an editor's context menu; the other
// points the process's stderr at a temporary file while a call runs. The tests share the
// application's translators, so the English fallback can be seen only after cleanup() has removed
// those of the test before.
QStringList contextMenuTexts(QTextEdit &edit)
{
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // A shortcut follows the text after a tab: "&Copy\tCtrl+C" gives "&Copy".
        if (!action->isSeparator())
            texts.append(action->text().section(u'\t', 0, 0));
    }
    return texts;
}

// What the code under test writes to stderr while it runs.
template <typename Run>
QByteArray capturedStderr(Run run)
{
    QTemporaryFile file;
    if (!file.open())
        return "(no temporary file)";
    // Text buffered earlier has to go out first, or it would land in the file.
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(file.handle(), 2);
    run();
    // What run() left in the buffer belongs to the file, so it goes out before stderr is put back.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    // Both descriptors share one file offset, which the writes have moved to the end.
    file.seek(0);
    return file.readAll();
}

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, a failed one too; destroying a translator also uninstalls it.
    void cleanup() { qDeleteAll(qApp->findChildren<QTranslator *>()); }

    void editMenuComesInRussianFromQt()
    {
        QVERIFY(formkit::loadQtTranslation());
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("Да"));
        edit.selectAll();
        const QStringList expected{
            QStringLiteral("&Отменить действие"), QStringLiteral("&Повторить действие"),
            QStringLiteral("&Вырезать"),          QStringLiteral("&Копировать"),
            QStringLiteral("В&ставить"),          QStringLiteral("Удалить"),
            QStringLiteral("Выделить всё"),
        };
        QCOMPARE(contextMenuTexts(edit), expected);
    }

    // The message box's one button reads as on the platform the programs were designed for.
    void okButtonKeepsItsText()
    {
        QVERIFY(formkit::loadQtTranslation());
        QDialogButtonBox buttons(QDialogButtonBox::Ok);
        QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text().remove(u'&'), QStringLiteral("OK"));
    }

    void missingTranslationFallsBackToEnglishAndSaysSoOnce()
    {
        QTemporaryDir empty;
        // Starts as true, so that the check below proves the call returned false.
        bool loaded = true;
        const QByteArray said =
            capturedStderr([&] { loaded = formkit::loadQtTranslation(empty.path()); });
        QVERIFY(!loaded);
        QCOMPARE(said.count('\n'), 1);
        QVERIFY2(said.contains("qtbase_ru.qm") && said.contains("English"), said.constData());

        QTextEdit edit;
        QVERIFY(contextMenuTexts(edit).contains(QStringLiteral("&Copy")));
    }

    void translationIsReadFromQtsOwnFolder()
    {
        QVERIFY(
            QFileInfo::exists(formkit::qtTranslationFolder() + QStringLiteral("/qtbase_ru.qm")));
    }
};

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
