// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Both programs as a blind teacher hears them: Debian's Orca in Russian, speaking to
// speech-dispatcher's dummy module, on an X server of the test's own, driven by real keys. What
// Orca says is read from its debug log.
#include "content.h"
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Orca answers a key within a fraction of a second; the sanitizer builds and a busy machine
// take longer.
constexpr int speechTimeout = 15000;
// Between keys, as a quick user types: Orca drops what the focus did when the next key comes
// before it has presented it.
constexpr int keyPause = 250;

QString titleOf(int topic)
{
    QStringList rows;
    for (const char *line : quiz::topicContent(topic).title.lines)
        rows << QString::fromUtf8(line);
    return rows.join(u' ').simplified();
}

// The question's rows that hold words, without the spaces that place them.
QStringList wordRowsOf(int topic, int question)
{
    QStringList rows;
    for (const char *line :
         quiz::topicContent(topic).window.questions[std::size_t(question - 1)].lines) {
        const QString row = QString::fromUtf8(line).simplified();
        if (!row.isEmpty())
            rows << row;
    }
    return rows;
}

// One thing Orca said: a phrase, or a key or a character it echoed.
struct Utterance {
    QString text;
    bool echo = false;
};

// What Orca says, line by line from its debug log.
class Listener
{
public:
    void setLog(const QString &path) { m_log.setFileName(path); }

    // Where what is said from now on starts.
    int mark()
    {
        take();
        return int(m_heard.size());
    }

    // Waits until Orca, from mark on, says a phrase containing words (or exactly words).
    bool waitFor(const QString &words, int from, bool exactly = false)
    {
        return QTest::qWaitFor(
            [&] {
                take();
                for (qsizetype i = from; i < m_heard.size(); ++i) {
                    if (exactly ? m_heard[i].text == words : m_heard[i].text.contains(words))
                        return true;
                }
                return false;
            },
            speechTimeout);
    }

    // Waits until Orca has said a phrase of its own from mark on, not only a key's name.
    bool waitForPhrase(int from)
    {
        return QTest::qWaitFor(
            [&] {
                take();
                for (qsizetype i = from; i < m_heard.size(); ++i) {
                    if (!m_heard[i].echo)
                        return true;
                }
                return false;
            },
            speechTimeout);
    }

    // Everything said from mark on, for a failure's message.
    QString since(int from)
    {
        take();
        QStringList said;
        for (qsizetype i = from; i < m_heard.size(); ++i)
            said << m_heard[i].text;
        return said.join(QStringLiteral(" | "));
    }

private:
    void take()
    {
        if (!m_log.isOpen() && !m_log.open(QIODevice::ReadOnly))
            return;
        m_pending += m_log.readAll();
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_pending.left(end));
            m_pending.remove(0, end + 1);
            // 'phrase'{voice} for a phrase, 'key ' {voice} for an echoed key or character.
            static const QRegularExpression spoken(
                QStringLiteral("SPEECH OUTPUT: '(.*)'( ?)(\\{'established'|None)"));
            const QRegularExpressionMatch match = spoken.match(line);
            if (match.hasMatch())
                m_heard.push_back({match.captured(1).trimmed(), !match.captured(2).isEmpty()});
        }
    }

    QFile m_log;
    QByteArray m_pending;
    QList<Utterance> m_heard;
};

const QString chooserTitle = QStringLiteral("Выберите задание");
const QString gameTitle = QStringLiteral("Крестики/Нолики");

} // namespace

class OrcaOnXTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyTopicIsHeardWithItsControlsAndTheirState();
    void theWarningTheMenuAndTheAnswerBoxAreHeard();
    void aQuestionIsReadWholeAsItsWindowOpens();
    void everyMoveTheTurnAndTheEndOfAGameAreHeard();

private:
    // Starts the program once Orca runs, and waits until Orca has said its window's title and
    // the control that has the focus, whose name starts with focused (if given): keys typed
    // before that may go nowhere.
    bool startProgram(const QString &program, const QString &title, QString focused,
                      const QStringList &arguments = {});
    // Types keys and waits until Orca says what contains words; false with what it said.
    bool keyAndHear(const QString &keys, const QString &words, bool exactly = false);
    // Moves the focus with key (Tab, or shift+Tab back) until it is on the control whose spoken
    // name starts with name, at most steps times.
    bool tabTo(const QString &name, int steps, const QString &key = QStringLiteral("Tab"));

    std::unique_ptr<XSession> m_x;
    std::unique_ptr<Listener> m_orca;
    QProcess *m_program = nullptr;
    QString m_failure;
};

