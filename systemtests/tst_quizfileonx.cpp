// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A teacher's quiz on a real X server: given on the command line, typed into the file dialog
// after Ctrl+O, read again with F5, and refused when broken; what the board then says is read
// back as a screen reader reads it.
#include "designed.h"
#include "longestquiz.h"
#include "screenink.h"
#include "xsession.h"
#include "xuser.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

constexpr int panelLefts[] = {32, 312, 592};
constexpr int panelTops[] = {24, 232, 440};

QPoint inPanel(int topic, QPoint at)
{
    return at + QPoint(panelLefts[(topic - 1) % 3], panelTops[(topic - 1) / 3]);
}

const QString fractions = QStringLiteral("# Урок 12. Дроби\n"
                                         "Тема: Дроби\n"
                                         "Окно: Сокращение дробей\n"
                                         "№1\n"
                                         "Сократите дробь 12/18.\n"
                                         "№2\n"
                                         "Что больше: 3/4 или 5/7?\n"
                                         "Тема: Степени\n"
                                         "№1\n"
                                         "Вычислите 2^{10} и 10^3.\n"
                                         "№2\n"
                                         "Найдите a_1.\n");

// The runs of pixel rows (or columns) of image that hold ink, as [first, last] pairs.
QList<std::pair<int, int>> inkRuns(const QImage &image, bool columns)
{
    QList<std::pair<int, int>> runs;
    const int length = columns ? image.width() : image.height();
    const int across = columns ? image.height() : image.width();
    bool inRun = false;
    for (int i = 0; i < length; ++i) {
        bool ink = false;
        for (int j = 0; j < across && !ink; ++j)
            ink = screenink::isInk(columns ? image.pixel(i, j) : image.pixel(j, i));
        if (ink && !inRun)
            runs.append({i, i});
        else if (ink)
            runs.back().second = i;
        inRun = ink;
    }
    return runs;
}

// The box round the ink in image.
QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (screenink::isInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

class QuizFileOnXTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aQuizGivenOnTheCommandLineIsWhatTheBoardSays();
    void raisedAndLoweredTextIsDrawnAboveAndBelowItsRow();
    void fractionsRootsAndPowersAreSetAsATextbookSetsThem_data();
    void fractionsRootsAndPowersAreSetAsATextbookSetsThem();
    void aLongQuestionScrolledByTheWheelShowsNoRowCut_data();
    void aLongQuestionScrolledByTheWheelShowsNoRowCut();
    void ctrlOTypedThroughTheDialogAsksFirstAndOpensTheFile();
    void f5ReadsTheEditedFileAgain();
    void aBrokenFileIsReportedAndTheBoardStaysAsItWas();
    void aFileWhoseNameIsNotUtf8OpensFromTheCommandLine();
    void aMissingFileOfALongNameIsReportedWithinTheScreen_data();
    void aMissingFileOfALongNameIsReportedWithinTheScreen();
    void f5AfterABrokenStartOpensTheMendedFileAndCtrlOStartsBesideIt();
    void aTeachersTitleIsCentredClearOfItsBoxAndReadOnlyTextDrawsNoCaret();
    void anAnswerShowsOnPageDownOrSpaceAndTheRemotesOtherKeysDoNoHarm();
    void filesDroppedFromAnotherProgramAreReadAndF5TriesTheLastAgain();
    void theLongestQuizTellsHowFarItIsAndTakesClicksMeanwhile();

private:
    bool startQuiz(const QStringList &arguments, qreal scale = 1);
    // Picks number k of the topic and presses its button by real clicks until its question
    // window, titled caption, is up, and returns it (0 if it never came); scale: the chooser's,
    // whose places the clicks scale.
    quint64 openQuestion(int topic, int k, const QString &caption, qreal scale = 1);
    QString write(const QString &name, const QString &text);
    // The names the screen reader hears for the panels' titles and whether their buttons work.
    QStringList board();
    bool type(const QString &text);
    bool xdotool(const QStringList &arguments);

    std::unique_ptr<XSession> m_x;
    std::unique_ptr<xuser::ScreenReader> m_reader;
    QProcess *m_quiz = nullptr;
    quint64 m_chooser = 0;
    QTemporaryDir m_folder;
};

void QuizFileOnXTest::init()
{
    m_x = std::make_unique<XSession>();
    // Room for the windows as designed at 200 %, where the clicks aim by the designed places.
    m_x->setScreenSize(QSize(2560, 1600));
    QVERIFY2(m_x->start(), qPrintable(m_x->error()));
    QVERIFY(m_x->startAccessibility());
}

void QuizFileOnXTest::cleanup()
{
    if (QTest::currentTestFailed())
        qInfo("%s",
              qPrintable(m_x->diagnostics(QString::fromLatin1(QTest::currentTestFunction()))));
    m_reader.reset();
    m_x.reset();
    m_quiz = nullptr;
    m_chooser = 0;
}

quint64 QuizFileOnXTest::openQuestion(int topic, int k, const QString &caption, qreal scale)
{
    auto at = [&](const QRect &designed) {
        const QPoint logical = inPanel(topic, designed.center());
        return QPoint(qRound(logical.x() * scale), qRound(logical.y() * scale));
    };
    const QPoint number = at(QRect(k == 1 ? 72 : 152, 128, 57, 17));
    const QPoint button = at(QRect(72, 160, 121, 25));
    const QString warning = QStringLiteral("Внимательно!");
    if (!m_x->waitUntilReady(m_chooser, button))
        return 0;
    // A lost pick brings up the warning instead, closed before the second try.
    const bool up = actUntil(
        [&] {
            for (const quint64 box : m_x->windowsTitled(warning))
                m_x->keyUntil(box, QStringLiteral("Return"),
                              [&] { return m_x->windowsTitled(warning).isEmpty(); });
            return m_x->click(m_chooser, number) && m_x->click(m_chooser, button);
        },
        [&] { return m_x->windowsTitled(caption).size() == 1; });
    return up ? m_x->windowsTitled(caption).first() : 0;
}

