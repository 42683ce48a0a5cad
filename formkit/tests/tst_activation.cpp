// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// When a form's activation handler runs: on focus coming from no form or from another form,
// never on a return from another program or from a message box.
#include "activation.h"
#include "boxcloser.h"
#include "messagebox.h"

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <map>
#include <memory>

class FormActivation : public QObject
{
    Q_OBJECT

private slots:
    void aSequenceOfFocusMovesRunsTheseHandlers_data();
    void aSequenceOfFocusMovesRunsTheseHandlers();
    void aDestroyedFormIsForgotten();
    void theFirstFormIsActivatedBeforeItIsOnScreen();
};

void FormActivation::aSequenceOfFocusMovesRunsTheseHandlers_data()
{
    // A and B are forms, C a window that is not a form; '-' takes the focus out of the program,
    // M opens a message box over the form that has the focus and closes it.
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("runs");

    QTest::newRow("a form's first activation runs its handler") << "A"
                                                                << "A";
    QTest::newRow("focus passing between forms runs the receiving form's each time") << "A B A B"
                                                                                     << "A B A B";
    QTest::newRow("leaving the program and coming back runs nothing") << "A - A - A"
                                                                      << "A";
    QTest::newRow("coming back to another form runs that form's") << "A - B"
                                                                  << "A B";
    QTest::newRow("a window that is not a form does not count") << "A C A"
                                                                << "A";
    QTest::newRow("from another form through a window that is not a form runs it") << "A C B"
                                                                                   << "A B";
    QTest::newRow("a message box over a form does not count") << "A M A"
                                                              << "A";
    QTest::newRow("a message box and then leaving the program run nothing") << "A M - A M"
                                                                            << "A";
}

void FormActivation::aSequenceOfFocusMovesRunsTheseHandlers()
{
    QFETCH(QString, moves);

    QStringList runs;
    std::map<QChar, std::unique_ptr<QWidget>> windows;
    for (QChar name : {QLatin1Char('A'), QLatin1Char('B'), QLatin1Char('C')}) {
        auto window = std::make_unique<QWidget>();
        window->setWindowTitle(name);
        window->resize(200, 100);
        if (name != QLatin1Char('C'))
            formkit::onFormActivate(window.get(), [&runs, name] { runs << name; });
        windows[name] = std::move(window);
    }

    BoxCloser closer;
    for (const QString &move : moves.split(QLatin1Char(' '))) {
        const QChar m = move.at(0);
        if (m == QLatin1Char('-')) {
            QWindowSystemInterface::handleWindowActivated<
                QWindowSystemInterface::SynchronousDelivery>(nullptr);
            QCOMPARE(QGuiApplication::focusWindow(), nullptr);
        } else if (m == QLatin1Char('M')) {
            QWindow *owner = QGuiApplication::focusWindow();
            formkit::ShowMessageBox(QStringLiteral("text"), QStringLiteral("caption"));
            QCOMPARE(closer.hadFocus, QList<bool>{true});
            closer.hadFocus.clear();
            QCoreApplication::processEvents();
            // Desktops hand the focus back to the owner; the offscreen platform leaves none.
            QVERIFY(QGuiApplication::focusWindow() == owner || !QGuiApplication::focusWindow());
        } else {
            QWidget *window = windows.at(m).get();
            if (!window->isVisible())
                window->show();
            QWindowSystemInterface::handleWindowActivated<
                QWindowSystemInterface::SynchronousDelivery>(window->windowHandle());
            QVERIFY(QTest::qWaitForWindowActive(window));
            QCOMPARE(QGuiApplication::focusWindow(), window->windowHandle());
        }
    }

    QTEST(runs.join(QLatin1Char(' ')), "runs");
}

void FormActivation::aDestroyedFormIsForgotten()
{
    int runs = 0;
    auto first = std::make_unique<QWidget>();
    formkit::onFormActivate(first.get(), [&runs] { ++runs; });
    first->show();
    QVERIFY(QTest::qWaitForWindowActive(first.get()));
    QCOMPARE(runs, 1);
    first.reset();

    // Focus now comes from no form at all.
    QWidget second;
    formkit::onFormActivate(&second, [&runs] { runs += 10; });
    second.show();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QCOMPARE(runs, 11);
}

// On X11 the window manager hands over the focus only after the first frame; the handler's
// changes (the game clears its buttons' captions) must already be in that frame.
void FormActivation::theFirstFormIsActivatedBeforeItIsOnScreen()
{
    QWidget form;
    bool onScreenWhenRun = true;
    int runs = 0;
    formkit::onFormActivate(&form, [&] {
        ++runs;
        onScreenWhenRun = form.windowHandle() && form.windowHandle()->isVisible();
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(runs, 1); // the focus that follows is not a second activation
    QVERIFY(!onScreenWhenRun);
}

QTEST_MAIN(FormActivation)
#include "tst_activation.moc"
