// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xsession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Runs a private X desktop for a test: a virtual server, a window manager and, on request, a
// panel, a session bus and the accessibility launcher. Long-lived children go through
// startProcess(), which keeps them in m_processes until the session ends; short commands go
// through runTool(), whose printed text and exit status yield window ids, geometry and success.
// start() comes first, because it finds the display that later programs and tools are given.
// Screen size, variables, bus and accessibility are read as a process starts, so a change reaches
// only those started after it. A failed start leaves its reason in m_error.
constexpr int startTimeout = waitTimeout;
constexpr int toolTimeout = 10000;
constexpr int stopTimeout = 5000;

// xdotool matches titles as POSIX extended expressions; only ASCII needs escaping.
QString exactTitlePattern(const QString &title)
{
    // The anchors keep a longer title that merely contains this one from matching, and the
    // backslashes make special characters literal: "A+B?" becomes "^A\+B\?$".
    QString pattern = QStringLiteral("^");
    for (QChar c : title) {
        if (QStringLiteral(".[]{}()\\*+?^$|").contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('$');
}

} // namespace

XSession::XSession() = default;

// Walking backwards gives this order because startProcess() appends each process as it starts, and
// start() launches the server first and the window manager second.
XSession::~XSession()
{
    // Programs first, then the window manager, the server last.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it)
        stop(it->get());
}

QProcess *XSession::startProcess(const QString &program, const QStringList &arguments,
                                 int deathSignal)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    if (!m_bus.isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus);
    if (m_accessibility)
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    if (!m_display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), m_display);
    for (const auto &[name, value] : m_programVariables) {
        if (value.isNull())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    // In the sanitizer build: the X keyboard library reads bounded strings with strndup, which
    // strict string checks take for an overflow.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (sanitizer.isEmpty() ? QString() : sanitizer + QLatin1Char(':'))
                           + QStringLiteral("strict_string_checks=0"));
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(m_home.path());
    // If this test dies, so does everything it started.
    process->setChildProcessModifier([deathSignal] { ::prctl(PR_SET_PDEATHSIG, deathSignal); });
    process->start(program, arguments);
    if (!process->waitForStarted(startTimeout)) {
        m_error = QStringLiteral("%1 did not start: %2").arg(program, process->errorString());
        return nullptr;
    }
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

// Asks politely, then kills after five seconds. The object stays in m_processes, so pointers to it
// remain valid.
void XSession::stop(QProcess *process)
{
    if (process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(stopTimeout)) {
        process->kill();
        process->waitForFinished(stopTimeout);
    }
}

bool XSession::start()
{
    if (!m_home.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return false;
    }
    QFile::setPermissions(m_home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The server picks a free display itself and writes its number once it takes clients.
    m_server = startProcess(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"),
         QStringLiteral("%1x%2x24").arg(m_screenSize.width()).arg(m_screenSize.height()),
         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server)
        return false;
    QByteArray number;
    QDeadlineTimer deadline(startTimeout);
    while (!number.contains('\n') && !deadline.hasExpired()
           && m_server->state() == QProcess::Running) {
        m_server->waitForReadyRead(100);
        number += m_server->readAllStandardOutput();
    }
    bool ok = false;
    const int display = number.trimmed().toInt(&ok);
    if (!ok) {
        m_error = QStringLiteral("Xvfb gave no display number: %1")
                      .arg(QString::fromLocal8Bit(m_server->readAllStandardError()));
        return false;
    }
    m_display = QStringLiteral(":%1").arg(display);

    // The window manager is up once it has announced itself on the root window, within a
    // quarter of a second as a rule; one that ended or hung before that, as it now and then does
    // on a busy machine, is stopped and started once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_windowManager = startProcess(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"),
                                                                   QStringLiteral("--config-file"),
                                                                   QStringLiteral(OPENBOX_CONFIG)});
        if (!m_windowManager)
            return false;
        if (windowManagerAnnounced(QDeadlineTimer(startTimeout / 2)))
            return startedWindowManager();
        if (attempt == 0)
            stop(m_windowManager);
    }
    m_error =
        QStringLiteral("openbox did not come up (%1, exit code %2): %3")
            .arg(m_windowManager->state() == QProcess::Running ? QStringLiteral("still running")
                                                               : QStringLiteral("ended"))
            .arg(m_windowManager->exitCode())
            .arg(QString::fromLocal8Bit(m_windowManager->readAllStandardError()));
    return false;
}