bool QuizFileOnXTest::startQuiz(const QStringList &arguments, qreal scale)
{
    // The session gives programs no scale of their own; env sets one for this program alone.
    m_quiz = scale == 1 ? m_x->launch(QStringLiteral(QUIZDECK), arguments)
                        : m_x->launch(QStringLiteral("/usr/bin/env"),
                                      QStringList{QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale),
                                                  QStringLiteral(QUIZDECK)}
                                          + arguments);
    if (!m_quiz)
        return false;
    m_chooser = m_x->waitForWindow(chooserTitle);
    m_reader = std::make_unique<xuser::ScreenReader>(*m_x, QStringLiteral("quizdeck"));
    return m_chooser != 0;
}

QString QuizFileOnXTest::write(const QString &name, const QString &text)
{
    const QString path = m_folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QStringList QuizFileOnXTest::board()
{
    const xuser::Tree tree = m_reader->tree(false);
    QStringList said;
    for (const xuser::Node &node : tree.nodes) {
        if (node.role == u"push button" && node.name.startsWith(QStringLiteral("Нажми меня")))
            said << node.name + (node.has("enabled") ? QString() : QStringLiteral(" (недоступна)"));
    }
    return said;
}

bool QuizFileOnXTest::type(const QString &text)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool QuizFileOnXTest::xdotool(const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_x->display());
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(60000) && tool.exitCode() == 0;
}

