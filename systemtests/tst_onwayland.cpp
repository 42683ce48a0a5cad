// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Both programs in a Wayland session: weston on an X server of the test's own, with XWayland
// beside it, driven by real pointer and key events on weston's window. Where both are there
// the programs go to X; asked for Qt's Wayland platform they run natively, where Qt draws
// their title bars itself.
#include "designed.h"
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

namespace {

constexpr QSize firstQuestionSize(562, 267);

// In the chooser's client area: topic 1's "№1" and its open button.
constexpr QPoint firstRadio(132, 160);
constexpr QPoint firstOpenButton(164, 196);
// In the game window's client area: cell n's middle, and the toolbar's new game and door buttons.
QPoint cellMiddle(int n)
{
    return {8 + 103 * ((n - 1) % 3) + 50, 38 + 103 * ((n - 1) / 3) + 50};
}
constexpr QPoint newGameButton(120, 14);
constexpr QPoint doorButton(200, 14);

// weston's desktop, in the colour its configuration below gives it.
constexpr QRgb desktopColour = 0xff204060;
// Qt's own title bar on Wayland: a frame in the style's window colour, 3 pixels wide at the
// sides and below and 30 above, with minimize, maximize and close at the right.
constexpr QRgb titleBarColour = 0xffefefef;
constexpr QMargins titleBarFrame(3, 30, 3, 3);

// The caption's text, in the active window's colour or the paler one of a window behind.
bool isTitleInk(QRgb pixel)
{
    return qGray(pixel) < 215;
}

QPoint maximizeButtonOf(const QRect &frame)
{
    return {frame.right() - 39, frame.top() + 15};
}

QPoint closeButtonOf(const QRect &frame)
{
    return {frame.right() - 16, frame.top() + 15};
}

QPoint inClient(const QRect &frame, QPoint point)
{
    return frame.topLeft() + QPoint(titleBarFrame.left(), titleBarFrame.top()) + point;
}

// Whether screen shows one of Qt's title bar frames exactly at frame: its colour along the
// sides, the bottom and the title bar's corner, and not one pixel further out.
bool isFrameAt(const QImage &screen, const QRect &frame)
{
    const auto isFrame = [&](int x, int y) {
        return screen.valid(x, y) && screen.pixel(x, y) == titleBarColour;
    };
    const auto column = [&](int x) {
        for (int y = frame.top() + 4; y <= frame.bottom() - 4; ++y) {
            if (!isFrame(x, y))
                return false;
        }
        return true;
    };
    const auto row = [&](int y, int from, int to) {
        for (int x = from; x <= to; ++x) {
            if (!isFrame(x, y))
                return false;
        }
        return true;
    };
    return column(frame.left()) && column(frame.right())
           && row(frame.bottom(), frame.left() + 4, frame.right() - 4)
           && row(frame.top() + 1, frame.left() + 4, frame.left() + 7) && !column(frame.left() - 1)
           && !column(frame.right() + 1)
           && !row(frame.bottom() + 1, frame.left() + 4, frame.right() - 4);
}

// The frames of that size Qt's title bar has on the screen, for windows of that client size.
QList<QRect> framesOf(const QImage &screen, QSize clientSize)
{
    const QSize size = clientSize.grownBy(titleBarFrame);
    QList<QRect> frames;
    for (int y = 0; y + size.height() <= screen.height(); ++y) {
        for (int x = 0; x + size.width() <= screen.width(); ++x) {
            const int middle = y + size.height() / 2;
            if (screen.pixel(x, middle) == titleBarColour
                && screen.pixel(x + size.width() - 1, middle) == titleBarColour
                && isFrameAt(screen, QRect(QPoint(x, y), size)))
                frames << QRect(QPoint(x, y), size);
        }
    }
    return frames;
}

// A top-level window as the program asked the compositor for it, read from its WAYLAND_DEBUG
// log: the latest of each object number, as numbers are used again.
struct Toplevel {
    QString title;
    QString parentTitle;
    QSize size;      // of the window's geometry, frame included
    QString surface; // its wl_surface
    int maximizeRequests = 0;
    int unmaximizeRequests = 0;
};

QHash<QString, Toplevel> toplevelsIn(const QByteArray &log)
{
    static const QRegularExpression request(QStringLiteral("-> (\\w+)@(\\d+)\\.(\\w+)\\((.*)\\)$"));
    static const QRegularExpression newToplevel(QStringLiteral("new id xdg_toplevel@(\\d+)"));
    static const QRegularExpression parent(QStringLiteral("xdg_toplevel@(\\d+)"));
    static const QRegularExpression geometry(QStringLiteral("-?\\d+, -?\\d+, (\\d+), (\\d+)"));
    QHash<QString, Toplevel> toplevels; // by object number
    QHash<QString, QString> toplevelOf; // xdg_surface to xdg_toplevel
    QHash<QString, QString> parentOf;
    QHash<QString, QString> wlSurfaceOf; // xdg_surface to wl_surface
    static const QRegularExpression getXdgSurface(
        QStringLiteral("new id xdg_surface@(\\d+), wl_surface@(\\d+)"));
    for (const QByteArray &line : log.split('\n')) {
        const QRegularExpressionMatch match = request.match(QString::fromUtf8(line).trimmed());
        if (!match.hasMatch())
            continue;
        const QString kind = match.captured(1), object = match.captured(2),
                      name = match.captured(3), arguments = match.captured(4);
        if (kind == u"xdg_wm_base" && name == u"get_xdg_surface") {
            const QRegularExpressionMatch ids = getXdgSurface.match(arguments);
            wlSurfaceOf[ids.captured(1)] = ids.captured(2);
        } else if (kind == u"xdg_surface" && name == u"get_toplevel") {
            const QString toplevel = newToplevel.match(arguments).captured(1);
            toplevelOf[object] = toplevel;
            toplevels[toplevel] = {};
            toplevels[toplevel].surface = wlSurfaceOf.value(object);
            parentOf.remove(toplevel);
        } else if (kind == u"xdg_surface" && name == u"set_window_geometry") {
            const QRegularExpressionMatch size = geometry.match(arguments);
            toplevels[toplevelOf.value(object)].size = {size.captured(1).toInt(),
                                                        size.captured(2).toInt()};
        } else if (kind == u"xdg_toplevel" && name == u"set_title") {
            toplevels[object].title = arguments.mid(1, arguments.size() - 2);
        } else if (kind == u"xdg_toplevel" && name == u"set_parent") {
            parentOf[object] = parent.match(arguments).captured(1);
        } else if (kind == u"xdg_toplevel" && name == u"set_maximized") {
            ++toplevels[object].maximizeRequests;
        } else if (kind == u"xdg_toplevel" && name == u"unset_maximized") {
            ++toplevels[object].unmaximizeRequests;
        }
    }
    QHash<QString, Toplevel> byTitle;
    for (auto it = toplevels.cbegin(); it != toplevels.cend(); ++it) {
        Toplevel toplevel = it.value();
        toplevel.parentTitle = toplevels.value(parentOf.value(it.key())).title;
        byTitle[toplevel.title] = toplevel;
    }
    return byTitle;
}

} // namespace

class OnWaylandTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void whereXWaylandIsThereTheProgramGoesToXAndKeepsItsPlace_data();
    void whereXWaylandIsThereTheProgramGoesToXAndKeepsItsPlace();
    void maximizeOnQtsTitleBarLeavesAFixedWindowAsItIsAndCloseEndsTheProgram_data();
    void maximizeOnQtsTitleBarLeavesAFixedWindowAsItIsAndCloseEndsTheProgram();
    void aNativeBoxIsModalTransientForItsWindowAndShowsItsWholeCaption_data();
    void aNativeBoxIsModalTransientForItsWindowAndShowsItsWholeCaption();

private:
    // Starts a program natively on weston, with its requests to the compositor logged.
    bool launchNative(const QString &program);
    // The program's requests so far, by window title.
    QHash<QString, Toplevel> toplevels();
    // Waits for the one window of that title, drawn with Qt's title bar on the screen.
    std::optional<QRect> waitForFrame(const QString &title);
    // weston follows the X pointer by its moves: pushed into the far corner and back to the
    // near one, its pointer is where the X pointer is.
    bool clickAt(QPoint point);
    // The screen, with weston's pointer in the far corner, where it covers no window.
    QImage screen();
    // What an X tool prints on the XWayland display.
    QString onXWayland(const QString &tool, const QStringList &arguments);

    std::unique_ptr<XSession> m_x;
    std::unique_ptr<QTemporaryDir> m_westonFiles;
    QString m_socket = QStringLiteral("wayland-test");
    QString m_xwayland;
    QProcess *m_program = nullptr;
    QByteArray m_log;
};

