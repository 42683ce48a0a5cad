// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line, the display check and the console before start-up: in process, and on both
// programs as a user meets them (QUIZDECK and GRIDGAME name the programs built).
#include "commandline.h"
#include "console.h"
#include "displaycheck.h"
#include "launch.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// Has a name and two summaries but no file or key tables, so tests that use it expect a lone file
// name to be refused and a help without a key list. Tests that need more build their own
// ProgramInfo.
const formkit::ProgramInfo program{"quizdeck", "English summary.", "Русское описание."};

// A socket that listens and never answers: enough for a check that only asks whether anyone
// is there. Abstract sockets leave no file behind.
class Listener
{
public:
    // Creates, binds and listens in one go, and leaves the outcome to ok() instead of reporting an
    // error. The path plus one more byte has to fit in sun_path, since it is copied in as it is.
    explicit Listener(const QByteArray &path, bool abstract)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeros matter: they supply the leading NUL of an abstract name and the closing NUL of
        // a path in the file system, neither of which is written below.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Linux takes a name as abstract when its first byte is NUL, so the path is copied one
        // byte further in and the zero before it stays.
        const int offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.constData(), path.size());
        // The length of an abstract name is part of the name, so it must count the leading NUL and
        // no padding, while a file path counts its closing NUL instead. With sun_path at offset 2,
        // the 20 bytes of /tmp/.X11-unix/X4000 give 2 + 1 + 20 = 23 as an abstract name and 2 + 0
        // + 20 + 1 = 23 as a file.
        const auto length =
            socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
        // bind fails when the name is already taken, which is how unusedDisplay() learns that a
        // number is in use. Once listen succeeds, the kernel completes connections by itself, so
        // no accept is needed for a client to find someone there.
        m_ok = ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) == 0
               && ::listen(m_fd, 1) == 0;
    }
    // Closing the descriptor frees an abstract name at once. A file socket leaves its file behind,
    // here in the temporary folder that is removed with the test object.
    ~Listener() { ::close(m_fd); }
    bool ok() const { return m_ok; }

private:
    int m_fd = -1;
    bool m_ok = false;
};

// A display number that nothing on this machine serves.
int unusedDisplay()
{
    // Tries 4000 to 4999 and takes the first number that is free both as a socket file and as an
    // abstract name, because an X server may be reached through either.
    for (int number = 4000; number < 5000; ++number) {
        const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
        // A file is enough to pass the number over, even if no server listens behind it any more.
        if (QFileInfo::exists(QString::fromLatin1(path)))
            continue;
        // The temporary Listener is closed again as soon as the condition has been evaluated, so
        // the number returned is free but not reserved. A second call gives the same number unless
        // the caller has bound the first one in the meantime.
        if (Listener(path, true).ok())
            return number;
    }
    // Reached when all thousand numbers are taken; -1 is no display number.
    return -1;
}

// These are the variables that the tests set or clear in this process. The same list drives the
// saving in initTestCase(), the restoring in cleanup() and the removal in cleanEnvironment(), so a
// test that changes another variable of its own process has to add it here.
const char *const variables[] = {"QT_QPA_PLATFORM", "DISPLAY",         "WAYLAND_DISPLAY",
                                 "WAYLAND_SOCKET",  "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE"};

// Builds the environment for child processes from this one's, without touching this process. With
// the display variables gone, a program started with it sees no display unless the caller adds
// one.
QProcessEnvironment cleanEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : variables)
        environment.remove(QString::fromLatin1(name));
    // Fixes the language of the messages, so that the English texts can be compared whatever the
    // locale of the machine. LANGUAGE goes as well, as it could ask for another language than
    // LC_ALL does. Rows that want Russian put their own LC_ALL over this one.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    return environment;
}

using Settings = QMap<QString, QString>;

// The defaults describe a failed run, so a program that never started or did not end in time fails
// the crash check without a further flag.
struct Run {
    int exitCode = -1;
    bool crashed = true;
    QString out;
    QString err;
};

// Runs a program to its end and collects what it left. The settings go in after the clean-up, so
// they can bring back a removed variable or replace LC_ALL.
Run runProgram(const QString &executable, const QStringList &arguments, const Settings &settings)
{
    QProcessEnvironment environment = cleanEnvironment();
    for (auto it = settings.begin(); it != settings.end(); ++it)
        environment.insert(it.key(), it.value());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(executable, arguments);
    Run run;
    // False both after 60 seconds and when the program could not be started. The kill is followed
    // by a second wait so that the QProcess is not destroyed with its child still running.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("did not end");
        return run;
    }
    run.exitCode = process.exitCode();
    // After a crash the exit code means nothing, so callers look at this flag first.
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    // The two streams are read apart because the tests check where a text goes as well as what it
    // says: help belongs on standard output, complaints on standard error.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Starts Xvfb of that depth on a display it picks itself; the display's name, or empty.