// The board says the file's topics, and its last seven panels cannot be used; a question opens
// in its window under the caption the file gives it, its text drawn in it.
void QuizFileOnXTest::aQuizGivenOnTheCommandLineIsWhatTheBoardSays()
{
    QVERIFY(startQuiz({write(QStringLiteral("дроби.quiz"), fractions)}));
    QStringList expected = {QStringLiteral("Нажми меня, Дроби"),
                            QStringLiteral("Нажми меня, Степени")};
    for (int i = 0; i < 7; ++i)
        expected << QStringLiteral("Нажми меня (недоступна)");
    QStringList said;
    QVERIFY2(waitUntil([&] { return (said = board()).size() == 9; }), qPrintable(said.join(u'|')));
    // In board order: the panels are told in the order of their topics.
    std::sort(said.begin(), said.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(said, expected);

    const quint64 question = openQuestion(1, 1, QStringLiteral("Сокращение дробей"));
    QVERIFY(question);
    int rows = 0;
    QVERIFY2(waitUntil([&] {
                 return (rows = screenink::inkRows(m_x->grabWindow(question).copy(8, 8, 545, 249)))
                        == 1;
             }),
             qPrintable(QStringLiteral("%1 rows of text shown").arg(rows)));
}

// The same characters raised, lowered and on the row: the raised ones' ink stands higher than
// the row's, the lowered ones' lower.
void QuizFileOnXTest::raisedAndLoweredTextIsDrawnAboveAndBelowItsRow()
{
    QVERIFY(startQuiz({write(QStringLiteral("степени.quiz"),
                             QStringLiteral("Тема: Степени\n№1\nx^2 + y^2\n№2\nx2 + y2\n"
                                            "Тема: Индексы\n№1\na_1 + a_2\n№2\na1 + a2\n"))}));
    // The ink of one question of a topic, inside the border of its memo at (8, 8) and right of
    // the caret at the text's start.
    auto ink = [&](int topic, int k, const QString &caption, QSize memo) {
        const quint64 window = openQuestion(topic, k, caption);
        QRect bounds;
        if (!window)
            return bounds;
        waitUntil([&] {
            return !(bounds = inkBounds(m_x->grabWindow(window).copy(
                         QRect(QPoint(8, 8), memo).adjusted(8, 3, -3, -3))))
                        .isEmpty();
        });
        m_x->keyUntil(window, QStringLiteral("alt+F4"),
                      [&] { return m_x->windowsTitled(caption).isEmpty(); });
        return bounds;
    };
    const QRect raised = ink(1, 1, QStringLiteral("Степени"), {545, 249});
    const QRect level = ink(1, 2, QStringLiteral("Степени"), {545, 249});
    QVERIFY2(!raised.isEmpty() && !level.isEmpty(), "no text drawn");
    QVERIFY2(raised.top() < level.top(),
             qPrintable(QStringLiteral("raised ink from %1, the row's from %2")
                            .arg(raised.top())
                            .arg(level.top())));
    const QRect lowered = ink(2, 1, QStringLiteral("Индексы"), {745, 569});
    const QRect row = ink(2, 2, QStringLiteral("Индексы"), {745, 569});
    QVERIFY2(lowered.bottom() > row.bottom(),
             qPrintable(QStringLiteral("lowered ink to %1, the row's to %2")
                            .arg(lowered.bottom())
                            .arg(row.bottom())));
}

void QuizFileOnXTest::fractionsRootsAndPowersAreSetAsATextbookSetsThem_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

// A fraction's numerator stands above its bar above its denominator, centred on it, clear of the
// rows above and below; a root's bar spans its radicand; x^(n+1) raises n+1 whole, without its
// brackets. A screen reader reads each in words.
void QuizFileOnXTest::fractionsRootsAndPowersAreSetAsATextbookSetsThem()
{
    QFETCH(qreal, scale);
    QVERIFY(startQuiz(
        {write(QStringLiteral("формулы.quiz"),
               QStringLiteral("Тема: Дроби\n№1\n12 и\n    {12/18}\nи все\n№2\n    √{x+1}\n"
                              "Тема: Степени\n№1\n    x^(n+1)\n№2\nb\n"))},
        scale));
    auto at = [scale](QPoint logical) {
        return QPoint(qRound(logical.x() * scale), qRound(logical.y() * scale));
    };
    // The ink inside the border of a question's memo, right of the caret at the text's start.
    auto open = [&](int topic, int k, const QString &caption) {
        m_x->click(m_chooser, at(inPanel(topic, QRect(k == 1 ? 72 : 152, 128, 57, 17).center())));
        m_x->click(m_chooser, at(inPanel(topic, QRect(72, 160, 121, 25).center())));
        const quint64 window = m_x->waitForWindow(caption);
        const QRect inside(at(QPoint(8 + 3 + 8, 8 + 3)), at(QPoint(8 + 545 - 3, 8 + 249 - 3)));
        QImage shot;
        waitUntil(
            [&] { return !inkBounds(shot = m_x->grabWindow(window).copy(inside)).isEmpty(); });
        return std::pair(window, shot);
    };
    auto close = [&](quint64 window, const QString &caption) {
        m_x->activate(window);
        m_x->key(QStringLiteral("alt+F4"));
        waitUntil([&] { return m_x->windowsTitled(caption).isEmpty(); });
    };
    auto spoken = [&](const QString &name) {
        for (const xuser::Node &node : m_reader->tree(true).nodes) {
            if (node.name == name && node.has("showing"))
                return m_reader->text(node.path)
                    .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
                    .remove(QChar(0x2060)) // word joiners, which speech leaves out
                    .replace(QChar(0xa0), u' ')
                    .trimmed();
        }
        return QString();
    };

    const auto [fraction, fractionShot] = open(1, 1, QStringLiteral("Дроби"));
    QVERIFY(fraction);
    // «12 и», the numerator, the bar, the denominator, «и все»: five bands, blank rows between.
    const QList<std::pair<int, int>> bands = inkRuns(fractionShot, false);
    QCOMPARE(bands.size(), 5);
    auto band = [&](int i) {
        const auto [top, bottom] = bands[i];
        return inkBounds(fractionShot.copy(0, top, fractionShot.width(), bottom - top + 1))
            .translated(0, top);
    };
    const QRect numerator = band(1), bar = band(2), denominator = band(3);
    QVERIFY2(bar.height() <= qCeil(4 * scale),
             qPrintable(QStringLiteral("a bar %1 px thick").arg(bar.height())));
    QVERIFY2(bar.left() <= std::min(numerator.left(), denominator.left())
                 && bar.right() >= std::max(numerator.right(), denominator.right()),
             "the bar is narrower than its parts");
    const qreal middle = (bar.left() + bar.right()) / 2.0;
    QVERIFY2(std::abs((numerator.left() + numerator.right()) / 2.0 - middle) <= 2 * scale,
             "the numerator is off centre");
    QVERIFY2(std::abs((denominator.left() + denominator.right()) / 2.0 - middle) <= 2 * scale,
             "the denominator is off centre");
    // Parts the back row reads: at least 0.7 of the row's digits.
    QVERIFY2(numerator.height() * 10 >= band(0).height() * 7,
             qPrintable(QStringLiteral("a numerator %1 px high in rows of %2")
                            .arg(numerator.height())
                            .arg(band(0).height())));
    QCOMPARE(spoken(QStringLiteral("Вопрос №1")), QStringLiteral("12 и\n    12/18\nи все"));
    close(fraction, QStringLiteral("Дроби"));

    const auto [root, rootShot] = open(1, 2, QStringLiteral("Дроби"));
    QVERIFY(root);
    // The bar: the widest run of ink in the top rows of the radical.
    const QRect all = inkBounds(rootShot);
    const QRect top = inkBounds(rootShot.copy(0, all.top(), rootShot.width(), qCeil(3 * scale)))
                          .translated(0, all.top());
    // Right of where the sign's stroke meets the bar; copy() outside the shot would be black.
    const int left = top.left() + qCeil(3 * scale);
    const QRect radicand = inkBounds(rootShot.copy(left, top.bottom() + 2, rootShot.width() - left,
                                                   all.bottom() - top.bottom() - 1))
                               .translated(left, top.bottom() + 2);
    QVERIFY2(!radicand.isEmpty(), "nothing under the root's bar");
    QVERIFY2(top.left() <= radicand.left() && top.right() >= radicand.right(),
             qPrintable(QStringLiteral("the bar from %1 to %2, the radicand from %3 to %4")
                            .arg(top.left())
                            .arg(top.right())
                            .arg(radicand.left())
                            .arg(radicand.right())));
    QVERIFY2(top.width() >= radicand.width(), "the bar is shorter than the radicand");
    QCOMPARE(spoken(QStringLiteral("Вопрос №2")), QStringLiteral("корень из (x+1)"));
    close(root, QStringLiteral("Дроби"));

    const auto [power, powerShot] = open(2, 1, QStringLiteral("Степени"));
    QVERIFY(power);
    // x, then n, + and 1 and no brackets: four glyphs side by side, the last three raised.
    const QList<std::pair<int, int>> glyphs = inkRuns(powerShot, true);
    QCOMPARE(glyphs.size(), 4);
    auto glyph = [&](int i) {
        const auto [left, right] = glyphs[i];
        return inkBounds(powerShot.copy(left, 0, right - left + 1, powerShot.height()));
    };
    const QRect x = glyph(0);
    for (int i = 1; i < 4; ++i)
        QVERIFY2(glyph(i).bottom() < x.bottom() - x.height() / 3,
                 qPrintable(QStringLiteral("glyph %1 ends at %2, the x at %3")
                                .arg(i)
                                .arg(glyph(i).bottom())
                                .arg(x.bottom())));
    QCOMPARE(spoken(QStringLiteral("Вопрос №1")), QStringLiteral("x в степени n+1"));
    close(power, QStringLiteral("Степени"));
}

void QuizFileOnXTest::aLongQuestionScrolledByTheWheelShowsNoRowCut_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("k"); // topic 1's №2 is the box that can be typed into
    QTest::newRow("№1 at 100 %") << 1.0 << 1;
    QTest::newRow("№2 at 100 %") << 1.0 << 2;
    QTest::newRow("№1 at 150 %") << 1.5 << 1;
    QTest::newRow("№2 at 150 %") << 1.5 << 2;
    QTest::newRow("№1 at 200 %") << 2.0 << 1;
    QTest::newRow("№2 at 200 %") << 2.0 << 2;
}