bool XSession::windowManagerAnnounced(const QDeadlineTimer &deadline)
{
    // Its work area comes a moment after its check window: a test that reads it, or a program
    // that fits itself to it, before then would see the bare screen or nothing.
    while (!deadline.hasExpired()) {
        if (runTool(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id"))
            && !availableArea().isEmpty())
            return true;
        if (m_windowManager->state() != QProcess::Running)
            return false;
        QThread::msleep(50);
    }
    return false;
}

bool XSession::startedWindowManager()
{
#ifdef __SANITIZE_ADDRESS__
    // Without a session bus, Qt's accessibility bridge has libdbus fork and start
    // dbus-launch. The address sanitizer's allocator (GCC 12's) is not fork-safe: the
    // child hangs in malloc if another thread of the program was allocating just then,
    // and the program waits for it for ever. Under the sanitizer the session has a bus,
    // as a desktop's has; the plain builds keep testing X without one.
    return startSessionBus();
#else
    return true;
#endif
}

bool XSession::startPanel(int height)
{
    const QRect wanted(0, 0, m_screenSize.width(), m_screenSize.height() - height);
    // A window manager still taking the screen over may miss a panel that came meanwhile.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess *panel = startProcess(QStringLiteral(STRUTPANEL), {QString::number(height)});
        if (!panel)
            return false;
        if (QTest::qWaitFor([&] { return availableArea() == wanted; }, 5000))
            return true;
        stop(panel);
    }
    m_error = QStringLiteral("the window manager did not keep the panel's room: %1,%2 %3x%4")
                  .arg(availableArea().x())
                  .arg(availableArea().y())
                  .arg(availableArea().width())
                  .arg(availableArea().height());
    return false;
}

QRect XSession::availableArea()
{
    const QString said = runTool(QStringLiteral("xprop"),
                                 {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"))
            .match(said);
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
            match.captured(4).toInt()};
}

QRect XSession::frameArea(quint64 window)
{
    const QRect client = clientArea(window);
    const QString said =
        runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                          QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"))
            .match(said);
    if (client.isEmpty() || !match.hasMatch())
        return client;
    return client.adjusted(-match.captured(1).toInt(), -match.captured(3).toInt(),
                           match.captured(2).toInt(), match.captured(4).toInt());
}

bool XSession::startSessionBus()
{
    QProcess *bus = startProcess(QStringLiteral("dbus-daemon"),
                                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                  QStringLiteral("--print-address=1")});
    if (!bus)
        return false;
    QByteArray address;
    QDeadlineTimer deadline(startTimeout);
    while (!address.contains('\n') && !deadline.hasExpired() && bus->state() == QProcess::Running) {
        bus->waitForReadyRead(100);
        address += bus->readAllStandardOutput();
    }
    m_bus = QString::fromUtf8(address.trimmed());
    if (m_bus.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon gave no address: %1")
                      .arg(QString::fromLocal8Bit(bus->readAllStandardError()));
        return false;
    }
    return true;
}

bool XSession::startAccessibility()
{
    if (m_bus.isEmpty() && !startSessionBus())
        return false;
    m_accessibility = true;
    // Terminated rather than killed if this test dies: it then ends the bus it started too.
    return startProcess(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                        {QStringLiteral("--launch-immediately")}, SIGTERM)
           != nullptr;
}

QProcess *XSession::launch(const QString &program, const QStringList &arguments)
{
    return startProcess(program, arguments);
}

// Call this before the process it is meant for starts; set before start(), it reaches the server
// and window manager too. For a name given twice, the later value holds.
void XSession::setProgramVariable(const QString &name, const QString &value)
{
    m_programVariables.append({name, value});
}

// Pointer moves go without xdotool's --sync, which waits forever when the pointer is already
// there; the server handles a tool's requests in order and before the tool exits.
QString XSession::runTool(const QString &tool, const QStringList &arguments, bool *ok)
{
    // Blocks until the tool ends or ten seconds pass. Whatever it printed on standard output is
    // returned even on failure, so a caller that must tell failure from empty output passes ok.
    // The variables in m_programVariables are not applied to tools.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    // The grab tool may be built with the sanitizers; what its libraries keep at exit is no
    // finding.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(tool, arguments);
    const bool finished = process.waitForFinished(toolTimeout);
    if (!finished) {
        process.kill();
        process.waitForFinished(stopTimeout);
    }
    // A tool that did not start, ran out of time, crashed or returned a nonzero code counts as
    // failed.
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<quint64> XSession::windowsTitled(const QString &title)
{
    QList<quint64> windows;
    const QString found = runTool(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--name"), exactTitlePattern(title)});
    for (const QString &line : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        windows << line.trimmed().toULongLong();
    return windows;
}

quint64 XSession::waitForWindow(const QString &title)
{
    QList<quint64> found;
    // Exactly one match is required: with none, or with two windows of the same title, the wait
    // goes on and in the end 0 is returned.
    if (!waitUntil([&] { return (found = windowsTitled(title)).size() == 1; }))
        return 0;
    return found.first();
}

QRect XSession::clientArea(quint64 window)
{
    bool ok = false;
    const QString info =
        runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)}, &ok);
    if (!ok)
        return {};
    auto value = [&](const char *label) {
        const QRegularExpression pattern(
            QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label)));
        return pattern.match(info).captured(1).toInt();
    };
    return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
            value("Height")};
}