QString startServer(QProcess &server, int depth)
{
    // With -displayfd 1 the server chooses a free display and writes its number and a newline to
    // standard output once it is ready, so no number has to be guessed and no delay is needed.
    // -noreset keeps it from resetting when its last client leaves, which matters for the server
    // that many runs share. The caller's QProcess owns the server and has to outlive its use.
    server.start(QStringLiteral("Xvfb"),
                 {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
                  QStringLiteral("1280x1024x%1").arg(depth)});
    // Fails when Xvfb is not installed; the empty name lets the caller say so.
    if (!server.waitForStarted())
        return {};
    QByteArray number;
    // The number may arrive in pieces, so reading goes on to the newline. The wait returns false
    // when the server ends or stays silent for 30 seconds, which also ends the loop.
    while (!number.contains('\n') && server.waitForReadyRead(30000))
        number += server.readAllStandardOutput();
    // The output "99" with its newline becomes ":99"; no output at all gives the empty name.
    return number.trimmed().isEmpty() ? QString() : u':' + QString::fromLatin1(number.trimmed());
}

} // namespace

// Qt Test runs initTestCase() first, then each test function once for every row of its _data
// function, with cleanup() after each row, and cleanupTestCase() last. The sockets are members, so
// they exist before any of this, and the _data functions can build rows from their numbers and
// from the display started in initTestCase().
class TestLaunch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing; cleanup() relies on that difference.
        for (const char *name : variables)
            m_saved.insert(name, qgetenv(name));
        // The build has to pass the paths of both programs in these variables. A failure here
        // stops the whole test, instead of failing every row that starts a program.
        QVERIFY(QFileInfo(qEnvironmentVariable("QUIZDECK")).isExecutable());
        QVERIFY(QFileInfo(qEnvironmentVariable("GRIDGAME")).isExecutable());
        // Sends eglfs to a graphics card that is not there, whatever this machine has.
        QFile kms(m_kmsConfig);
        // The text reaches the disk when the local QFile closes at the end of this function,
        // before any program is pointed at it.
        QVERIFY(kms.open(QIODevice::WriteOnly));
        kms.write(R"({"device": "/nonexistent/dri/card0"})");
        // One 8-bit server serves all rows that need it and runs until cleanupTestCase(). Its name
        // has to be known before the rows are built, as they put it into the expected messages.
        m_eightBitX = startServer(m_eightBitServer, 8);
        QVERIFY2(!m_eightBitX.isEmpty(), "Xvfb is missing: run scripts/setup");
    }

    void cleanupTestCase()
    {
        // The wait lets the server end before its QProcess member is destroyed, which would
        // otherwise kill it with a warning.
        m_eightBitServer.terminate();
        m_eightBitServer.waitForFinished();
    }

    void cleanup()
    {
        // Undoes what a row did to this process's environment, also after a failed check, so that
        // rows do not depend on their order. A variable that was unset is removed again, not set
        // to an empty text.
        for (auto it = m_saved.begin(); it != m_saved.end(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key());
            else
                qputenv(it.key(), it.value());
        }
    }

    // The last two columns are what the parser should hand on from -platform and -display; they
    // are empty where the option is absent or has no value.
    void commandLineIsRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        using L = formkit::CommandLine;
        QTest::newRow("none") << QStringList{} << int(L::Run) << QString() << QString();
        // The parser has to know which of Qt's options take a value. "Fusion", "100x100+0+0" and
        // "xdgdesktopportal" belong to the option before them, while -reverse and -nograb take
        // none and -stylesheet=a.qss carries its own. If one were misread, its value would count
        // as a stray argument and the action would be Wrong instead of Run.
        QTest::newRow("Qt's own options") << QStringList{"-platform",
                                                         "offscreen",
                                                         "-style",
                                                         "Fusion",
                                                         "-reverse",
                                                         "-display",
                                                         ":3",
                                                         "-qwindowgeometry",
                                                         "100x100+0+0",
                                                         "-stylesheet=a.qss",
                                                         "-platformtheme",
                                                         "xdgdesktopportal",
                                                         "-nograb"}
                                          << int(L::Run) << "offscreen"
                                          << ":3";
        QTest::newRow("Qt's options with two dashes")
            << QStringList{"--platform", "minimal", "--style=Fusion"} << int(L::Run) << "minimal"
            << QString();
        QTest::newRow("-h") << QStringList{"-h"} << int(L::Help) << QString() << QString();
        QTest::newRow("--help") << QStringList{"--help"} << int(L::Help) << QString() << QString();
        // Asking for help does not stop the reading of the other options: the platform is still
        // reported.
        QTest::newRow("help among Qt's options")
            << QStringList{"-platform", "xcb", "--help"} << int(L::Help) << "xcb" << QString();
        QTest::newRow("-v") << QStringList{"-v"} << int(L::Version) << QString() << QString();
        QTest::newRow("--version")
            << QStringList{"--version"} << int(L::Version) << QString() << QString();
        QTest::newRow("unknown long option")
            << QStringList{"--bogus"} << int(L::Wrong) << QString() << QString();
        QTest::newRow("unknown short option")
            << QStringList{"-x"} << int(L::Wrong) << QString() << QString();
        QTest::newRow("an argument")
            << QStringList{"questions.txt"} << int(L::Wrong) << QString() << QString();
        QTest::newRow("Qt's option without its value")
            << QStringList{"-platform"} << int(L::Wrong) << QString() << QString();
    }

    void commandLineIsRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        // The parser expects the program's own name first, as in the arguments that Qt hands out.
        arguments.prepend(QStringLiteral("quizdeck"));
        const formkit::CommandLine line = formkit::parseCommandLine(arguments, program);
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.platform, platform);
        QCOMPARE(line.display, display);
        // A mistake shows the same usage as a request for help, so both are checked together. Qt's
        // own options are accepted but must not be listed, for which -platformpluginpath stands as
        // the sample.
        if (action == formkit::CommandLine::Help || action == formkit::CommandLine::Wrong) {
            QVERIFY2(line.text.contains(QStringLiteral("Usage: "))
                         && line.text.contains(QStringLiteral(" [options]\n")),
                     qPrintable(line.text));
            QVERIFY(line.text.contains(QStringLiteral("English summary.")));
            QVERIFY(line.text.contains(QStringLiteral("--version")));
            QVERIFY(!line.text.contains(QStringLiteral("-platformpluginpath")));
        }
        if (action == formkit::CommandLine::Wrong)
            QVERIFY(line.text.startsWith(QStringLiteral("quizdeck: ")));
        // The version is written out here and in the rows for the built programs, so a new version
        // number has to be changed in both places.
        if (action == formkit::CommandLine::Version)
            QVERIFY(line.text.startsWith(QStringLiteral("quizdeck 1.0.0\n")));
    }

    // A program that takes files opens one given alone and does a job with one named after its
    // option; anything more is refused.
    void fileArgumentsAreRead_data()
    {
        // The job is the option's name without its dashes, and empty when a file is merely opened.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("file");
        using L = formkit::CommandLine;
        QTest::newRow("nothing") << QStringList{} << int(L::Run) << QString() << QString();
        QTest::newRow("a file") << QStringList{"Урок 12.quiz"} << int(L::Run) << QString()
                                << "Урок 12.quiz";
        // The file stands between two options that take values: "xcb" and "Fusion" must be taken
        // by their options, or there would be three files and a refusal.
        QTest::newRow("a file among Qt's options")
            << QStringList{"-platform", "xcb", "a.quiz", "-style", "Fusion"} << int(L::Run)
            << QString() << "a.quiz";
        QTest::newRow("two files")
            << QStringList{"a.quiz", "b.quiz"} << int(L::Wrong) << QString() << QString();
        QTest::newRow("a job") << QStringList{"--check", "a.quiz"} << int(L::Job) << "check"
                               << "a.quiz";
        QTest::newRow("a job with =")
            << QStringList{"--save-example=b.quiz"} << int(L::Job) << "save-example"
            << "b.quiz";
        QTest::newRow("a job without its file")
            << QStringList{"--check"} << int(L::Wrong) << QString() << QString();
        QTest::newRow("a job and a file") << QStringList{"--check", "a.quiz", "b.quiz"}
                                          << int(L::Wrong) << QString() << QString();
        QTest::newRow("two jobs") << QStringList{"--check", "a.quiz", "--save-example", "b.quiz"}
                                  << int(L::Wrong) << QString() << QString();
        // Help wins over a complete job, whatever follows it on the command line.
        QTest::newRow("help before a job")
            << QStringList{"--help", "--check", "a.quiz"} << int(L::Help) << "check"
            << "a.quiz";
    }

    void fileArgumentsAreRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, job);
        QFETCH(QString, file);
        static constexpr formkit::FileJob jobs[] = {{"check", "Check it.", "Проверить."},
                                                    {"save-example", "Write one.", "Записать."}};
        static const formkit::FileArguments files{"A file to open.", "Файл.", jobs};
        // The ProgramInfo keeps the address of the file table, so the table has to live at least
        // as long; static storage sees to that.
        const formkit::ProgramInfo withFiles{"quizdeck", "English summary.", "Русское описание.",
                                             &files};
        arguments.prepend(QStringLiteral("quizdeck"));
        const formkit::CommandLine line = formkit::parseCommandLine(arguments, withFiles);
        QCOMPARE(int(line.action), action);
        // For help the test looks at the usage text, which has to show both the job with its file
        // and the file given alone, and ends without comparing job and file.
        if (action == formkit::CommandLine::Help) {
            QVERIFY2(line.text.contains(QStringLiteral("--check <FILE>"))
                         && line.text.contains(QStringLiteral("[FILE]")),
                     qPrintable(line.text));
            return;
        }
        QCOMPARE(line.job, job);
        QCOMPARE(line.file, file);
    }

    // A path with a space, given without quotes, reaches the program in pieces: the message
    // names the piece too many and, where the piece before it ends without an extension (as
    // the middle of a path does), offers the path in quotes.
    void strayPiecesAreNamed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // The common part of the messages that offer a joined path. Rows without it expect the
        // plain refusal.
        const QString quotes =
            QStringLiteral(" The path seems to have a space in it: put it in quotes: ");
        // The first piece ends in "Мои", without an extension, so the two pieces are taken for one
        // path and joined with a single space inside the quotes.
        QTest::newRow("a job's path with a space")
            << QStringList{"--check", "C:\\Учитель\\Мои", "уроки\\образец.quiz"}
            << "Unexpected argument 'уроки\\образец.quiz'." + quotes
                   + "\"C:\\Учитель\\Мои уроки\\образец.quiz\".";
        // The message names the first piece too many, "новые", but the path offered joins all
        // three pieces.
        QTest::newRow("a job's path with two spaces")
            << QStringList{"--check", "C:\\Мои", "новые", "уроки.quiz"}
            << "Unexpected argument 'новые'." + quotes + "\"C:\\Мои новые уроки.quiz\".";
        QTest::newRow("a job's path with =")
            << QStringList{"--check=/home/учитель/Мои", "уроки/a.quiz"}
            << "Unexpected argument 'уроки/a.quiz'." + quotes
                   + "\"/home/учитель/Мои уроки/a.quiz\".";
        // The dot in "v1.2" is in a folder's name and not in the last part of the piece, so it
        // must not count as an extension: the quotes are still offered.
        QTest::newRow("a file's path with a space")
            << QStringList{"C:\\v1.2\\Мои", "уроки.quiz"}
            << "Unexpected argument 'уроки.quiz'." + quotes + "\"C:\\v1.2\\Мои уроки.quiz\".";
        // "a.quiz" ends with an extension and so is a whole path; joining it with "b.quiz" would
        // be a wrong guess, and no quotes are offered.
        QTest::newRow("a file after a job's file")
            << QStringList{"--check", "a.quiz", "b.quiz"}
            << QStringLiteral("Unexpected argument 'b.quiz'.");
        QTest::newRow("a second file")
            << QStringList{"a.quiz", "b.quiz"} << QStringLiteral("Unexpected argument 'b.quiz'.");
        // Two jobs get a message of their own that lists the job options, not the one about a
        // stray argument.
        QTest::newRow("two jobs")
            << QStringList{"--check", "a.quiz", "--save-example", "b"}
            << QStringLiteral(
                   "Give one of --check, --save-example at a time, without another file.");
    }

    void strayPiecesAreNamed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        static constexpr formkit::FileJob jobs[] = {{"check", "Check it.", "Проверить."},
                                                    {"save-example", "Write one.", "Записать."}};
        static const formkit::FileArguments files{"A file to open.", "Файл.", jobs};
        const formkit::ProgramInfo withFiles{"quizdeck", "English summary.", "Русское описание.",
                                             &files};
        arguments.prepend(QStringLiteral("quizdeck"));
        const formkit::CommandLine line = formkit::parseCommandLine(arguments, withFiles);
        QCOMPARE(int(line.action), int(formkit::CommandLine::Wrong));
        // The newline is part of the comparison, so the first line has to be exactly this message;
        // a suggestion where none is expected fails too.
        QVERIFY2(line.text.startsWith(QStringLiteral("quizdeck: ") + message + u'\n'),
                 qPrintable(line.text));
    }

    // A message box's face is proportional: the help loses its columns of spaces there, each
    // option reads with its description, and a description wrapped in the console is one line.
    void helpReadsInAMessageBox()
    {
        const QString help = formkit::parseCommandLine({"quizdeck", "--help"}, program).text;
        const QString box = formkit::boxText(help);
        // In a box the gap between the columns becomes a dash and the indent goes, and no run of
        // two spaces may be left anywhere.
        QVERIFY2(box.contains(QStringLiteral("\n-h, --help — ")), qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("\n-v, --version — ")), qPrintable(box));
        QVERIFY2(!box.contains(QStringLiteral("  ")), qPrintable(box));
        QVERIFY(box.startsWith(QStringLiteral("Usage: ")));
        QVERIFY(box.contains(QStringLiteral("English summary.")));
        // The second line is indented by 17 spaces, exactly the width of "  -x, --example  ",
        // which marks it as more of the same description. boxText() has to fold the line break and
        // those spaces into one space.
        const QString wrapped = QStringLiteral("Options:\n  -x, --example  A description that a\n"
                                               "                 console wrapped.\n");
        QCOMPARE(
            formkit::boxText(wrapped),
            QStringLiteral("Options:\n-x, --example — A description that a console wrapped.\n"));
    }

    // The keys a window takes follow the options in the help, in the console's columns there
    // and each with its description in a box; they are not part of the usage shown for a mistake.
    void helpListsTheKeysAfterTheOptions()
    {
        // Both keys start their description at column 12, and the wrapped line is indented by 12
        // spaces. No file table is named here, so that member keeps its default.
        const formkit::ProgramInfo withKeys{.name = "gridgame",
                                            .summaryEnglish = "English summary.",
                                            .summaryRussian = "Русское описание.",
                                            .keysEnglish =
                                                "Keys:\n  1 ... 9   Mark that cell.\n"
                                                "  Ctrl+Z    Take the last move back, again and\n"
                                                "            again.\n",
                                            .keysRussian = "Клавиши:\n  1 … 9   Ход.\n"};
        const QString help = formkit::parseCommandLine({"gridgame", "--help"}, withKeys).text;
        const qsizetype options = help.indexOf(QStringLiteral("--version")),
                        keys = help.indexOf(QStringLiteral("Keys:"));
        // A missing text gives -1. Checking options >= 0 and keys > options therefore covers both
        // presence and order.
        QVERIFY2(options >= 0 && keys > options, qPrintable(help));
        QVERIFY(help.endsWith(QStringLiteral(
            "  Ctrl+Z    Take the last move back, again and\n            again.\n")));
        const QString box = formkit::boxText(help);
        // "1 ... 9" has single spaces inside, so the key may be parted from its description only
        // at a run of two or more; cutting at the first space would leave "1" as the key.
        QVERIFY2(box.contains(QStringLiteral("\n1 ... 9 — Mark that cell.\n")), qPrintable(box));
        QVERIFY2(
            box.contains(QStringLiteral("\nCtrl+Z — Take the last move back, again and again.\n")),
            qPrintable(box));
        QVERIFY2(!box.contains(QStringLiteral("  ")), qPrintable(box));
        const QString wrong = formkit::parseCommandLine({"gridgame", "--bogus"}, withKeys).text;
        QVERIFY2(!wrong.contains(QStringLiteral("Keys:")), qPrintable(wrong));
        QVERIFY(!formkit::parseCommandLine({"gridgame", "--help"}, program)
                     .text.contains(QStringLiteral("Keys:")));
    }

    // Each row sets the environment (with "-" for unset); -platform and -display as given.
    void displayIsChecked_data()
    {
        // The last column is a piece of the expected message; empty means that nothing may be
        // reported.
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("problem");
        const QString x = QStringLiteral(":%1").arg(m_fakeX);
        const QString noX = QStringLiteral(":%1").arg(m_noX);
        const QString runtime = m_runtime.path();
        QTest::newRow("offscreen")
            << Settings{{"QT_QPA_PLATFORM", "offscreen"}} << QString() << QString() << QString();
        // The socket behind this display accepts connections but never sends a byte, so the row
        // also holds that a silent server counts as present.
        QTest::newRow("X server there")
            << Settings{{"DISPLAY", x}} << QString() << QString() << QString();
        QTest::newRow("DISPLAY unset")
            << Settings{} << QString() << QString() << "DISPLAY is not set";
        QTest::newRow("DISPLAY unreachable") << Settings{{"DISPLAY", noX}} << QString() << QString()
                                             << "no X server answers at the display \"" + noX;
        // The screen number must be cut off before the server is looked up: ":4000.0" means
        // display 4000.
        QTest::newRow("DISPLAY on a screen")
            << Settings{{"DISPLAY", x + ".0"}} << QString() << QString() << QString();
        // A display on another host is not probed, so no problem is reported although nothing is
        // known about it.
        QTest::newRow("remote display left to Qt")
            << Settings{{"DISPLAY", "otherhost:0"}} << QString() << QString() << QString();
        // The environment names the dead display and the option the live one, so this passes only
        // if -display wins. The next row swaps the two and has to fail.
        QTest::newRow("-display given")
            << Settings{{"DISPLAY", noX}} << QString() << x << QString();
        QTest::newRow("-display unreachable")
            << Settings{{"DISPLAY", x}} << QString() << noX << "no X server answers";
        QTest::newRow("-platform over QT_QPA_PLATFORM")
            << Settings{{"QT_QPA_PLATFORM", "offscreen"}} << "xcb" << QString()
            << "DISPLAY is not set";
        // With WAYLAND_DISPLAY unset the name falls back to wayland-0 in the runtime folder, where
        // nothing listens.
        QTest::newRow("wayland, no compositor")
            << Settings{{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", runtime}} << QString()
            << QString() << "no Wayland compositor at " + runtime + "/wayland-0";
        QTest::newRow("wayland, no runtime folder")
            << Settings{{"QT_QPA_PLATFORM", "wayland"}} << QString() << QString()
            << "XDG_RUNTIME_DIR is not set";
        // A name without a slash is looked up in the runtime folder: this one leads to the socket
        // that m_compositor holds.
        QTest::newRow("wayland compositor there") << Settings{{"QT_QPA_PLATFORM", "wayland"},
                                                              {"XDG_RUNTIME_DIR", runtime},
                                                              {"WAYLAND_DISPLAY", "compositor"}}
                                                  << QString() << QString() << QString();
        QTest::newRow("wayland session, X server there")
            << Settings{{"XDG_SESSION_TYPE", "wayland"},
                        {"XDG_RUNTIME_DIR", runtime},
                        {"DISPLAY", x}}
            << QString() << QString() << QString();
        // When every candidate fails, the reasons are joined with a semicolon in the order in
        // which they were tried, Wayland first.
        QTest::newRow("wayland session, nothing there")
            << Settings{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", runtime}} << QString()
            << QString()
            << "no Wayland compositor at " + runtime + "/wayland-0; DISPLAY is not set";
        QTest::newRow("fallback list, last one there")
            << Settings{{"QT_QPA_PLATFORM", "wayland;xcb"},
                        {"XDG_RUNTIME_DIR", runtime},
                        {"DISPLAY", x}}
            << QString() << QString() << QString();
        QTest::newRow("a platform with arguments left to Qt")
            << Settings{{"QT_QPA_PLATFORM", "vnc:size=800x600"}} << QString() << QString()
            << QString();
    }

    void displayIsChecked()
    {
        QFETCH(Settings, settings);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, problem);
        // missingDisplay() reads this process's own environment, so the row is set up here and not
        // in a child's; cleanup() puts the old values back.
        for (const char *name : variables)
            qunsetenv(name);
        for (auto it = settings.begin(); it != settings.end(); ++it)
            qputenv(it.key().toLatin1(), it.value().toUtf8());
        const QString found = formkit::missingDisplay(platform, display);
        if (problem.isEmpty())
            QCOMPARE(found, QString());
        else
            QVERIFY2(found.contains(problem), qPrintable(found));
    }

    void aWaylandSessionWithAnXServerRunsOnXUnlessAPlatformIsChosen_data()
    {
        // The platform list is expected only when the session shows signs of Wayland and DISPLAY
        // is set as well. The values are just names: no server has to stand behind them.
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Wayland and X")
            << Settings{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}} << "xcb;wayland";
        QTest::newRow("Wayland session and X")
            << Settings{{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}} << "xcb;wayland";
        QTest::newRow("Wayland alone") << Settings{{"WAYLAND_DISPLAY", "wayland-0"}} << QString();
        QTest::newRow("X alone") << Settings{{"DISPLAY", ":0"}} << QString();
        // A choice the user has made stays as it is, even where both servers are there.
        QTest::newRow("QT_QPA_PLATFORM chosen") << Settings{{"WAYLAND_DISPLAY", "wayland-0"},
                                                            {"DISPLAY", ":0"},
                                                            {"QT_QPA_PLATFORM", "wayland"}}
                                                << "wayland";
    }

    // What Qt is told to start on, through QT_QPA_PLATFORM, for what the session has.
    void aWaylandSessionWithAnXServerRunsOnXUnlessAPlatformIsChosen()
    {
        QFETCH(Settings, settings);
        QFETCH(QString, chosen);
        for (const char *name : variables)
            qunsetenv(name);
        for (auto it = settings.begin(); it != settings.end(); ++it)
            qputenv(it.key().toLatin1(), it.value().toUtf8());
        // Works through the environment, which Qt reads when it builds the GUI application, so a
        // program has to call this before that. An unset variable reads as an empty text below,
        // which is what the rows without a choice expect.
        formkit::preferXWayland();
        QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORM"), chosen);
    }

    // Both programs as started from a terminal: what they print, where, and how they end.
    void programsAnswerBeforeStarting_data()
    {
        // The columns out and err follow the rule of the test function: empty means the stream
        // must stay empty, err with a final newline is the whole text, and otherwise out is a
        // beginning and err a part. Exit codes are 0 for an answer, 2 for a wrong command line and
        // 1 for a platform that cannot be used.
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString noX = QStringLiteral(":%1").arg(m_noX);
        const Settings russian{{"LC_ALL", "ru_RU.UTF-8"}};
        // The lower-case name doubles as the key to the path: "quizdeck" in capitals is the
        // variable QUIZDECK.
        for (const char *name : {"quizdeck", "gridgame"}) {
            const QString executable = qEnvironmentVariable(QByteArray(name).toUpper());
            const QString n = QString::fromLatin1(name);
            // Starts a row with the program's name in its title and its path in the first column;
            // the caller streams the rest. Without the name the titles of the two programs would
            // be the same.
            auto row = [&](const char *what) -> QTestData & {
                return QTest::newRow(qPrintable(n + u' ' + QString::fromUtf8(what))) << executable;
            };
            row("--help") << QStringList{"--help"} << Settings{} << 0 << "Usage: " << QString();
            row("-h in Russian") << QStringList{"-h"} << russian << 0
                                 << "Использование: " << QString();
            row("--version") << QStringList{"--version"} << Settings{} << 0 << n + " 1.0.0\n"
                             << QString();
            // There is no display in this environment, yet the expected code is 0: the command
            // line has to be answered before the display is checked.
            row("-v with Qt's options") << QStringList{"-platform", "xcb", "-style", "Fusion", "-v"}
                                        << Settings{} << 0 << n + " 1.0.0\n"
                                        << QString();
            row("unknown option") << QStringList{"--bogus"} << Settings{} << 2 << QString()
                                  << n + ": Unknown option 'bogus'.\nUsage: ";
            row("unknown option in Russian") << QStringList{"--bogus"} << russian << 2 << QString()
                                             << n
                                                    + ": Неизвестный параметр «bogus».\n"
                                                      "Использование: ";
            // The quiz opens one file given alone, the game none.
            const QStringList oneTooMany = n == u"quizdeck" ? QStringList{"a.quiz", "questions.txt"}
                                                            : QStringList{"questions.txt"};
            // Both variants end in questions.txt, so one expected message serves both programs.
            row("an argument too many") << oneTooMany << Settings{} << 2 << QString()
                                        << n + ": Unexpected argument 'questions.txt'.\nUsage: ";
            if (n == u"quizdeck") {
                // As cmd hands on C:\…\Мои уроки\образец.quiz without quotes.
                row("a path with a space, in Russian")
                    << QStringList{"--check", "C:\\Мои", "уроки\\образец.quiz"} << russian << 2
                    << QString()
                    << n
                           + ": Неожиданный аргумент «уроки\\образец.quiz». Похоже, в пути есть пробел: "
                             "возьмите путь в кавычки: \"C:\\Мои уроки\\образец.quiz\".\nИспользование: ";
            }
            // Ends with a newline, so this must be all of standard error: a further warning from
            // Qt would fail the row.
            row("no DISPLAY") << QStringList{} << Settings{} << 1 << QString()
                              << n
                                     + ": no graphical display is available (DISPLAY is not set); "
                                       "start the program from a desktop session\n";
            row("no DISPLAY in Russian") << QStringList{} << russian << 1 << QString()
                                         << n
                                                + ": нет графического дисплея (переменная DISPLAY "
                                                  "не задана); запустите программу из "
                                                  "графического сеанса\n";
            row("unreachable DISPLAY")
                << QStringList{} << Settings{{"DISPLAY", noX}} << 1 << QString()
                << n
                       + ": no graphical display is available (no X server "
                         "answers at the display \""
                       + noX
                       + "\"); start "
                         "the program from a desktop session\n";
            // The folder exists and even holds a socket that listens, but under the name
            // "compositor", so the default wayland-0 is still missing.
            row("wayland without compositor")
                << QStringList{}
                << Settings{{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", m_runtime.path()}}
                << 1 << QString()
                << n + ": no graphical display is available (no Wayland compositor at "
                       + m_runtime.path()
                       + "/wayland-0); start the program from a desktop "
                         "session\n";
            // Qt would start there and then draw nothing: a crash or a black window.
            row("an 8-bit X display")
                << QStringList{} << Settings{{"DISPLAY", m_eightBitX}} << 1 << QString()
                << n + ": no graphical display is available (the X display \"" + m_eightBitX
                       + "\" shows 8-bit colour, at least 15-bit "
                         "is needed); start the program from a "
                         "desktop session\n";
            // Names the display with -display where the row before used DISPLAY, so the colour
            // depth is checked on either way in.
            row("an 8-bit X display in Russian")
                << QStringList{"-display", m_eightBitX} << russian << 1 << QString()
                << n + ": нет графического дисплея (X-дисплей «" + m_eightBitX
                       + "» показывает 8-битный цвет, нужно не меньше 15 бит); запустите программу "
                         "из графического сеанса\n";
            // Qt itself finds that it cannot start: no core dump either.
            row("unknown platform") << QStringList{"-platform", "nosuch"} << Settings{} << 1
                                    << QString() << n + ": the graphical platform could not start";
            // Platforms that load but find no device: eglfs while the application object is
            // built, linuxfb only when the first window wants a screen.
            row("eglfs without its device")
                << QStringList{}
                << Settings{{"QT_QPA_PLATFORM", "eglfs"},
                            {"QT_QPA_EGLFS_INTEGRATION", "eglfs_kms"},
                            {"QT_QPA_EGLFS_KMS_CONFIG", m_kmsConfig}}
                << 1 << QString() << n + ": the graphical platform could not start";
            row("linuxfb without its framebuffer")
                << QStringList{"-platform", "linuxfb:fb=/nonexistent/fb0"} << Settings{} << 1
                << QString() << n + ": the graphical platform could not start";
        }
    }

    void programsAnswerBeforeStarting()
    {
        QFETCH(QString, executable);
        QFETCH(QStringList, arguments);
        QFETCH(Settings, settings);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = runProgram(executable, arguments, settings);
        // Comes before the exit code, which has no meaning after a crash, and shows what the
        // program wrote.
        QVERIFY2(!run.crashed, qPrintable(run.err));
        QCOMPARE(run.exitCode, exitCode);
        if (out.isEmpty())
            QCOMPARE(run.out, QString());
        else
            QVERIFY2(run.out.startsWith(out), qPrintable(run.out));
        if (err.isEmpty())
            QCOMPARE(run.err, QString());
        else if (err.endsWith(u'\n'))
            QCOMPARE(run.err, err); // the whole of it, one line
        else
            QVERIFY2(run.err.contains(err), qPrintable(run.err));
    }

    // With DISPLAY unset, -display alone names the server: the check and Qt read it alike, and
    // the window opens with the other Qt options applied, on a screen of 15-bit colour or more.
    void programsOpenWithQtsOptions_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<int>("depth");
        // 15 bits is the least that the check accepts and so the edge case; the 8-bit rows above
        // cover the refusal.
        for (int depth : {24, 16, 15}) {
            QTest::addRow("quizdeck, %d-bit", depth)
                << qEnvironmentVariable("QUIZDECK") << "quizdeck" << depth;
            QTest::addRow("gridgame, %d-bit", depth)
                << qEnvironmentVariable("GRIDGAME") << "gridgame" << depth;
        }
    }

    void programsOpenWithQtsOptions()
    {
        QFETCH(QString, executable);
        QFETCH(QString, windowClass);
        QFETCH(int, depth);
        QProcess server;
        const QString display = startServer(server, depth);
        QVERIFY2(!display.isEmpty(), "Xvfb is missing: run scripts/setup");

        QProcess program;
        // DISPLAY is removed here, so the window can appear on the new server only by way of the
        // -display argument.
        QProcessEnvironment programEnvironment = cleanEnvironment();
        // libxkbcommon reads its keymap names past their end, which strict string checks report.
        const QString sanitizer = programEnvironment.value(QStringLiteral("ASAN_OPTIONS"));
        // Adds to the options that are already there, with a colon between: "detect_leaks=0"
        // becomes "detect_leaks=0:strict_string_checks=0". Coming last, the setting wins over an
        // earlier one of the same name.
        programEnvironment.insert(QStringLiteral("ASAN_OPTIONS"),
                                  (sanitizer.isEmpty() ? QString() : sanitizer + u':')
                                      + QStringLiteral("strict_string_checks=0"));
        program.setProcessEnvironment(programEnvironment);
        program.start(executable, {"-display", display, "-style", "Fusion", "-platform", "xcb"});
        QVERIFY(program.waitForStarted());
        QProcess search;
        // xdotool finds its server through DISPLAY, so it needs an environment apart from the
        // program's, where that variable must stay unset.
        QProcessEnvironment searchEnvironment = cleanEnvironment();
        searchEnvironment.insert(QStringLiteral("DISPLAY"), display);
        search.setProcessEnvironment(searchEnvironment);
        // By class: under LC_ALL=C Qt writes the legacy WM_NAME of a Cyrillic title garbled.
        search.start(QStringLiteral("xdotool"),
                     {"search", "--sync", "--onlyvisible", "--class", windowClass});
        // With --sync the search waits for a match, so a window that never comes shows as the
        // 60-second limit and not as an exit code. The code is read only once the search has
        // ended.
        const bool found = search.waitForFinished(60000) && search.exitCode() == 0;
        // Has to be read before the kill, or the message would report a stopped program every
        // time.
        const QString stillRunning = program.state() == QProcess::Running ? "yes" : "no";
        // A failed QVERIFY2 leaves the function at once, so both processes are ended before the
        // check. The program goes before its server, and its error output is then complete for the
        // message.
        program.kill();
        program.waitForFinished();
        server.terminate();
        server.waitForFinished();
        QVERIFY2(found,
                 qPrintable("no window of " + windowClass + "; program running: " + stillRunning
                            + "; " + QString::fromUtf8(program.readAllStandardError())));
    }

private:
    // The keys are the pointers from the list of variables and are compared by address, so look
    // entries up by going through the map, not with another literal of the same text. A null value
    // stands for an unset variable.
    QMap<const char *, QByteArray> m_saved;
    QTemporaryDir m_runtime;
    // Just the path; initTestCase() writes the file. It is built from m_runtime and so has to be
    // declared after it.
    const QString m_kmsConfig = m_runtime.filePath(QStringLiteral("kms.json"));
    // A fake X server and a fake compositor: sockets that listen.
    int m_fakeX = unusedDisplay();
    // Has to stay between the two calls of unusedDisplay(): by holding the first number it makes
    // the second call find another. If 4000 is free, m_x takes it and m_noX becomes the next free
    // one, such as 4001.
    Listener m_x{"/tmp/.X11-unix/X" + QByteArray::number(m_fakeX), true};
    int m_noX = unusedDisplay();
    QProcess m_eightBitServer;
    QString m_eightBitX;
    // A file socket in the runtime folder, since Wayland clients look for a path there. Declared
    // after m_runtime, it is created once the folder exists and closed before the folder is
    // removed.
    Listener m_compositor{QFile::encodeName(m_runtime.path() + QStringLiteral("/compositor")),
                          false};
};

// Runs the tests with a QCoreApplication, so the test itself needs no display and loads no
// platform plugin while it changes the variables that would choose one.
QTEST_GUILESS_MAIN(TestLaunch)
#include "tst_launch.moc"