// A question far longer than its box, in the smallest font it steps down to, scrolled a notch
// of the wheel at a time: at the top and after every notch each row in view is whole, none cut
// at the box's edges, none left half drawn by the scroll.
void QuizFileOnXTest::aLongQuestionScrolledByTheWheelShowsNoRowCut()
{
    QFETCH(qreal, scale);
    QFETCH(int, k);
    QStringList words;
    for (int i = 0; i < 900; ++i)
        words << QStringLiteral("слово%1").arg(i % 10);
    const QString path =
        write(QStringLiteral("long.quiz"),
              QStringLiteral("Тема: Длинная\n№1\n%1\n№2\n%1\n").arg(words.join(u' ')));
    QVERIFY(startQuiz({path}, scale));
    auto at = [scale](QPoint logical) {
        return QPoint(qRound(logical.x() * scale), qRound(logical.y() * scale));
    };
    const quint64 question = openQuestion(1, k, QStringLiteral("Длинная"), scale);
    QVERIFY(question);
    // Inside the memo's border, right of the caret at the text's start and left of the scroll bar.
    const QRect inside =
        QRect(at(QPoint(8 + 3 + 6, 8 + 3)), at(QPoint(8 + 545 - 3 - 20, 8 + 249 - 3)));
    QVERIFY(m_x->parkPointer());
    for (int notch = 0; notch <= 4; ++notch) {
        if (notch > 0) {
            QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                             QString::number(question), QString::number(inside.center().x()),
                             QString::number(inside.center().y()), QStringLiteral("click"),
                             QStringLiteral("5")}));
            QVERIFY(m_x->parkPointer());
        }
        QTest::qWait(400);
        const QImage shot = m_x->grabWindow(question).copy(inside);
        QList<int> bands;
        int run = 0;
        bool touchesEdge = false;
        for (int y = 0; y < shot.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < shot.width() && !ink; ++x)
                ink = screenink::isInk(shot.pixel(x, y));
            if (ink && (y == 0 || y == shot.height() - 1))
                touchesEdge = true;
            if (ink) {
                ++run;
            } else if (run > 0) {
                bands << run;
                run = 0;
            }
        }
        if (run > 0)
            bands << run;
        QVERIFY2(bands.size() >= 3,
                 qPrintable(QStringLiteral("notch %1: %2 rows").arg(notch).arg(bands.size())));
        QVERIFY2(!touchesEdge,
                 qPrintable(QStringLiteral("notch %1: a row cut at the box's edge").arg(notch)));
        const int tallest = *std::max_element(bands.begin(), bands.end());
        for (int band : bands)
            QVERIFY2(band * 10 >= tallest * 6,
                     qPrintable(QStringLiteral("notch %1: a row %2 px high beside rows of %3")
                                    .arg(notch)
                                    .arg(band)
                                    .arg(tallest)));
    }
}

// Ctrl+O with a question shown asks first; «Да», then the path typed into the dialog and
// Return, and the board is the file's.
void QuizFileOnXTest::ctrlOTypedThroughTheDialogAsksFirstAndOpensTheFile()
{
    // A name in Latin letters: xdotool types letters outside the keyboard's map by remapping a
    // key for each, which drops some on a busy machine.
    const QString path = write(QStringLiteral("stepeni.quiz"), fractions);
    QVERIFY(startQuiz({}));
    QVERIFY(openQuestion(2, 1, QStringLiteral("Тайны чисел")));
    QVERIFY(m_x->keyUntil(m_chooser, QStringLiteral("ctrl+o"), [&] {
        return m_x->windowsTitled(QStringLiteral("Открыть викторину")).size() == 1;
    }));
    const quint64 dialog = m_x->waitForWindow(QStringLiteral("Открыть викторину"));
    QVERIFY(dialog);
    QVERIFY(waitUntil([&] { return m_x->activeWindow() == dialog; }));
    QVERIFY(type(path));
    QVERIFY(m_x->key(QStringLiteral("Return")));
    const quint64 ask = m_x->waitForWindow(QStringLiteral("Викторина"));
    QVERIFY(ask);
    QVERIFY(waitUntil([&] { return m_x->activeWindow() == ask; }));
    // «Нет» has the focus, so a stray Return keeps the board; «Да» is pressed as a screen reader
    // does.
    const xuser::Tree tree = m_reader->tree(false);
    const xuser::Node *yes = tree.named(QStringLiteral("Да"));
    QVERIFY(yes);
    QCOMPARE(m_reader->act(yes->path, QStringLiteral("Press")), QStringLiteral("ok"));
    QVERIFY(waitUntil([&] { return board().contains(QStringLiteral("Нажми меня, Степени")); }));
    QVERIFY(m_x->windowsTitled(QStringLiteral("Тайны чисел")).isEmpty());
}

