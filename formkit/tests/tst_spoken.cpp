// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive tools are told beyond Qt's own: groups, notifications, menu shortcuts and the
// text Backspace removes.
#include "spoken.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

struct Told {
    QAccessible::Event type;
    QObject *object;
    QString text;
};
QList<Told> told;

void record(QAccessibleEvent *event)
{
    QString text;
    if (event->type() == QAccessible::TextRemoved)
        text = static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved();
    told.push_back({event->type(), event->object(), text});
}

} // namespace

class SpokenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(record);
        // As when a screen reader is there: Qt sends no events otherwise.
        QPlatformAccessibility *platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        formkit::installSpokenRoles();
    }
    void init() { told.clear(); }

    void aGroupFrameIsAGroupOfControls()
    {
        QWidget window;
        auto *frame = new formkit::GroupFrame(&window);
        frame->setAccessibleName(QStringLiteral("Тема 1"));
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(frame);
        QVERIFY(spoken);
        QCOMPARE(spoken->role(), QAccessible::Grouping);
        QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Тема 1"));
    }

    // Heard each time, also the same message twice; never drawn.
    void anAnnouncerIsANotificationShownOnlyToTheReader()
    {
        QWidget window;
        auto *announcer = new formkit::Announcer(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!announcer->isVisible());
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(spoken->role(), QAccessible::Notification);
        told.clear();
        announcer->announce(QStringLiteral("Ход крестиков."));
        announcer->announce(QStringLiteral("Ход крестиков."));
        announcer->announce(QString());
        qsizetype shown = 0;
        for (const Told &event : told)
            shown += event.type == QAccessible::ObjectShow && event.object == announcer;
        QCOMPARE(shown, 2);
        QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Ход крестиков."));
    }

    // A reader takes the accelerator from the last of "mnemonic;key path;accelerator".
    void menuItemsCarryTheirShortcutsWhereReadersLook()
    {
        QMenu menu;
        QAction *open = menu.addAction(QStringLiteral("Открыть…"));
        open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        menu.addSeparator();
        QAction *plain = menu.addAction(QStringLiteral("Встроенная"));
        formkit::speakShortcuts(&menu);
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));

        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(open);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Открыть…"));
        QCOMPARE(item->actionInterface()->keyBindingsForAction(
                     QAccessibleActionInterface::pressAction()),
                 (QStringList{QString(), QStringLiteral("Ctrl+O")}));
        QCOMPARE(item->parent()->object(), &menu);
        QVERIFY(item->rect().isValid());
        QVERIFY(QAccessible::queryAccessibleInterface(plain)
                    ->actionInterface()
                    ->keyBindingsForAction(QAccessibleActionInterface::pressAction())
                    .isEmpty());

        // Pressed through the reader, it acts as a click does, once the menu is closed.
        bool triggered = false;
        connect(open, &QAction::triggered, this, [&] { triggered = !menu.isVisible(); });
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(triggered);
        // A disabled item does nothing.
        triggered = false;
        open->setEnabled(false);
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(50);
        QVERIFY(!triggered);
        QVERIFY(item->state().disabled);
    }

    // Qt reports removed text as spaces; the text given is told instead, and only for its change.
    void removedTextIsToldAsItWas()
    {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("аб"));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.moveCursor(QTextCursor::End);
        auto removals = [] {
            QStringList texts;
            for (const Told &event : told) {
                if (event.type == QAccessible::TextRemoved)
                    texts << event.text;
            }
            return texts;
        };
        told.clear();
        {
            const formkit::RemovedText removed(&edit, 1, QStringLiteral("б"));
            QTest::keyClick(&edit, Qt::Key_Backspace);
        }
        QCOMPARE(removals(), QStringList{QStringLiteral("б")});
        // Without it, Qt's own report goes through as it is.
        told.clear();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(removals(), QStringList{QStringLiteral(" ")});
        QCOMPARE(edit.toPlainText(), QString());
    }
};

QTEST_MAIN(SpokenTest)
#include "tst_spoken.moc"
