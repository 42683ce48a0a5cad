// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz's warm-up starts before the application object exists, as in its main(); on a
// desktop it also connects to the session bus from a thread of its own. Qt takes the first
// thread that asks for its thread data for the program's main thread, which must stay main().
#include "imagebox.h"
#include "startup.h"
#include "unit1.h"
#include "warmup.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool wrongMainThread = false;
QtMessageHandler previous = nullptr;

void watch(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(u"not created in the main() thread"))
        wrongMainThread = true;
    previous(type, context, message);
}

// A session bus that takes the connection and never answers: the warm-up's thread waits on it,
// alive, for as long as the test wants.
struct SilentBus {
    int socket = -1;
    QByteArray path;

    SilentBus()
    {
        path = "/tmp/mathlesson-silent-bus-" + QByteArray::number(::getpid());
        ::unlink(path.constData());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket < 0
            || ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(socket, 4) != 0) {
            std::perror("silent bus");
            close();
        }
    }
    ~SilentBus() { close(); }
    // Refuses the waiting connection, so the warm-up's thread ends.
    void close()
    {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
        ::unlink(path.constData());
    }
};

} // namespace

class WarmUpTest : public QObject
{
    Q_OBJECT

private slots:
    void theApplicationKeepsTheMainThread();
    void theChooserComesUpAfterIt();
};

void WarmUpTest::theApplicationKeepsTheMainThread()
{
    QVERIFY(!wrongMainThread);
}

void WarmUpTest::theChooserComesUpAfterIt()
{
    QuizWindowOwner windows;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(!Form1->Image1->picture().isNull());
}

int main(int argc, char *argv[])
{
    // As on an X desktop, so the warm-up connects to the session bus, and waits there.
    SilentBus bus;
    if (bus.socket < 0)
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus.path);
    qunsetenv("AT_SPI_BUS_ADDRESS");
    startQuizWarmUp();
    // Time for the warm-up's threads to get ahead of main().
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    previous = qInstallMessageHandler(watch);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bus.close();
    initQuizApplication();
    WarmUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_warmup.moc"