// The same file edited and read again with F5.
void QuizFileOnXTest::f5ReadsTheEditedFileAgain()
{
    const QString path = write(QStringLiteral("урок.quiz"), fractions);
    QVERIFY(startQuiz({path}));
    QVERIFY(waitUntil([&] { return board().contains(QStringLiteral("Нажми меня, Дроби")); }));
    write(QStringLiteral("урок.quiz"),
          QString(fractions).replace(QStringLiteral("Тема: Дроби"),
                                     QStringLiteral("Тема: Проценты")));
    QVERIFY(m_x->keyUntil(m_chooser, QStringLiteral("F5"), [&] {
        return board().contains(QStringLiteral("Нажми меня, Проценты"));
    }));
}

// A file without its second question: the box names the line, the board keeps the built-in quiz.
void QuizFileOnXTest::aBrokenFileIsReportedAndTheBoardStaysAsItWas()
{
    QVERIFY(startQuiz(
        {write(QStringLiteral("сломанный.quiz"), QStringLiteral("Тема: Дроби\n№1\nвопрос\n"))}));
    const quint64 box = m_x->waitForWindow(QStringLiteral("Ошибка в файле викторины"));
    QVERIFY(box);
    QVERIFY(waitUntil([&] { return m_x->activeWindow() == box; }));
    QVERIFY(m_x->keyUntil(box, QStringLiteral("Return"), [&] {
        return m_x->windowsTitled(QStringLiteral("Ошибка в файле викторины")).isEmpty();
    }));
    QVERIFY(board().contains(QStringLiteral("Нажми меня, Занимательная математика")));
    QCOMPARE(m_quiz->state(), QProcess::Running);
}

// Its name's bytes, not valid UTF-8, as a shell passes them on.
void QuizFileOnXTest::aFileWhoseNameIsNotUtf8OpensFromTheCommandLine()
{
    const QByteArray native = QFile::encodeName(m_folder.path()) + "/bad\xff\xfe.quiz";
    FILE *out = std::fopen(native.constData(), "wb");
    QVERIFY(out);
    const QByteArray text = QStringLiteral("Тема: Не UTF-8\n№1\na\n№2\nb\n").toUtf8();
    QCOMPARE(std::fwrite(text.constData(), 1, size_t(text.size()), out), size_t(text.size()));
    std::fclose(out);
    m_quiz = m_x->launch(QStringLiteral("/bin/sh"),
                         {QStringLiteral("-c"),
                          QStringLiteral("exec \"$0\" \"$1/bad$(printf '\\377\\376').quiz\""),
                          QStringLiteral(QUIZDECK), m_folder.path()});
    QVERIFY(m_quiz);
    m_chooser = m_x->waitForWindow(chooserTitle);
    QVERIFY(m_chooser);
    m_reader = std::make_unique<xuser::ScreenReader>(*m_x, QStringLiteral("quizdeck"));
    QVERIFY(waitUntil([&] { return board().value(0) == QStringLiteral("Нажми меня, Не UTF-8"); }));
    QVERIFY(m_x->windowsTitled(QStringLiteral("Ошибка в файле викторины")).isEmpty());
}

void QuizFileOnXTest::aMissingFileOfALongNameIsReportedWithinTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("length"); // of the file's name
    QTest::newRow("252 characters on 1280x1024") << QSize(1280, 1024) << 252;
    QTest::newRow("132 characters on 800x600") << QSize(800, 600) << 132;
}

// The box that reports a file not found shows the whole name, wrapped within the screen however
// long it is, and its OK button takes a real click.
void QuizFileOnXTest::aMissingFileOfALongNameIsReportedWithinTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(int, length);
    m_x = std::make_unique<XSession>();
    m_x->setScreenSize(screen);
    QVERIFY2(m_x->start(), qPrintable(m_x->error()));
    QVERIFY(m_x->startAccessibility());
    const QString name = QString(length - 5, QLatin1Char('x')) + QStringLiteral(".quiz");
    QVERIFY(startQuiz({m_folder.filePath(name)}));
    const QString caption = QStringLiteral("Ошибка в файле викторины");
    const quint64 box = m_x->waitForWindow(caption);
    QVERIFY(box);
    const QRect frame = m_x->frameArea(box);
    QVERIFY2(QRect(QPoint(), screen).contains(frame),
             qPrintable(QStringLiteral("the box at %1,%2 %3x%4")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())));
    const xuser::Tree tree = m_reader->tree(true);
    const xuser::Node *window = tree.named(caption);
    QVERIFY(window);
    const xuser::Node *ok = nullptr; // the box's one button
    for (const xuser::Node &node : tree.nodes) {
        if (node.role == u"push button" && node.path.startsWith(window->path + u'.'))
            ok = &node;
    }
    QVERIFY(ok && frame.contains(ok->extents));
    QVERIFY(m_x->xdotool({QStringLiteral("mousemove"), QString::number(ok->extents.center().x()),
                          QString::number(ok->extents.center().y()), QStringLiteral("click"),
                          QStringLiteral("1")}));
    QVERIFY(waitUntil([&] { return m_x->windowsTitled(caption).isEmpty(); }));
}