void OrcaOnXTest::init()
{
    m_failure.clear();
    m_orca = std::make_unique<Listener>();
    m_x = std::make_unique<XSession>();
    QVERIFY2(m_x->start(), qPrintable(m_x->error()));
    QVERIFY2(m_x->startAccessibility(), qPrintable(m_x->error()));
    const QDir home(m_x->home());

    // Russian for Orca's words and the toolkit's role names: a locale of the test's own, as
    // the machine may have none but C.
    QVERIFY(home.mkpath(QStringLiteral("locale")));
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), home.filePath(QStringLiteral("locale/ru_RU.UTF-8"))});
    QVERIFY(localedef.waitForFinished(60000));
    QVERIFY2(QFileInfo::exists(home.filePath(QStringLiteral("locale/ru_RU.UTF-8/LC_MESSAGES"))),
             localedef.readAllStandardError().constData());
    m_x->setProgramVariable(QStringLiteral("LOCPATH"), home.filePath(QStringLiteral("locale")));
    m_x->setProgramVariable(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    m_x->setProgramVariable(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
    m_x->setProgramVariable(QStringLiteral("LANGUAGE"), QStringLiteral("ru"));
    m_x->setProgramVariable(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));

    // Speech to the dummy module, whose sound goes nowhere.
    QVERIFY(home.mkpath(QStringLiteral("speech")));
    auto write = [&](const QString &name, const QByteArray &text) {
        QVERIFY(home.mkpath(QFileInfo(home.filePath(name)).path()));
        QFile file(home.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), text.size());
    };
    write(QStringLiteral(".libao"), "default_driver=null\n");
    write(
        QStringLiteral("speech/speechd.conf"),
        "AddModule \"dummy\" \"sd_dummy\" \"\"\nDefaultModule dummy\nLanguageDefault \"ru\"\nAudioOutputMethod \"libao\"\n");
    write(QStringLiteral("data/orca/user-settings.conf"), R"({
    "general": {
        "speechServerFactory": "speechdispatcherfactory",
        "enableSpeech": true,
        "enableKeyEcho": true,
        "voices": {"default": {"established": false, "family": {"name": "dummy", "lang": "ru", "dialect": "", "variant": null}}}
    },
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {}
})");
    QProcess *speech = m_x->launch(QStringLiteral("speech-dispatcher"),
                                   {QStringLiteral("--run-single"), QStringLiteral("--timeout"),
                                    QStringLiteral("0"), QStringLiteral("--config-dir"),
                                    home.filePath(QStringLiteral("speech"))});
    QVERIFY2(speech, qPrintable(m_x->error()));
    QVERIFY2(waitUntil([&] {
                 return QFileInfo::exists(
                     home.filePath(QStringLiteral("speech-dispatcher/speechd.sock")));
             }),
             speech->readAllStandardError().constData());

    const QString log = home.filePath(QStringLiteral("orca.log"));
    QProcess *orca = m_x->launch(QStringLiteral(PYTHON3),
                                 {QStringLiteral(ORCA_LAUNCHER), QStringLiteral("--debug"),
                                  QStringLiteral("--debug-file"), log});
    QVERIFY2(orca, qPrintable(m_x->error()));
    m_orca->setLog(log);
    QVERIFY2(
        m_orca->waitFor(QStringLiteral("Чтение с экрана включено"), 0),
        qPrintable(QStringLiteral("Orca did not start speaking Russian: %1 %2 %3")
                       .arg(m_orca->since(0), QString::fromLocal8Bit(orca->readAllStandardOutput()),
                            QString::fromLocal8Bit(orca->readAllStandardError()))));
}

