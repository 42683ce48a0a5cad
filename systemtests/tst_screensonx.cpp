// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Both programs on the screens of school projectors and teacher laptops, smaller than their
// windows, with a panel that reserves room as a task bar does: every window within the area
// left to windows, every control on the screen, and real clicks reaching the last of them.
#include "designed.h"
#include "xuser.h"

#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>

using namespace xuser;

namespace {

constexpr QSize largestSize(888, 696);
constexpr QSize panelSize(270, 200);
constexpr int panelLefts[] = {32, 312, 592};
constexpr int panelTops[] = {24, 232, 440};
constexpr QRect numberOne(72, 128, 57, 17);
constexpr QRect openButton(72, 160, 121, 25);

QPoint panelOrigin(int topic)
{
    return {panelLefts[(topic - 1) % 3], panelTops[(topic - 1) / 3]};
}

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The chooser's designed places as they stand on the screen, where it is drawn proportionally.
struct Layout {
    QRect client;
    double ratio = 1;
    bool proportional = false;

    QRect map(const QRect &designed) const
    {
        return QRectF(client.topLeft() + QPointF(designed.topLeft()) * ratio,
                      QSizeF(designed.size()) * ratio)
            .toAlignedRect();
    }
};

Layout chooserLayout(const QRect &client)
{
    const double ratio = double(client.width()) / chooserSize.width();
    return {client, ratio, std::abs(client.height() - chooserSize.height() * ratio) <= 1.5};
}

void screenCases()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("fitsAsDesigned");
    QTest::newRow("800x600, a panel") << QSize(800, 600) << QStringLiteral("1") << 24 << false;
    QTest::newRow("1024x768 at 125 %") << QSize(1024, 768) << QStringLiteral("1.25") << 30 << false;
    QTest::newRow("1366x768 at 125 %") << QSize(1366, 768) << QStringLiteral("1.25") << 30 << false;
    // Windows 11's task bar: 48 pixels at 150 %.
    QTest::newRow("1920x1080 at 150 %, a 48 px task bar")
        << QSize(1920, 1080) << QStringLiteral("1.5") << 72 << false;
    QTest::newRow("1280x1024, where everything fits")
        << QSize(1280, 1024) << QStringLiteral("1") << 30 << true;
    QTest::newRow("1920x1200 at 150 %, where everything fits")
        << QSize(1920, 1200) << QStringLiteral("1.5") << 30 << true;
    // Less than one screen pixel a pixel: drawn at 1 instead.
    QTest::newRow("1280x1024 at 50 %") << QSize(1280, 1024) << QStringLiteral("0.5") << 30 << true;
    QTest::newRow("800x600 at 50 %, a panel")
        << QSize(800, 600) << QStringLiteral("0.5") << 24 << false;
}

// The scale the windows are drawn at: a factor below one screen pixel a pixel is taken as 1.
double drawnScale(const QString &scale)
{
    return std::max(1.0, scale.toDouble());
}

// The program on a screen of that size and scale, with the panel and a screen reader.
struct Desk {
    XSession session;
    std::unique_ptr<Input> input;
    std::unique_ptr<ScreenReader> reader;
    QProcess *process = nullptr;
    QRect area;

    QString start(QSize screen, const QString &scale, int panel, const QString &program,
                  const QString &application)
    {
        session.setScreenSize(screen);
        session.setProgramVariable(QStringLiteral("QT_SCALE_FACTOR"), scale);
        if (!session.start() || (panel > 0 && !session.startPanel(panel))
            || !session.startAccessibility())
            return session.error();
        area = session.availableArea();
        input = std::make_unique<Input>(session.display());
        if (!input->isOpen())
            return QStringLiteral("cannot open %1 for XTest").arg(session.display());
        reader = std::make_unique<ScreenReader>(session, application);
        process = session.launch(program);
        return process ? QString() : session.error();
    }

    // What the program said on stderr about its scale: one line where it set the factor aside.
    QString scaleWarnings(const QString &scale)
    {
        const QStringList lines =
            QString::fromLocal8Bit(process->readAllStandardError()).split(QLatin1Char('\n'));
        const QStringList told = lines.filter(QStringLiteral("QT_SCALE_FACTOR"));
        const int expected = scale.toDouble() < 1 ? 1 : 0;
        return told.size() == expected ? QString()
                                       : QStringLiteral("%1 lines about the scale, %2 expected: %3")
                                             .arg(told.size())
                                             .arg(expected)
                                             .arg(told.join(QLatin1Char('|')));
    }