// Started with a broken file, the teacher mends it and presses F5: the board is the file's. The
// open dialog then starts in that file's folder, so the name of its neighbour alone opens it.
void QuizFileOnXTest::f5AfterABrokenStartOpensTheMendedFileAndCtrlOStartsBesideIt()
{
    const QString broken = QStringLiteral("Тема: Исправленная\n№1\nвопрос\n");
    write(QStringLiteral("urok.quiz"), broken);
    write(QStringLiteral("sosed.quiz"), QStringLiteral("Тема: Соседняя\n№1\na\n№2\nb\n"));
    QVERIFY(startQuiz({m_folder.filePath(QStringLiteral("urok.quiz"))}));
    const quint64 box = m_x->waitForWindow(QStringLiteral("Ошибка в файле викторины"));
    QVERIFY(box);
    // The box's last line says what to do.
    QVERIFY(waitUntil([&] {
        return m_reader->tree(false).named(QStringLiteral(
            "Исправьте файл, сохраните его и нажмите F5 — программа прочитает его снова."));
    }));
    QVERIFY(waitUntil([&] { return m_x->activeWindow() == box; }));
    QVERIFY(m_x->key(QStringLiteral("Return")));
    QVERIFY(waitUntil(
        [&] { return m_x->windowsTitled(QStringLiteral("Ошибка в файле викторины")).isEmpty(); }));

    write(QStringLiteral("urok.quiz"), broken + QStringLiteral("№2\nещё вопрос\n"));
    QVERIFY(m_x->activate(m_chooser));
    QVERIFY(m_x->key(QStringLiteral("F5")));
    QVERIFY(
        waitUntil([&] { return board().contains(QStringLiteral("Нажми меня, Исправленная")); }));

    QVERIFY(m_x->activate(m_chooser));
    QVERIFY(m_x->key(QStringLiteral("ctrl+o")));
    const quint64 dialog = m_x->waitForWindow(QStringLiteral("Открыть викторину"));
    QVERIFY(dialog);
    QVERIFY(waitUntil([&] { return m_x->activeWindow() == dialog; }));
    QVERIFY(type(QStringLiteral("sosed.quiz")));
    QVERIFY(m_x->key(QStringLiteral("Return")));
    QVERIFY(waitUntil([&] { return board().contains(QStringLiteral("Нажми меня, Соседняя")); }));
    QCOMPARE(m_quiz->state(), QProcess::Running);
}

// A title written without spaces before it stands in the middle of its box, as the built-in
// ones do by their spaces, and a long one keeps clear of the box's sides. Neither a title, an
// empty panel's title nor a question draws a caret, whichever has the focus: only the answer box
// can be typed into.
void QuizFileOnXTest::aTeachersTitleIsCentredClearOfItsBoxAndReadOnlyTextDrawsNoCaret()
{
    QVERIFY(startQuiz({write(
        QStringLiteral("titles.quiz"),
        QStringLiteral("Тема: Дроби\n№1\n          вопрос\n№2\nb\n"
                       "Тема: Сравнение обыкновенных и десятичных дробей\n№1\na\n№2\nb\n"))}));
    QVERIFY(waitUntil([&] { return board().contains(QStringLiteral("Нажми меня, Дроби")); }));
    // Inside a title's border and the focus ring just within it, on the chooser.
    auto inside = [](int topic) {
        return QRect(inPanel(topic, QPoint(16, 32)), QSize(241, 49)).adjusted(3, 3, -3, -3);
    };
    QVERIFY(m_x->parkPointer());
    for (int topic : {1, 2}) {
        QRect ink;
        const QRect box = inside(topic);
        QVERIFY(waitUntil(
            [&] { return !(ink = inkBounds(m_x->grabWindow(m_chooser).copy(box))).isEmpty(); }));
        const int left = ink.left(), right = box.width() - 1 - ink.right();
        QVERIFY2(left > 0 && right > 0,
                 qPrintable(QStringLiteral("topic %1: ink %2 px from the left, %3 from the right")
                                .arg(topic)
                                .arg(left)
                                .arg(right)));
        if (topic == 1)
            QVERIFY2(std::abs(left - right) <= 4,
                     qPrintable(QStringLiteral("«Дроби» %1 px from the left, %2 from the right")
                                    .arg(left)
                                    .arg(right)));
    }
    // No caret shows in the blinks of a second, in any read-only text that has the focus.
    auto noInkFor = [&](quint64 window, const QRect &area) {
        for (int look = 0; look < 6; ++look) {
            if (!inkBounds(m_x->grabWindow(window).copy(area)).isEmpty())
                return false;
            QTest::qWait(200);
        }
        return true;
    };
    QVERIFY(m_x->click(m_chooser, inside(9).center()));
    QVERIFY(waitUntil([&] {
        const xuser::Tree tree = m_reader->tree(false);
        for (const xuser::Node &node : tree.nodes) {
            if (node.has("focused") && node.path.contains(u'.'))
                return node.name.isEmpty() && !node.has("editable");
        }
        return false;
    }));
    QVERIFY(m_x->parkPointer());
    QVERIFY2(noInkFor(m_chooser, inside(9)), "a caret in an empty panel's title");

    QVERIFY(m_x->click(m_chooser, inPanel(1, QRect(72, 128, 57, 17).center())));
    QVERIFY(m_x->click(m_chooser, inPanel(1, QRect(72, 160, 121, 25).center())));
    const quint64 question = m_x->waitForWindow(QStringLiteral("Дроби"));
    QVERIFY(question);
    QVERIFY(waitUntil([&] { return m_x->activeWindow() == question; }));
    QVERIFY(m_x->parkPointer());
    // The question's first row starts with spaces, where a caret would stand alone.
    QVERIFY2(noInkFor(question, QRect(8 + 2, 8 + 2, 40, 40)), "a caret in a read-only question");
}

namespace {

// Pixels of the answer's maroon: red well above green and blue.
int maroonPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qRed(pixel) > 90 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
        }
    }
    return count;
}

} // namespace