void OrcaOnXTest::cleanup()
{
    // Whatever was said, the program is still there to say more.
    const bool running = m_program && m_program->state() == QProcess::Running;
    m_program = nullptr;
    if (!QTest::currentTestFailed() && !running)
        QTest::qFail("the program ended during the test", __FILE__, __LINE__);
    if (QTest::currentTestFailed()) {
        qInfo("Orca said: %s", qPrintable(m_orca->since(0)));
        qInfo("%s",
              qPrintable(m_x->diagnostics(QString::fromLatin1(QTest::currentTestFunction()))));
    }
    // Everything the session started, Orca and speech-dispatcher among it, and the buses.
    m_x.reset();
}

bool OrcaOnXTest::startProgram(const QString &program, const QString &title, QString focused,
                               const QStringList &arguments)
{
    const int from = m_orca->mark();
    m_program = m_x->launch(program, arguments);
    if (!m_program || !m_x->waitForWindow(title)) {
        m_failure = QStringLiteral("%1 did not come up").arg(program);
        return false;
    }
    if (focused.isEmpty()) {
        // Only the title is waited for; the focus is given a moment to settle.
        QTest::qWait(8 * keyPause);
        focused = title;
    }
    if (!m_orca->waitFor(title, from) || !m_orca->waitFor(focused, from)) {
        m_failure = QStringLiteral("Orca did not say the window's title and focus: %1")
                        .arg(m_orca->since(from));
        return false;
    }
    return true;
}

bool OrcaOnXTest::keyAndHear(const QString &keys, const QString &words, bool exactly)
{
    QTest::qWait(keyPause);
    const int from = m_orca->mark();
    if (!m_x->key(keys)) {
        m_failure = QStringLiteral("the key %1 was not typed").arg(keys);
        return false;
    }
    if (m_orca->waitFor(words, from, exactly))
        return true;
    m_failure =
        QStringLiteral("after %1, expected «%2», heard: %3").arg(keys, words, m_orca->since(from));
    return false;
}

bool OrcaOnXTest::tabTo(const QString &name, int steps, const QString &key)
{
    for (int step = 0; step < steps; ++step) {
        QTest::qWait(keyPause);
        const int from = m_orca->mark();
        if (!m_x->key(key) || !m_orca->waitForPhrase(from)) {
            m_failure =
                QStringLiteral("%1 moved the focus silently: %2").arg(key, m_orca->since(from));
            return false;
        }
        // The phrase that names the control may follow its group's.
        QTest::qWait(keyPause);
        if (m_orca->since(from).contains(QStringLiteral(" | ") + name)
            || m_orca->since(from).startsWith(name))
            return true;
    }
    m_failure = QStringLiteral("%1 steps of %2 did not reach «%3»").arg(steps).arg(key, name);
    return false;
}

// Each panel is heard as its topic's group as the focus enters it, and each control in it with
// the topic and its state.
void OrcaOnXTest::everyTopicIsHeardWithItsControlsAndTheirState()
{
    QVERIFY2(startProgram(QStringLiteral(QUIZDECK), chooserTitle, QStringLiteral("Тема 1: ")),
             qPrintable(m_failure));
    const int from = m_orca->mark();
    // Nine panels of a title and at most three stops each, and then round to the first.
    for (int step = 0; step < 9 * 4; ++step) {
        QTest::qWait(keyPause);
        const int before = m_orca->mark();
        QVERIFY(m_x->key(QStringLiteral("Tab")));
        QVERIFY2(
            m_orca->waitForPhrase(before),
            qPrintable(
                QStringLiteral("Tab %1 was silent: %2").arg(step + 1).arg(m_orca->since(before))));
    }
    QTest::qWait(300);
    const QString heard = m_orca->since(from);
    for (int topic = 1; topic <= 9; ++topic) {
        const QString title = titleOf(topic);
        const QString group = QStringLiteral("Тема %1: %2 панель.").arg(topic).arg(title);
        QVERIFY2(heard.contains(group),
                 qPrintable(QStringLiteral("no «%1» in: %2").arg(group, heard)));
        const QRegularExpression radio(QStringLiteral("№[12], %1\\.? \\| не выбрано радио-кнопка")
                                           .arg(QRegularExpression::escape(title)));
        QVERIFY2(heard.contains(radio),
                 qPrintable(
                     QStringLiteral("no number of «%1» with its state in: %2").arg(title, heard)));
        const QString button = QStringLiteral("Нажми меня, %1 нажимаемая кнопка.").arg(title);
        QVERIFY2(heard.contains(button),
                 qPrintable(QStringLiteral("no «%1» in: %2").arg(button, heard)));
    }

    // Checking a number is heard; round to topic 1 again, three stops a topic.
    QVERIFY2(tabTo(QStringLiteral("№1, ") + titleOf(1), 9 * 3 + 2), qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("space"), QStringLiteral("выбрано"), true),
             qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("Tab"), QStringLiteral("Нажми меня, ") + titleOf(1)),
             qPrintable(m_failure));
}