    // The window's frame, once it has stood still within the area for a moment: the window
    // manager may still move it as it comes up.
    QRect settledFrame(quint64 window)
    {
        QRect last;
        QRect now;
        waitUntil([&] {
            now = session.frameArea(window);
            const bool still = now == last && area.contains(now);
            last = now;
            QTest::qWait(100);
            return still;
        });
        return now;
    }

    // The named object with its extents once it shows; null if it does not.
    std::optional<Node> shown(const QString &name)
    {
        std::optional<Node> found;
        waitUntil([&] {
            const Tree tree = reader->tree(true);
            const Node *node = tree.named(name);
            if (node && node->has("showing") && !node->extents.isEmpty())
                found = *node;
            return found.has_value();
        });
        return found;
    }

    // Picks topic's number 1 and presses its button by real clicks, until the question window
    // titled title is up: where the layout says, or where the screen reader finds them in a
    // scrolled window (at the platform's own scale, where its places are those of the screen).
    bool open(const Layout &layout, const QRect &client, int topic, const QString &name,
              const QString &title)
    {
        const QString number = QStringLiteral("№1, %1").arg(name);
        const QString button = QStringLiteral("Нажми меня, %1").arg(name);
        auto aim = [&](const QString &control, const QRect &designed) -> std::optional<QPoint> {
            if (layout.proportional)
                return layout.map(designed.translated(panelOrigin(topic))).center();
            const std::optional<Node> node = shown(control);
            if (!node || !client.contains(node->extents))
                return std::nullopt;
            return node->extents.center();
        };
        const std::optional<QPoint> numberAt = aim(number, numberOne);
        if (!numberAt)
            return false;
        if (!actUntil(
                [&] {
                    click(*numberAt);
                    return true;
                },
                [&] {
                    const Tree tree = reader->tree(false);
                    const Node *node = tree.named(number);
                    return node && node->has("checked");
                }))
            return false;
        const std::optional<QPoint> buttonAt = aim(button, openButton);
        if (!buttonAt)
            return false;
        return actUntil(
            [&] {
                click(*buttonAt);
                return true;
            },
            [&] { return session.windowsTitled(title).size() == 1; });
    }

    void click(QPoint at)
    {
        input->glide(at);
        input->button(1, true);
        input->button(1, false);
        input->sync();
    }

    void wheel(QPoint at, int notches)
    {
        input->glide(at);
        for (int i = 0; i < notches; ++i) {
            input->button(5, true);
            input->button(5, false);
        }
        input->sync();
    }

    // Every object of the window that shows lies on the screen, within what is in view of it.
    QString offScreen(const QString &windowTitle, const QRect &client)
    {
        const Tree tree = reader->tree(true);
        const Node *window = tree.named(windowTitle);
        if (!window)
            return QStringLiteral("no window %1").arg(windowTitle);
        for (const Node &node : tree.nodes) {
            if (!node.path.startsWith(window->path + QLatin1Char('.')) || !node.has("showing")
                || node.extents.isEmpty())
                continue;
            // A pixel of leeway: Qt reports extents rounded from a fractional scale.
            if (!client.adjusted(-1, -1, 1, 1).contains(node.extents))
                return QStringLiteral("%1 (%2) at %3,%4 %5x%6 is outside %7,%8 %9x%10")
                    .arg(node.name, node.role)
                    .arg(node.extents.x())
                    .arg(node.extents.y())
                    .arg(node.extents.width())
                    .arg(node.extents.height())
                    .arg(client.x())
                    .arg(client.y())
                    .arg(client.width())
                    .arg(client.height());
        }
        return {};
    }
};

} // namespace

class ScreensOnXTest : public QObject
{
    Q_OBJECT

private slots:
    void everyControlOfTheQuizIsOnTheScreenAndTakesRealClicks_data() { screenCases(); }
    void everyControlOfTheQuizIsOnTheScreenAndTakesRealClicks();
    void everyCellOfTheGameIsOnTheScreenAndTakesRealClicks_data() { screenCases(); }
    void everyCellOfTheGameIsOnTheScreenAndTakesRealClicks();
    void aPanelThatComesWhileTheQuizRunsLeavesTheChooserWithinReach();
};