void OnWaylandTest::init()
{
    m_x = std::make_unique<XSession>();
    QVERIFY2(m_x->start(), qPrintable(m_x->error()));
    m_westonFiles = std::make_unique<QTemporaryDir>();
    QVERIFY(m_westonFiles->isValid());
    const QString config = m_westonFiles->filePath(QStringLiteral("weston.ini"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "[core]\nidle-time=0\n[shell]\nbackground-color=0xff204060\npanel-position=none\nlocking=false\n");
    file.close();
    const QString log = m_westonFiles->filePath(QStringLiteral("weston.log"));
    QVERIFY(m_x->launch(QStringLiteral("weston"),
                        {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
                         QStringLiteral("--fullscreen"), QStringLiteral("--width=1280"),
                         QStringLiteral("--height=1024"), QStringLiteral("--xwayland"),
                         QStringLiteral("--socket=") + m_socket,
                         QStringLiteral("--config=") + config, QStringLiteral("--log=") + log}));
    // XWayland's display is the first free one, which weston names once it listens there.
    static const QRegularExpression listening(
        QStringLiteral("xserver listening on display (:\\d+)"));
    QString written;
    const bool up = waitUntil([&] {
        QFile file(log);
        written = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        m_xwayland = listening.match(written).captured(1);
        return !m_xwayland.isEmpty() && QFile::exists(QDir(m_x->home()).filePath(m_socket));
    });
    QVERIFY2(up, qPrintable(QStringLiteral("weston did not come up:\n") + written.right(2000)));
    // Its desktop is drawn once its shell runs.
    QVERIFY(waitUntil([&] { return screen().pixel(640, 512) == desktopColour; }));
    m_x->setProgramVariable(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    m_x->setProgramVariable(QStringLiteral("DISPLAY"), m_xwayland);
    m_x->setProgramVariable(QStringLiteral("QT_QPA_PLATFORM"), QString());
    m_log.clear();
}

void OnWaylandTest::cleanup()
{
    if (QTest::currentTestFailed()) {
        qWarning().noquote() << m_x->diagnostics(QString::fromLatin1(QTest::currentTestFunction()));
        if (!m_log.isEmpty())
            qWarning().noquote() << "the program's last requests:\n"
                                 << QString::fromUtf8(m_log.right(3000));
    }
    m_program = nullptr;
    m_x.reset();
    m_westonFiles.reset();
}

bool OnWaylandTest::launchNative(const QString &program)
{
    m_x->setProgramVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    m_x->setProgramVariable(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
#ifdef __SANITIZE_ADDRESS__
    // What Qt's Wayland platform keeps until the end is allocated inside libwayland-client and
    // Mesa, which have no frame pointers: only the slow unwinder reaches the Qt frames that the
    // leak suppressions name.
    const QString sanitizer = qEnvironmentVariable("ASAN_OPTIONS");
    m_x->setProgramVariable(QStringLiteral("ASAN_OPTIONS"),
                            (sanitizer.isEmpty() ? QString() : sanitizer + u':')
                                + QStringLiteral("fast_unwind_on_malloc=0"));
#endif
    m_program = m_x->launch(program);
    return m_program != nullptr;
}

QHash<QString, Toplevel> OnWaylandTest::toplevels()
{
    m_log += m_program->readAllStandardError();
    return toplevelsIn(m_log);
}

std::optional<QRect> OnWaylandTest::waitForFrame(const QString &title)
{
    QList<QRect> frames;
    const bool found = waitUntil([&] {
        const Toplevel window = toplevels().value(title);
        if (window.size.isEmpty())
            return false;
        frames = framesOf(screen(), window.size.shrunkBy(titleBarFrame));
        return frames.size() == 1;
    });
    return found ? std::optional(frames.first()) : std::nullopt;
}

bool OnWaylandTest::clickAt(QPoint point)
{
    return m_x->xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")})
           && m_x->xdotool(
               {QStringLiteral("mousemove"), QStringLiteral("1279"), QStringLiteral("1023")})
           && m_x->xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")})
           && m_x->xdotool({QStringLiteral("mousemove"), QString::number(point.x()),
                            QString::number(point.y()), QStringLiteral("click"),
                            QStringLiteral("1")});
}

QImage OnWaylandTest::screen()
{
    m_x->xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    m_x->xdotool({QStringLiteral("mousemove"), QStringLiteral("1279"), QStringLiteral("1023")});
    return m_x->grabScreen();
}

QString OnWaylandTest::onXWayland(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_xwayland);
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void OnWaylandTest::whereXWaylandIsThereTheProgramGoesToXAndKeepsItsPlace_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QPoint>("designedFrame");
    QTest::newRow("quiz chooser") << QStringLiteral(QUIZDECK) << chooserTitle << chooserSize
                                  << chooserFrame;
    QTest::newRow("game window") << QStringLiteral(GRIDGAME) << gameTitle << gameSize << gameFrame;
}

// A desktop's session has both WAYLAND_DISPLAY and DISPLAY; the user chose no platform.
void OnWaylandTest::whereXWaylandIsThereTheProgramGoesToXAndKeepsItsPlace()
{
    QFETCH(QString, program);
    QFETCH(QString, title);
    QFETCH(QSize, clientSize);
    QFETCH(QPoint, designedFrame);

    m_program = m_x->launch(program);
    QVERIFY(m_program);
    QString window;
    QVERIFY2(waitUntil([&] {
                 window = onXWayland(QStringLiteral("xdotool"),
                                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--name"), u'^' + title + u'$'})
                              .trimmed();
                 return !window.isEmpty();
             }),
             "no window of the program on XWayland");
    // weston's X window manager frames it with a border and a title bar, and puts the frame's
    // corner where the window was designed to be, once it has framed it.
    QRect client;
    const bool placed = waitUntil([&] {
        const QString info =
            onXWayland(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        const auto value = [&](const char *label) {
            return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label)))
                .match(info)
                .captured(1)
                .toInt();
        };
        client = QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"),
                       value("Width"), value("Height"));
        const QPoint border = client.topLeft() - designedFrame;
        return border.x() >= 0 && border.x() <= 10 && border.y() >= 20 && border.y() <= 40;
    });
    QVERIFY2(placed,
             qPrintable(QStringLiteral("client area at %1, %2").arg(client.x()).arg(client.y())));
    QCOMPARE(client.size(), clientSize);
    // And the screen shows it there, framed by weston, not by Qt.
    const QImage shown = screen();
    QVERIFY(shown.pixel(client.center()) != desktopColour);
    QVERIFY(framesOf(shown, clientSize).isEmpty());
    QCOMPARE(m_program->state(), QProcess::Running);
}