// The warning box, the chooser's menu, and the one answer box: where the answer goes, and the
// letters Backspace takes away.
void OrcaOnXTest::theWarningTheMenuAndTheAnswerBoxAreHeard()
{
    // A quiz from a file, so that reading it again is offered too.
    const QString quiz = QDir(m_x->home()).filePath(QStringLiteral("example.quiz"));
    QCOMPARE(QProcess::execute(QStringLiteral(QUIZDECK), {QStringLiteral("--save-example"), quiz}),
             0);
    QVERIFY2(
        startProgram(QStringLiteral(QUIZDECK), chooserTitle, QStringLiteral("Тема 1: "), {quiz}),
        qPrintable(m_failure));

    // The menu says where it is as it opens, without an arrow first, and its items their keys.
    QVERIFY2(keyAndHear(QStringLiteral("Menu"), QStringLiteral("Открыть викторину… Ctrl+O")),
             qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("Down"), QStringLiteral("Открыть заново F5")),
             qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("Escape"), QStringLiteral("Тема 1: ") + titleOf(1)),
             qPrintable(m_failure));

    // No number picked: the warning box, its text and its button, in Cyrillic.
    QVERIFY2(tabTo(QStringLiteral("Нажми меня, ") + titleOf(1), 4), qPrintable(m_failure));
    int from = m_orca->mark();
    QVERIFY(m_x->key(QStringLiteral("space")));
    for (const QString &words :
         {QStringLiteral("Внимательно!"), QStringLiteral("Выбери номер вопроса!"),
          QStringLiteral("ОК нажимаемая кнопка")})
        QVERIFY2(m_orca->waitFor(words, from),
                 qPrintable(QStringLiteral("no «%1» in: %2").arg(words, m_orca->since(from))));
    QVERIFY2(keyAndHear(QStringLiteral("Return"), QStringLiteral("Нажми меня, ") + titleOf(1)),
             qPrintable(m_failure));

    // Topic 1's question 2 takes an answer: where it goes is said, and Backspace says the letter.
    QVERIFY2(tabTo(QStringLiteral("№1, ") + titleOf(1), 2, QStringLiteral("shift+Tab")),
             qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("Right"), QStringLiteral("№2, ") + titleOf(1)),
             qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("space"), QStringLiteral("выбрано"), true),
             qPrintable(m_failure));
    QVERIFY2(tabTo(QStringLiteral("Нажми меня, ") + titleOf(1), 3), qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("space"), QStringLiteral("Ответ впишите под вопросом")),
             qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("ctrl+End"), QStringLiteral("пустое")),
             qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("a"), QStringLiteral("a")), qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("b"), QStringLiteral("b")), qPrintable(m_failure));
    from = m_orca->mark();
    QVERIFY(m_x->key(QStringLiteral("BackSpace")));
    QVERIFY2(m_orca->waitFor(QStringLiteral("backspace"), from), qPrintable(m_orca->since(from)));
    QVERIFY2(m_orca->waitFor(QStringLiteral("b"), from, true),
             qPrintable(
                 QStringLiteral("Backspace did not say the letter: %1").arg(m_orca->since(from))));
}