// The chooser comes up whole within the area left to windows: as designed where it fits; drawn
// proportionally smaller where the scale leaves room for that; else smaller and scrolled. Every
// control then shows within it, and real clicks on topic 9's number and button, in the last row,
// open its question; the largest question window, topic 5's, opens whole within the area too.
void ScreensOnXTest::everyControlOfTheQuizIsOnTheScreenAndTakesRealClicks()
{
    QFETCH(QSize, screen);
    QFETCH(QString, scale);
    QFETCH(int, panel);
    QFETCH(bool, fitsAsDesigned);
    Desk desk;
    const QString failed =
        desk.start(screen, scale, panel, QStringLiteral(QUIZDECK), QStringLiteral("quizdeck"));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    auto diagnostics = qScopeGuard([&] {
        if (QTest::currentTestFailed())
            qInfo("%s", qPrintable(desk.session.diagnostics(QStringLiteral("screens-quiz"))));
    });
    const quint64 chooser = desk.session.waitForWindow(chooserTitle);
    QVERIFY(chooser);
    QVERIFY(desk.shown(QStringLiteral("Нажми меня, Эрудит")));
    const QRect frame = desk.settledFrame(chooser);
    QVERIFY2(desk.area.contains(frame), qPrintable(describe(frame)));
    const QRect client = desk.session.clientArea(chooser);
    const double ratio = drawnScale(scale);
    if (fitsAsDesigned) {
        QCOMPARE(client.size(), chooserSize * ratio);
        QCOMPARE(frame.topLeft(), chooserFrame * ratio);
    } else {
        QVERIFY(client.width() < chooserSize.width() * ratio);
    }
    // Drawn proportionally smaller, or else at the platform's size and scrolled.
    const Layout layout = chooserLayout(client);
    if (layout.proportional) {
        for (int topic = 1; topic <= 9; ++topic) {
            const QRect place = layout.map(QRect(panelOrigin(topic), panelSize));
            QVERIFY2(client.contains(place),
                     qPrintable(QStringLiteral("panel %1 at %2").arg(topic).arg(describe(place))));
        }
    } else {
        QCOMPARE(ratio, 1.0);
        // Scrolled to its far corner by the wheel and the bar's arrow: the last row in view.
        desk.wheel(client.center(), 15);
        for (int i = 0; i < 10; ++i)
            desk.click(client.bottomRight() - QPoint(24, 4));
    }
    keepScreen(desk.session, QStringLiteral("quiz %1 at %2").arg(screen.width()).arg(scale));

    QVERIFY(desk.open(layout, client, 9, QStringLiteral("Эрудит"), QStringLiteral("Эрудит")));
    const quint64 question = desk.session.waitForWindow(QStringLiteral("Эрудит"));
    QVERIFY2(question, "topic 9's question did not open");
    QVERIFY(desk.area.contains(desk.settledFrame(question)));

    // Topic 5, in the middle row: its window is the largest.
    QVERIFY(desk.session.activate(chooser));
    QVERIFY(
        desk.open(layout, client, 5, QStringLiteral("Черный ящик"), QStringLiteral("Чёрный ящик")));
    const quint64 largest = desk.session.waitForWindow(QStringLiteral("Чёрный ящик"));
    QVERIFY2(largest, "topic 5's question did not open");
    const QRect largestFrame = desk.settledFrame(largest);
    QVERIFY2(desk.area.contains(largestFrame), qPrintable(describe(largestFrame)));
    const QRect largestClient = desk.session.clientArea(largest);
    if (layout.proportional) {
        const double across = double(largestClient.width()) / largestSize.width();
        QVERIFY(std::abs(largestClient.height() - largestSize.height() * across) <= 1.5);
    } else {
        // Its text fitted to a smaller box: every row of it in view.
        QVERIFY(waitUntil([&] {
            return desk.offScreen(QStringLiteral("Чёрный ящик"), largestClient).isEmpty();
        }));
    }
    keepScreen(desk.session,
               QStringLiteral("quiz %1 at %2, largest question").arg(screen.width()).arg(scale));
    const QString warnings = desk.scaleWarnings(scale);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

// The game's window is small enough for every one of these screens: it stays as designed, and
// real clicks on the last row's cells mark them.
void ScreensOnXTest::everyCellOfTheGameIsOnTheScreenAndTakesRealClicks()
{
    QFETCH(QSize, screen);
    QFETCH(QString, scale);
    QFETCH(int, panel);
    Desk desk;
    const QString failed =
        desk.start(screen, scale, panel, QStringLiteral(GRIDGAME), QStringLiteral("gridgame"));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    auto diagnostics = qScopeGuard([&] {
        if (QTest::currentTestFailed())
            qInfo("%s", qPrintable(desk.session.diagnostics(QStringLiteral("screens-game"))));
    });
    const quint64 game = desk.session.waitForWindow(gameTitle);
    QVERIFY(game);
    QVERIFY(desk.shown(QStringLiteral("Клетка 9: пусто")));
    const QRect frame = desk.settledFrame(game);
    QVERIFY(desk.area.contains(frame));
    const QRect client = desk.session.clientArea(game);
    const double ratio = drawnScale(scale);
    QCOMPARE(client.size(), gameSize * ratio);
    if (desk.area.contains(QRect(gameFrame * ratio, frame.size())))
        QCOMPARE(frame.topLeft(), gameFrame * ratio);
    const char *marks[] = {"нолик", "крестик", "нолик"};
    for (int n = 7; n <= 9; ++n) {
        const QRect cell(8 + (n - 7) * 103, 244, 100, 100);
        const QRectF place(client.topLeft() + QPointF(cell.topLeft()) * ratio,
                           QSizeF(cell.size()) * ratio);
        QVERIFY(client.contains(place.toAlignedRect()));
        const QString marked =
            QStringLiteral("Клетка %1: %2").arg(n).arg(QString::fromUtf8(marks[n - 7]));
        QVERIFY2(actUntil(
                     [&] {
                         desk.click(place.center().toPoint());
                         return true;
                     },
                     [&] {
                         const Tree tree = desk.reader->tree(true);
                         const Node *node = tree.named(marked);
                         return node && node->has("showing");
                     }),
                 qPrintable(marked));
    }
    keepScreen(desk.session, QStringLiteral("game %1 at %2").arg(screen.width()).arg(scale));
    const QString warnings = desk.scaleWarnings(scale);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

// On 1024x768 at 150 % the chooser is drawn proportionally smaller and fits; a panel that then
// takes 100 pixels of the screen leaves it too tall: it is fitted again, smaller and scrolled,
// and its last row still takes real clicks.
void ScreensOnXTest::aPanelThatComesWhileTheQuizRunsLeavesTheChooserWithinReach()
{
    Desk desk;
    const QString failed = desk.start(QSize(1024, 768), QStringLiteral("1.5"), 0,
                                      QStringLiteral(QUIZDECK), QStringLiteral("quizdeck"));
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    auto diagnostics = qScopeGuard([&] {
        if (QTest::currentTestFailed())
            qInfo("%s",
                  qPrintable(desk.session.diagnostics(QStringLiteral("screens-panel-later"))));
    });
    const quint64 chooser = desk.session.waitForWindow(chooserTitle);
    QVERIFY(chooser);
    QVERIFY(desk.shown(QStringLiteral("Нажми меня, Эрудит")));
    QVERIFY(desk.area.contains(desk.settledFrame(chooser)));
    const QRect before = desk.session.clientArea(chooser);
    QVERIFY(chooserLayout(before).proportional);

    QVERIFY2(desk.session.startPanel(100), qPrintable(desk.session.error()));
    desk.area = desk.session.availableArea();
    QRect frame;
    QVERIFY2(waitUntil([&] { return desk.area.contains(frame = desk.session.frameArea(chooser)); }),
             qPrintable(describe(frame)));
    const QRect client = desk.session.clientArea(chooser);
    QVERIFY(client.height() < before.height());
    desk.wheel(client.center(), 15);
    keepScreen(desk.session, QStringLiteral("quiz, a panel later"));
    QVERIFY(desk.open(chooserLayout(client), client, 9, QStringLiteral("Эрудит"),
                      QStringLiteral("Эрудит")));
    QVERIFY2(desk.session.waitForWindow(QStringLiteral("Эрудит")),
             "topic 9's question did not open");
}

QTEST_GUILESS_MAIN(ScreensOnXTest)
#include "tst_screensonx.moc"