// The answer a teacher wrote waits unseen and unspoken; Page Down, as a presenter's remote sends
// it, shows it below the question in maroon and hands it to the screen reader, Page Up hides it,
// Space shows it again, and the question opens hidden again. The remote's other keys, here and
// on the chooser, change nothing: «.» and «b» nothing at all, F5 only asks, and Esc says no or
// closes the question.
void QuizFileOnXTest::anAnswerShowsOnPageDownOrSpaceAndTheRemotesOtherKeysDoNoHarm()
{
    QVERIFY(startQuiz({write(
        QStringLiteral("otvety.quiz"),
        QStringLiteral("Тема: Кощей\n№1\nСколько лет он прожил без паспорта?\nОтвет: 916 лет\n"
                       "№2\nСколько лягушек?\n"))}));
    QVERIFY(waitUntil([&] { return board().contains(QStringLiteral("Нажми меня, Кощей")); }));
    QVERIFY(m_x->click(m_chooser, inPanel(1, QRect(72, 128, 57, 17).center())));
    auto open = [&] {
        if (!m_x->click(m_chooser, inPanel(1, QRect(72, 160, 121, 25).center())))
            return quint64(0);
        const quint64 window = m_x->waitForWindow(QStringLiteral("Кощей"));
        return window && waitUntil([&] { return m_x->activeWindow() == window; }) ? window : 0;
    };
    quint64 question = open();
    QVERIFY(question);
    QVERIFY(m_x->parkPointer());
    QString path;
    QVERIFY(waitUntil([&] {
        const xuser::Tree tree = m_reader->tree(false);
        const xuser::Node *memo = tree.named(QStringLiteral("Вопрос №1"));
        path = memo && memo->has("showing") ? memo->path : QString();
        return !path.isEmpty();
    }));
    const QRect memo(8, 8, 545, 249);
    auto shown = [&](bool answer) {
        return waitUntil([&] {
            const bool spoken = m_reader->text(path).contains(QStringLiteral("916 лет"));
            const int maroon = maroonPixels(m_x->grabWindow(question).copy(memo));
            return spoken == answer && (answer ? maroon > 40 : maroon == 0)
                   && m_reader->text(path).startsWith(
                       QStringLiteral("Сколько лет он прожил без паспорта?"));
        });
    };
    QVERIFY2(shown(false), "the answer shown before it was asked for");
    QVERIFY(m_x->key(QStringLiteral("Next")));
    QVERIFY2(shown(true), "Page Down did not show the answer");
    for (const char *harmless : {"period", "b"}) {
        QVERIFY(m_x->key(QString::fromLatin1(harmless)));
        QTest::qWait(300);
        QVERIFY2(shown(true), harmless);
    }
    QVERIFY(m_x->key(QStringLiteral("Prior")));
    QVERIFY2(shown(false), "Page Up did not hide the answer");
    QVERIFY(m_x->key(QStringLiteral("space")));
    QVERIFY2(shown(true), "Space did not show the answer");

    // F5 only asks whether to start afresh; Esc is «Нет», and all stays.
    QVERIFY(m_x->key(QStringLiteral("F5")));
    const quint64 ask = m_x->waitForWindow(QStringLiteral("Викторина"));
    QVERIFY(ask);
    QVERIFY(waitUntil([&] { return m_x->activeWindow() == ask; }));
    QVERIFY(m_x->key(QStringLiteral("Escape")));
    QVERIFY(waitUntil([&] { return m_x->windowsTitled(QStringLiteral("Викторина")).isEmpty(); }));
    QVERIFY(waitUntil([&] { return m_x->activeWindow() == question; }));
    QVERIFY2(shown(true), "the answer gone after F5 and Esc");

    QVERIFY(m_x->key(QStringLiteral("Escape")));
    QVERIFY(waitUntil([&] { return m_x->windowsTitled(QStringLiteral("Кощей")).isEmpty(); }));
    // On the chooser the remote's keys change nothing either.
    QVERIFY(m_x->activate(m_chooser));
    for (const char *harmless : {"Next", "Prior", "period", "b", "Escape"})
        QVERIFY(m_x->key(QString::fromLatin1(harmless)));
    QTest::qWait(300);
    QVERIFY(m_x->windowsTitled(QStringLiteral("Кощей")).isEmpty());
    QVERIFY(board().contains(QStringLiteral("Нажми меня, Кощей")));

    question = open();
    QVERIFY2(question, "the question did not open again");
    QVERIFY(m_x->parkPointer());
    QVERIFY2(shown(false), "the question opened again with its answer shown");
    QCOMPARE(m_quiz->state(), QProcess::Running);
}

