// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolbar's buttons show no text: resting the pointer on one shows its name, the same as a
// screen reader speaks.
#include "bitbtn.h"
#include "unit1.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <memory>

class GameTooltips : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Board = {};
        Turn = 1;
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup()
    {
        QToolTip::hideText();
        Form1 = nullptr;
        form.reset();
    }

    void eachToolbarButtonShowsItsNameAsTooltip_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("noughts' turn") << "BitBtn10"
                                       << "Ход ноликов";
        QTest::newRow("new game") << "BitBtn11"
                                  << "Новая игра";
        QTest::newRow("close") << "BitBtn12"
                               << "Выход";
        // Greyed at start, and named all the same.
        QTest::newRow("crosses' turn") << "BitBtn13"
                                       << "Ход крестиков";
    }

    void eachToolbarButtonShowsItsNameAsTooltip()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        auto *widget = form->findChild<formkit::TBitBtn *>(button);
        QVERIFY(widget);
        QCOMPARE(widget->accessibleName(), name);
        QCOMPARE(widget->toolTip(), name);

        // What the pointer resting on the button sends it.
        const QPoint centre = widget->rect().center();
        QHelpEvent rest(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
        QApplication::sendEvent(widget, &rest);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), name);
    }

    // The same by Qt's own road from a resting pointer, which a greyed indicator takes too: the
    // pointer moves onto the button of the active window and stays.
    void restingPointerShowsTheName_data() { eachToolbarButtonShowsItsNameAsTooltip_data(); }

    void restingPointerShowsTheName()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        auto *widget = form->findChild<formkit::TBitBtn *>(button);
        QVERIFY(widget);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseMove(form.get(), QPoint(form->width() / 2, form->height() / 2));
        QTest::mouseMove(widget, widget->rect().center());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), name);
    }

    // A cell says what it holds by its glyph; a tooltip over the board would hide the game.
    void cellsShowNoTooltip()
    {
        for (int n = 1; n <= 9; ++n) {
            auto *cell = form->findChild<formkit::TBitBtn *>(QStringLiteral("BitBtn%1").arg(n));
            QVERIFY(cell);
            QCOMPARE(cell->toolTip(), QString());
        }
    }

private:
    std::unique_ptr<TForm1> form;
};

QTEST_MAIN(GameTooltips)
#include "tst_tooltips.moc"