enum class Target { Chooser, QuestionWindow, WarningBox, GameWindow, WinBox };

void OnWaylandTest::maximizeOnQtsTitleBarLeavesAFixedWindowAsItIsAndCloseEndsTheProgram_data()
{
    QTest::addColumn<Target>("target");
    QTest::newRow("chooser") << Target::Chooser;
    QTest::newRow("question window") << Target::QuestionWindow;
    QTest::newRow("warning box") << Target::WarningBox;
    QTest::newRow("game window") << Target::GameWindow;
    QTest::newRow("win box") << Target::WinBox;
}

void OnWaylandTest::maximizeOnQtsTitleBarLeavesAFixedWindowAsItIsAndCloseEndsTheProgram()
{
    QFETCH(Target, target);
    const bool quiz = target == Target::Chooser || target == Target::QuestionWindow
                      || target == Target::WarningBox;
    QVERIFY(launchNative(
        QStringLiteral("%1").arg(quiz ? QStringLiteral(QUIZDECK) : QStringLiteral(GRIDGAME))));
    const QString mainTitle = quiz ? chooserTitle : gameTitle;
    const std::optional<QRect> main = waitForFrame(mainTitle);
    QVERIFY(main);

    QString title = mainTitle;
    switch (target) {
    case Target::Chooser:
    case Target::GameWindow: break;
    case Target::QuestionWindow:
        QVERIFY(clickAt(inClient(*main, firstRadio)));
        QVERIFY(clickAt(inClient(*main, firstOpenButton)));
        title = QStringLiteral("Занимательная математика");
        break;
    case Target::WarningBox:
        QVERIFY(clickAt(inClient(*main, firstOpenButton)));
        title = warningTitle;
        break;
    case Target::WinBox:
        for (const int cell : {1, 4, 2, 5, 3})
            QVERIFY(clickAt(inClient(*main, cellMiddle(cell))));
        title = winTitle;
        break;
    }
    const std::optional<QRect> window = waitForFrame(title);
    QVERIFY(window);
    if (target == Target::QuestionWindow)
        QCOMPARE(window->size(), firstQuestionSize.grownBy(titleBarFrame));

    QVERIFY(clickAt(maximizeButtonOf(*window)));
    // Qt asks to maximize, then takes it back, or acknowledges the state the compositor gives.
    QVERIFY(waitUntil([&] {
        toplevels();
        const qsizetype asked = m_log.lastIndexOf(".set_maximized()");
        return asked >= 0
               && (m_log.indexOf(".unset_maximized()", asked) >= 0
                   || m_log.indexOf(".ack_configure(", asked) >= 0);
    }));
    // A key then moves the focus and redraws the window: what it sends is what the compositor
    // checks against the state it gave it.
    const QByteArray commit =
        "wl_surface@" + toplevels().value(title).surface.toLatin1() + ".commit()";
    const qsizetype keyed = m_log.size();
    QVERIFY(m_x->key(QStringLiteral("Tab")));
    QVERIFY(waitUntil([&] {
        toplevels();
        return m_log.indexOf(commit, keyed) >= 0 || m_program->state() != QProcess::Running;
    }));
    QCOMPARE(m_program->state(), QProcess::Running);
    const Toplevel asked = toplevels().value(title);
    QCOMPARE(asked.maximizeRequests, 1);
    QCOMPARE(asked.unmaximizeRequests, 1);
    QCOMPARE(asked.size, window->size());
    QVERIFY(isFrameAt(screen(), *window));
    QVERIFY(!m_log.contains("error"));

    // The box is closed as usual, and then a close of the main window ends the program.
    if (target == Target::WarningBox || target == Target::WinBox)
        QVERIFY(actUntil([&] { return m_x->key(QStringLiteral("Return")); },
                         [&] { return !isFrameAt(screen(), *window); }));
    QVERIFY(actUntil([&] { return clickAt(closeButtonOf(*main)); },
                     [&] { return m_program->state() == QProcess::NotRunning; }));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
}