quint64 XSession::activeWindow()
{
    return runTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")})
        .trimmed()
        .toULongLong();
}

bool XSession::restoreAt(const QString &title, QPoint topLeft)
{
    // Minimized windows are unmapped, so they are looked for among all windows.
    const QString found =
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--name"), exactTitlePattern(title)});
    bool ok = false;
    for (const QString &line : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString window = line.trimmed();
        bool moved = false;
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window}, &ok);
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("windowmove"), QStringLiteral("--sync"), window,
                 QString::number(topLeft.x()), QString::number(topLeft.y())},
                &moved);
        ok = ok && moved;
    }
    return ok;
}

bool XSession::click(quint64 window, QPoint point)
{
    return pointerAt(window, point, {QStringLiteral("click"), QStringLiteral("1")});
}

bool XSession::waitUntilReady(quint64 window, QPoint point)
{
    QImage last;
    return waitUntil([&] {
        bool ok = false;
        const QString info = runTool(QStringLiteral("xwininfo"),
                                     {QStringLiteral("-id"), QString::number(window)}, &ok);
        if (!ok || !info.contains(QLatin1String("IsViewable")))
            return false;
        const QImage now = grabWindow(window).copy(QRect(point - QPoint(40, 40), QSize(80, 80)));
        const bool still = !now.isNull() && now == last;
        last = now;
        return still;
    });
}

// The button stays down after the tool exits, until releaseButtonElsewhere() lets it go.
bool XSession::pressButton(quint64 window, QPoint point)
{
    return pointerAt(window, point, {QStringLiteral("mousedown"), QStringLiteral("1")});
}

bool XSession::pointerAt(quint64 window, QPoint point, const QStringList &action)
{
    bool ok = false;
    runTool(QStringLiteral("xdotool"),
            QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"),
                        QString::number(window), QString::number(point.x()),
                        QString::number(point.y())}
                + action,
            &ok);
    return ok;
}

bool XSession::releaseButtonElsewhere()
{
    bool ok = false;
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(m_screenSize.width() - 1),
             QString::number(m_screenSize.height() - 1), QStringLiteral("mouseup"),
             QStringLiteral("1")},
            &ok);
    return ok;
}

bool XSession::parkPointer()
{
    bool ok = false;
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(m_screenSize.width() - 1),
             QString::number(m_screenSize.height() - 1)},
            &ok);
    return ok;
}

bool XSession::activate(quint64 window)
{
    bool ok = false;
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)},
            &ok);
    return ok && activeWindow() == window;
}

bool XSession::key(const QString &keys)
{
    bool ok = false;
    // No window is named, so the keys go to the one with the focus; call activate() first where
    // that matters.
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}, &ok);
    return ok;
}

bool XSession::xdotool(const QStringList &arguments)
{
    bool ok = false;
    runTool(QStringLiteral("xdotool"), arguments, &ok);
    return ok;
}

QImage XSession::grabScreen()
{
    const QString file = m_home.filePath(QStringLiteral("screen.ppm"));
    // A picture left from an earlier grab must not pass for a new one.
    QFile::remove(file);
    bool ok = false;
    runTool(QStringLiteral(SCREENGRAB), {file}, &ok);
    // One fixed pixel format keeps images comparable whatever the file held. Failure gives a null
    // image.
    return ok ? QImage(file).convertToFormat(QImage::Format_RGB32) : QImage();
}

QImage XSession::grabWindow(quint64 window)
{
    const QRect area = clientArea(window);
    const QImage screen = grabScreen();
    // Cut from the whole screen, so anything covering the window is in the picture too.
    return area.isEmpty() || screen.isNull() ? QImage() : screen.copy(area);
}

QString XSession::diagnostics(const QString &name)
{
    QString report;
    const QImage screen = grabScreen();
    if (!screen.isNull()) {
        QDir().mkpath(QStringLiteral("failures"));
        const QString file =
            QDir(QStringLiteral("failures")).absoluteFilePath(name + QStringLiteral(".png"));
        if (screen.save(file))
            report += QStringLiteral("screen at the end: %1\n").arg(file);
    }
    for (const auto &process : m_processes) {
        if (process.get() == m_server || process.get() == m_windowManager)
            continue;
        const QByteArray printed =
            process->readAllStandardError() + process->readAllStandardOutput();
        if (!printed.isEmpty())
            report += QStringLiteral("%1 printed:\n%2\n")
                          .arg(process->program(), QString::fromLocal8Bit(printed));
    }
    return report;
}