// Opening a question reads it whole, not only its window's title and first row. The keys go
// without waiting for what Orca says, so that only the reading is judged.
void OrcaOnXTest::aQuestionIsReadWholeAsItsWindowOpens()
{
    QVERIFY2(startProgram(QStringLiteral(QUIZDECK), chooserTitle, QString()),
             qPrintable(m_failure));
    // From topic 1's title to topic 2's number 1, checked, and its button.
    for (const char *key : {"Tab", "Tab", "Tab", "Tab", "space", "Tab"}) {
        QTest::qWait(2 * keyPause);
        QVERIFY(m_x->key(QString::fromLatin1(key)));
    }
    QTest::qWait(2 * keyPause);
    const int from = m_orca->mark();
    QVERIFY(m_x->key(QStringLiteral("space")));
    QVERIFY(m_x->waitForWindow(QString::fromUtf8(quiz::topicContent(2).window.caption)));
    const QStringList rows = wordRowsOf(2, 1);
    QVERIFY(rows.size() > 2);
    const bool whole = QTest::qWaitFor(
        [&] {
            for (const QString &phrase : m_orca->since(from).split(QStringLiteral(" | "))) {
                if (phrase.contains(rows.first()) && phrase.contains(rows.last()))
                    return true;
            }
            return false;
        },
        speechTimeout);
    QVERIFY2(
        whole,
        qPrintable(QStringLiteral("the question was not read whole: %1").arg(m_orca->since(from))));
}

// Each move with whose turn comes next, a taken cell, the win box, a locked board, a new game
// and a board filled without a line.
void OrcaOnXTest::everyMoveTheTurnAndTheEndOfAGameAreHeard()
{
    QVERIFY2(startProgram(QStringLiteral(GRIDGAME), gameTitle, QStringLiteral("Клетка 1: пусто")),
             qPrintable(m_failure));

    auto move = [&](int cell, const QString &heard) {
        const QString name = QStringLiteral("Клетка %1:").arg(cell);
        if (!m_orca->since(m_orca->mark() - 1).startsWith(name) && !tabTo(name, 13))
            return false;
        return keyAndHear(QStringLiteral("space"), heard);
    };
    const QString toCrosses = QStringLiteral("Ход крестиков.");
    const QString toNoughts = QStringLiteral("Ход ноликов.");

    QVERIFY2(move(1, QStringLiteral("Клетка 1: нолик. ") + toCrosses), qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("space"),
                        QStringLiteral("Клетка 1 уже занята: нолик. ") + toCrosses),
             qPrintable(m_failure));
    QVERIFY2(move(2, QStringLiteral("Клетка 2: крестик. ") + toNoughts), qPrintable(m_failure));
    QVERIFY2(move(4, QStringLiteral("Клетка 4: нолик. ") + toCrosses), qPrintable(m_failure));
    QVERIFY2(move(5, QStringLiteral("Клетка 5: крестик. ") + toNoughts), qPrintable(m_failure));
    // Noughts down the first column: the win box.
    const QString name = QStringLiteral("Клетка 7:");
    QVERIFY2(tabTo(name, 13), qPrintable(m_failure));
    int from = m_orca->mark();
    QVERIFY(m_x->key(QStringLiteral("space")));
    for (const QString &words : {QStringLiteral("Победа!!!"), QStringLiteral("Победили нолики"),
                                 QStringLiteral("ОК нажимаемая кнопка")})
        QVERIFY2(m_orca->waitFor(words, from),
                 qPrintable(QStringLiteral("no «%1» in: %2").arg(words, m_orca->since(from))));
    QVERIFY2(keyAndHear(QStringLiteral("Return"), QStringLiteral("Клетка 7: нолик")),
             qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("space"), QStringLiteral("Игра окончена")),
             qPrintable(m_failure));

    QVERIFY2(tabTo(QStringLiteral("Новая игра"), 8), qPrintable(m_failure));
    QVERIFY2(keyAndHear(QStringLiteral("space"), QStringLiteral("Новая игра. ") + toNoughts),
             qPrintable(m_failure));

    // O X O / O X X / X O O: no line.
    const QList<std::pair<int, bool>> draw = {{1, true}, {2, false}, {3, true}, {5, false},
                                              {4, true}, {6, false}, {8, true}, {7, false}};
    for (const auto &[cell, nought] : draw) {
        const QString heard = QStringLiteral("Клетка %1: %2. %3")
                                  .arg(cell)
                                  .arg(nought ? QStringLiteral("нолик") : QStringLiteral("крестик"))
                                  .arg(nought ? toCrosses : toNoughts);
        QVERIFY2(move(cell, heard), qPrintable(m_failure));
    }
    QVERIFY2(move(9, QStringLiteral("Клетка 9: нолик. Все клетки заняты, никто не победил.")),
             qPrintable(m_failure));
}

QTEST_GUILESS_MAIN(OrcaOnXTest)
#include "tst_orcaonx.moc"