// Dragged from another program by XDND, as from a file manager: a picture is named for what it
// is; a broken quiz dropped on the built-in board is reported, and once mended F5 opens it.
void QuizFileOnXTest::filesDroppedFromAnotherProgramAreReadAndF5TriesTheLastAgain()
{
    QVERIFY(startQuiz({}));
    QVERIFY(waitUntil(
        [&] { return board().contains(QStringLiteral("Нажми меня, Занимательная математика")); }));
    const QRect chooser = m_x->clientArea(m_chooser);
    QVERIFY(!chooser.isEmpty());
    // Between the first two panels of the middle row, on the picture.
    const QPoint target = chooser.topLeft() + QPoint(307, 330);
    QProcess *source = nullptr; // the last drop's; the session ends it at the latest
    auto drop = [&](const QString &file) {
        if (source) {
            source->kill();
            source->waitForFinished(5000);
        }
        source = m_x->launch(QStringLiteral(DRAGSOURCE), {file});
        const quint64 window = source ? m_x->waitForWindow(QStringLiteral("dragsource")) : 0;
        if (!window || !m_x->activate(window))
            return false;
        const QRect from = m_x->clientArea(window);
        // Pressed in the source, then carried over the chooser a step at a time, as a hand does.
        QStringList steps{QStringLiteral("mousemove"), QString::number(from.center().x()),
                          QString::number(from.center().y()), QStringLiteral("mousedown"),
                          QStringLiteral("1")};
        for (int step = 1; step <= 12; ++step) {
            const QPoint at = from.center() + (target - from.center()) * step / 12;
            steps << QStringLiteral("sleep") << QStringLiteral("0.05")
                  << QStringLiteral("mousemove") << QString::number(at.x())
                  << QString::number(at.y());
        }
        steps << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mouseup")
              << QStringLiteral("1");
        if (!m_x->xdotool(steps))
            return false;
        // The source lives on: the chooser asks it for the file's name once the drop is in.
        return waitUntil([&] { return source->canReadLine(); })
               && source->readLine().trimmed() == "dropped";
    };
    // The box's list, as the screen reader reads it.
    auto problems = [&] {
        QString said;
        waitUntil([&] {
            const xuser::Tree tree = m_reader->tree(false);
            for (const xuser::Node &node : tree.nodes) {
                if (node.role == u"text" && node.path.contains(u'.')) {
                    const QString text = m_reader->text(node.path);
                    if (text.contains(QStringLiteral("Строка"))
                        || text.contains(QStringLiteral("Файл")))
                        said = text;
                }
            }
            return !said.isEmpty();
        });
        return said;
    };
    // The box's OK pressed as a screen reader does: the drag's source, not the box, may be active.
    auto closeBox = [&] {
        const xuser::Tree tree = m_reader->tree(false);
        const xuser::Node *ok = nullptr;
        for (const xuser::Node &node : tree.nodes) {
            if (node.role == u"push button" && node.name == u"ОК")
                ok = &node;
        }
        return ok && m_reader->act(ok->path, QStringLiteral("Press")) == u"ok" && waitUntil([&] {
                   return m_x->windowsTitled(QStringLiteral("Ошибка в файле викторины")).isEmpty();
               });
    };
    // A drop, and the box it brings; tried again once where the box does not come, as a user would.
    auto dropForBox = [&](const QString &file) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (drop(file)
                && QTest::qWaitFor(
                    [&] {
                        return m_x->windowsTitled(QStringLiteral("Ошибка в файле викторины")).size()
                               == 1;
                    },
                    10000))
                return true;
        }
        return false;
    };

    QFile picture(m_folder.filePath(QStringLiteral("photo.png")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write(
        QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 29));
    picture.close();
    QVERIFY2(dropForBox(picture.fileName()), "the dropped picture brought no box");
    const QString said = problems();
    QVERIFY2(said.contains(QStringLiteral("это рисунок, а не викторина")), qPrintable(said));
    QVERIFY(closeBox());

    const QString broken = QStringLiteral("Тема: Брошенная\n№1\nвопрос\n");
    const QString path = write(QStringLiteral("broshen.quiz"), broken);
    QVERIFY2(dropForBox(path), "the dropped quiz brought no box");
    QVERIFY(closeBox());
    QVERIFY(board().contains(QStringLiteral("Нажми меня, Занимательная математика")));
    write(QStringLiteral("broshen.quiz"), broken + QStringLiteral("№2\nещё\n"));
    QVERIFY(m_x->activate(m_chooser));
    QVERIFY(m_x->key(QStringLiteral("F5")));
    QVERIFY(waitUntil([&] { return board().contains(QStringLiteral("Нажми меня, Брошенная")); }));
    QCOMPARE(m_quiz->state(), QProcess::Running);
}

// Nine topics whose every question is as long as the reader takes, opened again by F5: while its
// windows are prepared the chooser's title, on the screen and to a screen reader, tells how far
// it is, a question opened meanwhile by real clicks comes up, and the title is the chooser's
// again at the end.
void QuizFileOnXTest::theLongestQuizTellsHowFarItIsAndTakesClicksMeanwhile()
{
    const QString quiz = quizOfTheLongestTexts();
    // The chooser comes by its own title once the first opening is done.
    QVERIFY(startQuiz({write(QStringLiteral("длинная.quiz"), quiz)}));
    QVERIFY(waitUntil([&] { return board().contains(QStringLiteral("Нажми меня, Длинная 1")); }));

    // The title as the window manager shows it: the screen reader's view of the tree is read
    // by many calls, each answered between two steps of the preparation, and comes whole only
    // after it.
    auto progressTitle = [&]() -> QString {
        for (int window = 1; window <= 9; ++window) {
            const QString title = QStringLiteral("Открывается викторина… %1 из 9").arg(window);
            if (!m_x->windowsTitled(title).isEmpty())
                return title;
        }
        return {};
    };
    QVERIFY(
        m_x->keyUntil(m_chooser, QStringLiteral("F5"), [&] { return !progressTitle().isEmpty(); }));
    const quint64 window = openQuestion(1, 2, QStringLiteral("Длинная 1"));
    QVERIFY(window);
    QVERIFY(m_x->keyUntil(window, QStringLiteral("Escape"), [&] {
        return m_x->windowsTitled(QStringLiteral("Длинная 1")).isEmpty();
    }));
    QVERIFY(waitUntil([&] { return m_x->windowsTitled(chooserTitle).size() == 1; }));
    QVERIFY2(progressTitle().isEmpty(), qPrintable(progressTitle()));
    // What a screen reader was told at the end, and hears the chooser by.
    QVERIFY(waitUntil([&] {
        const xuser::Tree tree = m_reader->tree(false);
        return tree.named(QStringLiteral("Викторина открыта")) && tree.named(chooserTitle);
    }));
    QCOMPARE(m_quiz->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(QuizFileOnXTest)

#include "tst_quizfileonx.moc"