void OnWaylandTest::aNativeBoxIsModalTransientForItsWindowAndShowsItsWholeCaption_data()
{
    QTest::addColumn<bool>("quiz");
    QTest::newRow("warning box") << true;
    QTest::newRow("win box") << false;
}

void OnWaylandTest::aNativeBoxIsModalTransientForItsWindowAndShowsItsWholeCaption()
{
    QFETCH(bool, quiz);
    QVERIFY(launchNative(quiz ? QStringLiteral(QUIZDECK) : QStringLiteral(GRIDGAME)));
    const QString mainTitle = quiz ? chooserTitle : gameTitle;
    const QString boxTitle = quiz ? warningTitle : winTitle;
    const std::optional<QRect> main = waitForFrame(mainTitle);
    QVERIFY(main);
    if (quiz) {
        QVERIFY(clickAt(inClient(*main, firstOpenButton)));
    } else {
        for (const int cell : {1, 4, 2, 5, 3})
            QVERIFY(clickAt(inClient(*main, cellMiddle(cell))));
    }
    const std::optional<QRect> box = waitForFrame(boxTitle);
    QVERIFY(box);

    // Transient for its window: the compositor keeps it with that window (where it puts it is
    // the compositor's).
    QCOMPARE(toplevels().value(boxTitle).parentTitle, mainTitle);

    // The whole caption: its ink lies inside the part of the title bar between the window's
    // icon and the buttons, clear of both ends, where a cut caption runs into the end.
    const QImage shown = screen();
    const QRect titleText = QRect(box->left() + 35, box->top() + 5, box->width() - 35 - 77, 20);
    int first = -1, last = -1;
    for (int x = titleText.left(); x <= titleText.right(); ++x) {
        for (int y = titleText.top(); y <= titleText.bottom(); ++y) {
            if (isTitleInk(shown.pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    QVERIFY2(first > titleText.left() + 1 && last < titleText.right() - 1,
             qPrintable(QStringLiteral("caption ink from %1 to %2 in %3..%4")
                            .arg(first)
                            .arg(last)
                            .arg(titleText.left())
                            .arg(titleText.right())));
    QVERIFY(last - first > 40);

    // Modal: a click on its window does nothing there. The one clicked is a control the box does
    // not cover: a question number, which would be checked, or the game's new game or door
    // button, which would clear the board or end the program.
    QList<QPoint> controls;
    if (quiz) {
        for (int topic = 0; topic < 9; ++topic)
            controls << firstRadio + QPoint(280 * (topic % 3), 208 * (topic / 3));
    } else {
        controls = {newGameButton, doorButton};
    }
    const QRect mainClient = main->marginsRemoved(titleBarFrame);
    const auto free = std::find_if(controls.cbegin(), controls.cend(), [&](QPoint control) {
        return !box->contains(inClient(*main, control));
    });
    QVERIFY(free != controls.cend());
    const QImage before = shown.copy(mainClient);
    QVERIFY(clickAt(inClient(*main, *free)));
    QVERIFY(actUntil([&] { return m_x->key(QStringLiteral("Return")); },
                     [&] { return !isFrameAt(screen(), *box); }));
    QCOMPARE(m_program->state(), QProcess::Running);
    // The window looks as before, but for whatever the box covered of it.
    const QImage after = screen().copy(mainClient);
    const QRect covered = box->translated(-mainClient.topLeft());
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (!covered.contains(x, y) && before.pixel(x, y) != after.pixel(x, y))
                ++changed;
        }
    }
    QCOMPARE(changed, 0);
}

QTEST_GUILESS_MAIN(OnWaylandTest)
#include "tst_onwayland.moc"
