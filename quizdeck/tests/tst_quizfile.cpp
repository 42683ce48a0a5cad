// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz file: a table of small files as a teacher may write them, the encodings and line
// ends Notepad saves, every error with its line, the limits, and the round trips of the
// built-in quiz and the examples.
#include "content.h"
#include "markup.h"
#include "quizfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace quiz;

namespace {

// A quiz in one string: per topic «title rows | … # caption # question 1 rows # question 2
// rows @ line», topics on lines of their own; a question's picture after its rows as
// «[name@line]».
QString dump(const Quiz &quiz)
{
    // Makes a quiz comparable as one string, so a failing test prints the whole difference. Spaces
    // are kept as they are: two before a # mean that the row itself ends in a space.
    QStringList topics;
    for (const TopicText &t : quiz.topics) {
        // The picture is added only where it has a name; a question made of a picture alone thus
        // shows as an empty text followed by the brackets.
        auto question = [&t](std::size_t q) {
            QString out = t.questions[q].join(u'|');
            if (!t.pictures[q].name.isEmpty())
                out += QStringLiteral(" [%1@%2]").arg(t.pictures[q].name).arg(t.pictures[q].line);
            return out;
        };
        // The answers, where there are any: «= first = second».
        const QString answers = t.answers[0].isEmpty() && t.answers[1].isEmpty()
                                    ? QString()
                                    : QStringLiteral(" = %1 = %2")
                                          .arg(t.answers[0].join(u'|'), t.answers[1].join(u'|'));
        // An answer to one question only still leaves both signs: with the first one empty the
        // text reads « =  = x_1 = 2».
        topics << QStringLiteral("%1 # %2 # %3 # %4%5 @%6")
                      .arg(t.title.join(u'|'), t.caption, question(0), question(1), answers)
                      .arg(t.line);
    }
    return topics.join(u'\n');
}

// Errors come out in place of the quiz, and also if both were ever given together, so comparing
// with the expected quiz shows why a file was refused.
QString dump(const QuizReading &reading)
{
    if (reading.quiz && reading.errors.isEmpty())
        return dump(*reading.quiz);
    return QStringLiteral("ERRORS:\n") + reading.errors.join(u'\n');
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// The same bytes as utf8() behind the three-byte mark by which a reader knows UTF-8.
QByteArray utf8Bom(const QString &text)
{
    return "\xEF\xBB\xBF" + text.toUtf8();
}

// Writes one code unit after another without joining surrogate pairs, so a lone surrogate gets
// into the bytes as it is; refusesWhatIsNotText_data relies on this. The mark comes first, and a
// caller that wants none drops two bytes.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : text) {
        // For «Д», U+0414, the halves are 04 and 14: written 14 04 in little-endian order and 04
        // 14 in big-endian.
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

// Windows-1251 for the characters the tests use, from the code page's own chart, not from the
// reader's table.
QByteArray cp1251(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        // The letters А to я lie in the same order in both codes, so «Д», U+0414, becomes 0xC0 + 4
        // = 0xC4. Ё, ё and the signs have places of their own. A character not listed stops the
        // run, so a new test text cannot quietly turn into wrong bytes.
        const char16_t u = c.unicode();
        if (u < 0x80)
            out += char(u);
        else if (u >= 0x410 && u <= 0x44F)
            out += char(0xC0 + (u - 0x410));
        else if (u == u'Ё')
            out += '\xA8';
        else if (u == u'ё')
            out += '\xB8';
        else if (u == u'№')
            out += '\xB9';
        else if (u == u'«')
            out += '\xAB';
        else if (u == u'»')
            out += '\xBB';
        else if (u == u'—')
            out += '\x97';
        else if (u == u'°')
            out += '\xB0';
        else if (u == u'±')
            out += '\xB1';
        else if (u == u'…')
            out += '\x85';
        else
            qFatal("no Windows-1251 byte for U+%04X in the test", unsigned(u));
    }
    return out;
}

// Russian in the two other 8-bit code pages a file may come in, № as the ASCII «N».
QByteArray otherCodePage(const QString &text, bool koi8)
{
    // KOI8-R orders its letters by Latin sound, small ones from 0xC0 and capitals from 0xE0. The
    // position in this string is the offset: «д» is at 4, hence 0xC4, and «Д» is 0xE4.
    static const QString koi8Order = QStringLiteral("юабцдефгхийклмнопярстужвьызшэщчъ");
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // A letter whose small form differs from it is a capital; both cases then go through the
        // one lookup by the small letter.
        const char16_t lower = QChar(u).toLower().unicode();
        const bool upper = lower != u;
        if (u < 0x80) {
            out += char(u);
        } else if (u == u'№') {
            out += 'N';
        } else if (lower >= u'а' && lower <= u'я') {
            // In the DOS page the capitals run from 0x80 without a break, but the small letters
            // are split: «а» to «п» from 0xA0, «р» to «я» from 0xE0. So «д» is 0xA4 and «р» is
            // 0xE0. «ё» lies outside the range tested and stops the run.
            if (koi8)
                out += char((upper ? 0xE0 : 0xC0) + koi8Order.indexOf(QChar(lower)));
            else if (upper)
                out += char(0x80 + (lower - u'а'));
            else
                out += char(lower < u'р' ? 0xA0 + (lower - u'а') : 0xE0 + (lower - u'р'));
        } else {
            qFatal("no byte for U+%04X in the test", unsigned(u));
        }
    }
    return out;
}
QByteArray koi8r(const QString &text)
{
    return otherCodePage(text, true);
}
QByteArray cp866(const QString &text)
{
    return otherCodePage(text, false);
}

// With QUIZFILE_SEED_DIR set, every file of the table is also written there, as the fuzz
// target's seed corpus (scripts/fuzz).
void seed(const QByteArray &bytes)
{
    const QString dir = qEnvironmentVariable("QUIZFILE_SEED_DIR");
    if (dir.isEmpty())
        return;
    // The name is made of the test's function and the row's tag, so a seed can be traced to its
    // row. A test without a table has no tag and leaves that part empty.
    QString name = QStringLiteral("%1-%2").arg(QLatin1String(QTest::currentTestFunction()),
                                               QLatin1String(QTest::currentDataTag()));
    // Whatever is not an ASCII letter or digit becomes an underscore. Tags that differ in Cyrillic
    // letters alone end up alike.
    for (QChar &c : name) {
        if (!c.isLetterOrNumber() || c.unicode() > 0x7F)
            c = u'_';
    }
    // The hash of the bytes, in hexadecimal, keeps such files apart. It is appended after the
    // replacement above, which would otherwise take the dot before the extension.
    name += QStringLiteral("-%1.quiz").arg(qHash(bytes), 0, 16);
    QFile file(QDir(dir).filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QString withLineEnds(QString text, QStringView end)
{
    // The text comes by value, so replacing in place leaves the caller's string alone.
    return text.replace(QStringLiteral("\n"), end.toString());
}

// A topic with the given title and the two questions «a» and «b».
QString topic(const QString &title)
{
    return QStringLiteral("Тема: %1\n№1\na\n№2\nb\n").arg(title);
}

// A tree of markup as text: [^…] raised, [_…] lowered, [a|b] a fraction, √[n](…) a root.
QString tree(const Formula &nodes)
{
    // Calls itself for the parts of a node, so nesting is shown in full, unlike runs(), which
    // prints the flat form of the same markup. For a root, first is what stands under the sign and
    // second is the index, empty for a square root.
    QString out;
    for (const MarkupNode &node : nodes) {
        switch (node.kind) {
        case MarkupNode::Text: out += node.text; break;
        case MarkupNode::Raised: out += QStringLiteral("[^") + tree(node.first) + u']'; break;
        case MarkupNode::Lowered: out += QStringLiteral("[_") + tree(node.first) + u']'; break;
        case MarkupNode::Fraction:
            out += u'[' + tree(node.first) + u'|' + tree(node.second) + u']';
            break;
        case MarkupNode::Root:
            out += u'√' + (node.second.isEmpty() ? QString() : u'[' + tree(node.second) + u']')
                   + u'(' + tree(node.first) + u')';
            break;
        }
    }
    return out;
}

QString runs(const QList<MarkupRun> &list)
{
    // One level only: a run is raised, lowered or on the baseline, with no run inside another.
    QString out;
    for (const MarkupRun &run : list) {
        switch (run.shift) {
        case MarkupRun::Baseline: out += run.text; break;
        case MarkupRun::Raised: out += QStringLiteral("[^%1]").arg(run.text); break;
        case MarkupRun::Lowered: out += QStringLiteral("[_%1]").arg(run.text); break;
        }
    }
    return out;
}

Quiz withoutLines(Quiz quiz)
{
    // A quiz built in code has 0 for its lines, one read from a file has real ones. Clearing the
    // lines of the topic, its questions and its pictures in a copy lets the two be compared by
    // content.
    for (TopicText &t : quiz.topics) {
        t.line = 0;
        t.questionLines = {};
        for (QuestionPicture &p : t.pictures)
            p.line = 0;
    }
    return quiz;
}

// A new example file has to be added here to be checked by examplesReadAndRoundTrip.
const char *const exampleFiles[] = {"drobi-5-klass.quiz", "stepeni-7-klass.quiz"};

QByteArray exampleBytes(const char *name)
{
    // The slash is joined to the macro as text by the preprocessor's rules, so the build has to
    // define it as a string literal.
    QFile file(QStringLiteral(MATHLESSON_EXAMPLES_DIR "/") + QLatin1String(name));
    // An unreadable file gives empty bytes; the caller tests for that and names the file in its
    // failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class QuizFile : public QObject
{
    Q_OBJECT

private slots:
    // Each slot ending in _data builds the table for the slot of the same name without it; the
    // others run once. Most tables end in one call of readQuiz, compared through dump().
    void everyKindOfRowReadsIntoItsPlace_data();
    void everyKindOfRowReadsIntoItsPlace();
    void theSameTextReadsTheSameInEveryEncodingAndLineEnd_data();
    void theSameTextReadsTheSameInEveryEncodingAndLineEnd();
    void theLongestWordAndTextAreRead();
    void aFaultyFileIsRefusedWithEachFaultNamed_data();
    void aFaultyFileIsRefusedWithEachFaultNamed();
    void refusesWhatIsNotText_data();
    void refusesWhatIsNotText();
    void nineTopicsAreReadTenAreRefused();
    void aFileOfOneMebibyteIsReadOneByteMoreIsRefused();
    void markupSplitsARowIntoRunsAndItsEscapesReadBackAsWritten_data();
    void markupSplitsARowIntoRunsAndItsEscapesReadBackAsWritten();
    void formula_data();
    void formula();
    void topicCountsAgreeInRussian_data();
    void topicCountsAgreeInRussian();
    void aCheckCountsTheQuestionsWithAnAnswer();
    void builtInQuizHasTheBuiltInTexts();
    void builtInQuizRoundTrips();
    void writtenFileIsUtf8WithBomAndCrlfHeadedByComments();
    void trickyRowsRoundTrip();
    void examplesReadAndRoundTrip_data();
    void examplesReadAndRoundTrip();
    void readsAFile();
    void refusesAMissingFile();
    void refusesAFolder();
    void refusesAnUnreadableFile();
    void refusesADevice();
    void refusesATooLargeFileOnDisk();
    void readsAFileWhoseNameIsNotUtf8_data();
    void readsAFileWhoseNameIsNotUtf8();
    void saysWhatKeptTheSystemFromGivingTheFile_data();
    void saysWhatKeptTheSystemFromGivingTheFile();
    void writesAFile_data();
    void writesAFile();
};

void QuizFile::everyKindOfRowReadsIntoItsPlace_data()
{
    // The file's text and the quiz expected of it, in the notation of dump().
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("quiz");

    QTest::newRow("two topics, a comment, a caption and markup")
        << QStringLiteral(
               "# Урок 12. Дроби — строки с «#» в начале программа не читает.\n"
               "Тема: Дроби\nОкно: Сокращение дробей\n№1\nСократите дробь 12/18.\n"
               "№2\nЧто больше: 3/4 или 5/7?\nТема: Степени\n№1\nВычислите 2^{10} и 10^3.\n"
               "№2\nЧему равно 2^0?\n")
        << QStringLiteral(
               "Дроби # Сокращение дробей # Сократите дробь 12/18. # Что больше: 3/4 или 5/7? @2\n"
               "Степени # Степени # Вычислите 2^{10} и 10^3. # Чему равно 2^0? @8");

    // Keyword spellings.
    const char *topicSpellings[] = {
        "Тема:", "тема:", "ТЕМА:", "тема :", "  Тема:", "Тема\t:", "ТеМа  :"};
    // Case, blanks before the word and blanks before the colon make no difference, and the one
    // space after the colon is dropped, so each spelling must give the same quiz.
    for (const char *k : topicSpellings) {
        QTest::addRow("topic keyword «%s»", k)
            << QString::fromUtf8(k) + QStringLiteral(" Дроби\n№1\na\n№2\nb\n")
            << QStringLiteral("Дроби # Дроби # a # b @1");
    }
    // The sign may be № or a Latin N or No in either case, with a dot, blanks, and a dot or colon
    // after the number. Each pair is used in one file, so the spellings may also be mixed.
    const char *questionSpellings[][2] = {
        {"№1", "№2"},     {"№ 1", "№ 2"},    {"N1", "N2"},         {"n1", "n2"},   {"No1", "No2"},
        {"no 1", "NO 2"}, {"No. 1", "No.2"}, {"  №1  ", "\t№2\t"}, {"№1.", "№2:"},
    };
    for (const auto &k : questionSpellings) {
        QTest::addRow("question keywords «%s» «%s»", k[0], k[1])
            << QStringLiteral("Тема: Дроби\n%1\na\n%2\nb\n")
                   .arg(QString::fromUtf8(k[0]), QString::fromUtf8(k[1]))
            << QStringLiteral("Дроби # Дроби # a # b @1");
    }
    // Answers: kept apart from the question they follow, by the same rules of rows.
    QTest::newRow("an answer after each question")
        << QStringLiteral(
               "Тема: Дроби\n№1\nСократите 12/18.\nОтвет: 2/3\n№2\nЧто больше?\n\n  ответ :\n\n3/4\n  больше\n\n")
        << QStringLiteral("Дроби # Дроби # Сократите 12/18. # Что больше? = 2/3 = 3/4|  больше @1");
    // The question's own «=» stays in its text. The first answer is empty, and the topic after it
    // starts a new count: nothing of «x_1 = 2» passes into it.
    QTest::newRow("an answer to the second question only, with markup")
        << QStringLiteral(
               "Тема: Степени\n№1\n2^{10}?\n№2\nx^2 = 4\nОТВЕТ:x_1 = 2\nТема: Б\n№1\na\n№2\nb\n")
        << QStringLiteral(
               "Степени # Степени # 2^{10}? # x^2 = 4 =  = x_1 = 2 @1\nБ # Б # a # b @7");
    // Without a colon these words are ordinary text once inside a question. Before the first topic
    // a «Тема» lacking its colon is treated more strictly; see the table of faults.
    QTest::newRow("rows that start with the words of keywords are text")
        << QStringLiteral(
               "Тема: Дроби\n№1\nТема 1 была трудной?\nОкно было открыто.\nТема урока — дроби\n№2\nОтвет дайте устно\n")
        << QStringLiteral(
               "Дроби # Дроби # Тема 1 была трудной?|Окно было открыто.|Тема урока — дроби # Ответ дайте устно @1");
    // The leading backslash is taken off and the rest is kept as text, so no answer appears in the
    // result.
    QTest::newRow("a line escape keeps an answer's look-alike in the question")
        << QStringLiteral("Тема: Д\n№1\n\\Ответ: не этот\n№2\nb\n")
        << QStringLiteral("Д # Д # Ответ: не этот # b @1");
    // The spaces around the caption are removed, while those of a title are kept, as the row about
    // one space after the colon shows.
    QTest::newRow("window keyword in other case and spacing")
        << QStringLiteral("Тема: Дроби\n  окно :  Сокращение  \n№1\na\n№2\nb\n")
        << QStringLiteral("Дроби # Сокращение # a # b @1");
    QTest::newRow("no space after the colon")
        << QStringLiteral("Тема:Дроби\nОкно:Сокращение\n№1\na\n№2\nb\n")
        << QStringLiteral("Дроби # Сокращение # a # b @1");
    // Of the three spaces after the colon two remain in the title, as do the two at its end; the
    // caption made from it is trimmed.
    QTest::newRow("only one space after the colon is dropped")
        << QStringLiteral("Тема:   Дроби  \n№1\na\n№2\nb\n")
        << QStringLiteral("  Дроби   # Дроби # a # b @1");
    // A keyword counts only at the start of a line and, for a question, alone on it. «No 3» is
    // text because a topic has just the questions 1 and 2.
    QTest::newRow("keyword words inside text are text")
        << QStringLiteral(
               "Тема: Дроби\n№1\nТема урока: дроби.\nВ окне: №1 и №2.\nNo 3\n№2\nТемами: b\n")
        << QStringLiteral(
               "Дроби # Дроби # Тема урока: дроби.|В окне: №1 и №2.|No 3 # Темами: b @1");

    // Titles.
    QTest::newRow("title of two rows, caption joined")
        << QStringLiteral("Тема:  Занимательная \n     математика\n№1\na\n№2\nb\n")
        << QStringLiteral(" Занимательная |     математика # Занимательная математика # a # b @1");
    // The empty rest of the line does not become a first empty row of the title.
    QTest::newRow("title on the line after Тема:") << QStringLiteral("Тема:\nДроби\n№1\na\n№2\nb\n")
                                                   << QStringLiteral("Дроби # Дроби # a # b @1");
    // A caption taken from the title is plain text: the marks go and what they raise or lower
    // stays, so x^{n+1} reads xn+1.
    QTest::newRow("caption without markup")
        << QStringLiteral("Тема: Степень x^{n+1} и a_1\n№1\na\n№2\nb\n")
        << QStringLiteral("Степень x^{n+1} и a_1 # Степень xn+1 и a1 # a # b @1");
    // A caption written out is not markup, so the sign is left in it, unlike in one made from the
    // title.
    QTest::newRow("caption keeps its own ^ as written")
        << QStringLiteral("Тема: Степени\nОкно: 2^10\n№1\na\n№2\nb\n")
        << QStringLiteral("Степени # 2^10 # a # b @1");

    // Text as written.
    QTest::newRow("indentation and trailing spaces kept")
        << QStringLiteral(
               "Тема: Дроби\n№1\n      1. Кощей  Бессмертный \nродился    в    1020    году,   а \n\tтаб\t\n№2\nb  \n")
        << QStringLiteral(
               "Дроби # Дроби #       1. Кощей  Бессмертный |родился    в    1020    году,   а |\tтаб\t # b   @1");
    // The rows between the two texts stay, even the one of three spaces with its spaces; those at
    // the edges of the title and of both questions go.
    QTest::newRow("blank lines dropped only before and after")
        << QStringLiteral(
               "\n\nТема: Дроби\n\n  \n№1\n\n \t\nстрока 1\n\n   \nстрока 2\n\n  \n№2\n\nb\n\n\n")
        << QStringLiteral("Дроби # Дроби # строка 1||   |строка 2 # b @3");
    // A comment leaves no empty row behind, so the two rows around it become neighbours. The last
    // one has no line end and is still recognised.
    QTest::newRow("comments anywhere, also indented, are left out")
        << QStringLiteral(
               "# начало\nТема: Дроби\n# после темы\n№1\nстрока 1\n   # внутри вопроса\nстрока 2\n№2\n#\nb\n# конец")
        << QStringLiteral("Дроби # Дроби # строка 1|строка 2 # b @2");
    // The sign makes a comment only as the first character after any blanks.
    QTest::newRow("a # inside a row is text")
        << QStringLiteral("Тема: Дроби #5\n№1\nЗадача #1\n№2\nb\n")
        << QStringLiteral("Дроби #5 # Дроби #5 # Задача #1 # b @1");
    // The backslash also guards blank rows at an edge, which would otherwise be dropped: alone on
    // its line it leaves an empty last row in question 1, and before a space it leaves a first row
    // of one space in question 2.
    QTest::newRow("line escape")
        << QStringLiteral(
               "Тема: \\  x\n№1\n\\Тема: не тема\n\\№2\n\\# не комментарий\n\\\n№2\n\\ \nb\n\\\tтаб\n")
        << QStringLiteral("  x # x # Тема: не тема|№2|# не комментарий| #  |b|\tтаб @1");
    // Before ^, _ or another backslash it belongs to the markup and is kept in the stored row;
    // taking it off would turn \^2 into a raised 2.
    QTest::newRow("markup escapes at the start of a line are not the line escape")
        << QStringLiteral("Тема: \\^ и \\_\n№1\n\\^2\n\\\\ и \\_\n№2\n\\\\b\n")
        << QStringLiteral("\\^ и \\_ # ^ и _ # \\^2|\\\\ и \\_ # \\\\b @1");
    // The most a board takes. Each topic is five lines, so the starts go 1, 6, 11 and on to 41.
    QTest::newRow("nine topics")
        << (topic("1") + topic("2") + topic("3") + topic("4") + topic("5") + topic("6") + topic("7")
            + topic("8") + topic("9"))
        << QStringLiteral(
               "1 # 1 # a # b @1\n2 # 2 # a # b @6\n3 # 3 # a # b @11\n4 # 4 # a # b @16\n"
               "5 # 5 # a # b @21\n6 # 6 # a # b @26\n7 # 7 # a # b @31\n8 # 8 # a # b @36\n"
               "9 # 9 # a # b @41");

    // Pictures.
    QTest::newRow("a picture in each question, every spelling")
        << QStringLiteral(
               "Тема: Геометрия\n№1\nНайдите угол.\nРисунок: треугольник.png\n№2\n  рис. :  рисунки/угол 2.jpg  \n"
               "Чему равен x?\nТема: Т\n№1\nКАРТИНКА: a.gif\nа\n№2\nРис: рисунки\\b.bmp\nб\n")
        << QStringLiteral(
               "Геометрия # Геометрия # Найдите угол. [треугольник.png@4] # Чему равен x? [рисунки/угол 2.jpg@6] @1\n"
               "Т # Т # а [a.gif@10] # б [рисунки\\b.bmp@13] @8");
    // The blank line after the picture is dropped as well, so the question has no rows and is
    // still not reported as empty.
    QTest::newRow("a question may be a picture alone")
        << QStringLiteral("Тема: Г\n№1\nРисунок: a.png\n\n№2\nb\n")
        << QStringLiteral("Г # Г #  [a.png@3] # b @1");
    // In the title the word follows «Тема:», in the question it is escaped, stands inside the text
    // or has another ending; none of these names a picture.
    QTest::newRow("picture lines as text through the line escape, and the word inside text")
        << QStringLiteral(
               "Тема: Рисунок: в названии\n№1\n\\Рисунок: не рисунок\nНа рисунке: угол\nРисунки: 2\n№2\nb\n")
        << QStringLiteral(
               "Рисунок: в названии # Рисунок: в названии # Рисунок: не рисунок|На рисунке: угол|Рисунки: 2 # b @1");
    // Only a part that is exactly two dots leads out; a name that merely begins with them is an
    // ordinary one. The path is stored as written, the «./» included.
    QTest::newRow("a name of dots that is no way out")
        << QStringLiteral("Тема: Г\n№1\nРисунок: ./рисунки/..a.png\n№2\nb\n")
        << QStringLiteral("Г # Г #  [./рисунки/..a.png@3] # b @1");

    // Signs outside the Cyrillic block pass unchanged. «√2» is markup for a root, yet the stored
    // row and the caption keep the sign where no group or letter it could take follows in them.
    QTest::newRow("Unicode signs")
        << QStringLiteral("Тема: Знаки × ÷ − ≤ ≥ ≠ √ π ° ½\n№1\n√2 ≈ 1,41; π > 3\n№2\n90°\n")
        << QStringLiteral(
               "Знаки × ÷ − ≤ ≥ ≠ √ π ° ½ # Знаки × ÷ − ≤ ≥ ≠ √ π ° ½ # √2 ≈ 1,41; π > 3 # 90° @1");
}

void QuizFile::everyKindOfRowReadsIntoItsPlace()
{
    QFETCH(QString, file);
    QFETCH(QString, quiz);
    seed(utf8(file));
    const QuizReading reading = readQuiz(utf8(file));
    // Compared first, as a refusal then prints its messages in the difference.
    QCOMPARE(dump(reading), quiz);
    QVERIFY(reading.errors.isEmpty());
}

void QuizFile::theSameTextReadsTheSameInEveryEncodingAndLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // One text with everything that can go wrong on the way: Ё and ё, №, quotes, a dash, an
    // ellipsis, a degree sign, spaces at both ends of rows and a blank line. Every character needs
    // an entry in cp1251().
    const QString text =
        QStringLiteral("# Урок — «Дроби» №12\nТема:   Дроби и ёлки \nОкно: Чёрный ящик…\n"
                       "№1\n   Сколько будет 1/2 + 1/3?\n\n  Ответ: 5/6 \n№2\nЁж ±1°\n");
    // The lone CR is included as a line end of its own, not just as the first half of CRLF.
    const struct {
        const char *name;
        QStringView end;
    } ends[] = {{"LF", u"\n"}, {"CRLF", u"\r\n"}, {"CR", u"\r"}};
    for (const auto &end : ends) {
        // The line ends are replaced before encoding, so in UTF-16 they too become two bytes each.
        const QString t = withLineEnds(text, end.end);
        QTest::addRow("UTF-8, %s", end.name) << utf8(t);
        QTest::addRow("UTF-8 with BOM, %s", end.name) << utf8Bom(t);
        QTest::addRow("UTF-16 LE, %s", end.name) << utf16(t, false);
        QTest::addRow("UTF-16 BE, %s", end.name) << utf16(t, true);
        QTest::addRow("Windows-1251, %s", end.name) << cp1251(t);
    }
    // Without a BOM, as some editors save UTF-16: the zero bytes show it.
    QTest::newRow("UTF-16 LE without BOM") << utf16(withLineEnds(text, u"\r\n"), false).mid(2);
    QTest::newRow("UTF-16 BE without BOM") << utf16(withLineEnds(text, u"\n"), true).mid(2);
    // «?\r\r\n» is a CR followed by a CRLF, which makes the blank line of the other rows. Taking
    // CR, CR and LF one by one would add a line.
    QTest::newRow("mixed line ends")
        << utf8(QStringLiteral("# Урок — «Дроби» №12\r\nТема:   Дроби и ёлки \rОкно: Чёрный ящик…\n"
                               "№1\r\n   Сколько будет 1/2 + 1/3?\r\r\n  Ответ: 5/6 \n№2\rЁж ±1°"));
}

void QuizFile::theSameTextReadsTheSameInEveryEncodingAndLineEnd()
{
    QFETCH(QByteArray, bytes);
    seed(bytes);
    // One expected string serves all rows, so the table holds only bytes. The answer keeps the
    // space at its end and the second is empty, hence the two spaces on either side of the last
    // sign.
    QCOMPARE(
        dump(readQuiz(bytes)),
        QStringLiteral(
            "  Дроби и ёлки  # Чёрный ящик… #    Сколько будет 1/2 + 1/3? # Ёж ±1° = 5/6  =  @2"));
}

void QuizFile::aFaultyFileIsRefusedWithEachFaultNamed_data()
{
    QTest::addColumn<QString>("file");
    // Only the start of a message is fixed, so its advice can be reworded where a row does not
    // quote it. The number of messages has to match exactly.
    QTest::addColumn<QStringList>("errors"); // each the start of one message, in order

    // With no topic there is no line to blame, so the message carries no line number.
    QTest::newRow("empty file")
        << QString()
        << QStringList{QStringLiteral(
               "В файле нет ни одной темы. Каждая тема начинается строкой «Тема: название»")};
    QTest::newRow("only comments and blanks")
        << QStringLiteral("# a\n\n   \n# b\n")
        << QStringList{QStringLiteral("В файле нет ни одной темы.")};
    // Questions follow this line, which shows that a topic was meant, and so the colon is asked
    // for. In the next row plain text follows, and the message is the general one.
    QTest::newRow("no topic, Тема without colon")
        << QStringLiteral("Тема Дроби\n№1\na\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 1: «Тема Дроби» — после слова «Тема» нужно двоеточие. Напишите «Тема: Дроби».")};
    QTest::newRow("no topic, a word of Тема after it")
        << QStringLiteral("Тема урока — дроби\nСократите 12/18\n")
        << QStringList{QStringLiteral(
               "В файле нет ни одной темы. Каждая тема начинается строкой «Тема: название», "
               "под ней — «№1» с первым вопросом и «№2» со вторым.")};
    // Two lines stray before the topic, but one message is given, at the first of them. The
    // comment and the blank line above are not counted as text.
    QTest::newRow("text before the first topic")
        << (QStringLiteral("# урок\n\nДроби, 5 класс\nещё строка\n") + topic("Дроби"))
        << QStringList{QStringLiteral(
               "Строка 3: текст до первой строки «Тема:». Каждая тема начинается строкой "
               "«Тема: название»; пояснения для себя начните со знака «#».")};
    // The questions below belong to the misspelt topic and are not reported a second time.
    QTest::newRow("Тема without colon before the first topic")
        << (QStringLiteral("Тема Степени\n№1\na\n№2\nb\n") + topic("Дроби"))
        << QStringList{QStringLiteral(
               "Строка 1: «Тема Степени» — после слова «Тема» нужно двоеточие. Напишите «Тема: Степени».")};
    // Both are reported: the stray text at its own line and the misspelt keyword at the next one.
    QTest::newRow("Тема without colon a few lines after the text before the first topic")
        << (QStringLiteral("Викторина\nТема Степени\n№1\na\n№2\nb\n") + topic("Дроби"))
        << QStringList{
               QStringLiteral("Строка 1: текст до первой строки «Тема:»."),
               QStringLiteral("Строка 2: «Тема Степени» — после слова «Тема» нужно двоеточие.")};
    // Nothing after the word shows that a topic was meant, so it counts as stray text; the advice
    // on the colon is added to that message.
    QTest::newRow("Тема without colon, the word only, where no keyword follows")
        << (QStringLiteral("Тема Степени\nвопросы\n") + topic("Дроби"))
        << QStringList{QStringLiteral(
               "Строка 1: текст до первой строки «Тема:». Каждая тема начинается строкой "
               "«Тема: название»; пояснения для себя начните со знака «#». В строке 1 после "
               "слова «Тема» нет двоеточия: напишите «Тема: название».")};
    // Keywords misspelt in the middle of a file: each named at its own line, and nothing about the
    // lines after it.
    QTest::newRow("misspelt keywords in the middle")
        << (topic("Дроби")
            + QStringLiteral(
                "\nТема 1: Степени\n№1\na\n№2\nb\n\nТема. Корни\n№1\na\n№2\nb\n\n"
                "Тема - Проценты\n№1\na\n№2\nb\nTема: Углы\nOкно: Углы и дуги\nNо1\na\n№2\nb\n"))
        << QStringList{
               QStringLiteral(
                   "Строка 7: «Тема 1: Степени» — номер после слова «Тема» не нужен: темы встают на доску по "
                   "порядку. Напишите «Тема: Степени»."),
               QStringLiteral(
                   "Строка 13: «Тема. Корни» — после слова «Тема» нужно двоеточие. Напишите «Тема: Корни»."),
               QStringLiteral(
                   "Строка 19: «Тема - Проценты» — после слова «Тема» нужно двоеточие. Напишите «Тема: Проценты»."),
               QStringLiteral(
                   "Строка 24: в «Tема: Углы» латинские буквы (T), похожие на русские, и программа не узнаёт "
                   "слово «Тема». Напишите «Тема: Углы» русскими буквами."),
               QStringLiteral("Строка 25: в «Oкно: Углы и дуги» латинские буквы (O)"),
               QStringLiteral(
                   "Строка 26: в «Nо1» русские буквы вместо латинских «No». Напишите «№1»."),
           };
    // The Latin letters are listed in the order they stand in the word. The rest of the file is
    // sound, and no second message about it may follow.
    QTest::newRow("a Latin Тема at the start")
        << QStringLiteral("Teмa: Дроби\n№1\na\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 1: в «Teмa: Дроби» латинские буквы (T, e, a), похожие на русские")};
    // Read as plain text this line would silently join the question and show the answer to the
    // pupils, so it is refused.
    QTest::newRow("a Latin letter in Ответ")
        << QStringLiteral("Тема: Дроби\n№1\na\nOтвет: 5\n№2\nb\n")
        << QStringList{QStringLiteral("Строка 4: в «Oтвет: 5» латинские буквы (O)")};
    QTest::newRow("question 1 without its keyword, read as the title")
        << QStringLiteral("Тема: Дроби\nСократите дробь 12/18.\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 1: у темы «Дроби Сократите дробь 12/18.» нет вопроса №1. Добавьте "
               "строку «№1», а под ней — текст вопроса. Если строка 2 («Сократите дробь "
               "12/18.») — уже вопрос, поставьте над ней строку «№1»: сейчас она читается "
               "как название.")};
    // Nothing more is said about the text under the stray question, which belongs to the same
    // mistake.
    QTest::newRow("question before the first topic")
        << (QStringLiteral("№1\na\n") + topic("Дроби"))
        << QStringList{QStringLiteral("Строка 1: «№1» стоит до первой строки «Тема:».")};
    QTest::newRow("window before the first topic")
        << (QStringLiteral("\nОкно: x\n") + topic("Дроби"))
        << QStringList{QStringLiteral("Строка 2: строка «Окно:» стоит до первой строки «Тема:».")};
    // An absent question has no line of its own, so the fault is reported at the line of its
    // topic, here the seventh.
    QTest::newRow("no question 2")
        << QStringLiteral("Тема: Степени\n№1\na\n№2\nb\n\nТема: Дроби\n№1\nСократите 12/18.\n")
        << QStringList{QStringLiteral(
               "Строка 7: у темы «Дроби» нет вопроса №2. Добавьте строку «№2», а под ней — текст вопроса.")};
    // A question's keyword has to stand alone, so this line is read as a row of the title. The
    // message finds the keyword in it and says how to split the line.
    QTest::newRow("no question 1, with the keyword written on the text's line")
        << QStringLiteral("Тема: Дроби\n№1 Сократите 12/18.\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 1: у темы «Дроби №1 Сократите 12/18.» нет вопроса №1. Добавьте строку "
               "«№1», а под ней — текст вопроса. В строке 2 «№1» стоит в одной строке с текстом: "
               "оставьте «№1» в строке одно, а текст перенесите на следующую строку.")};
    // Both faults sit on the topic's line; the one of question 1 comes first.
    QTest::newRow("no questions at all")
        << QStringLiteral("Тема: Дроби\n")
        << QStringList{QStringLiteral("Строка 1: у темы «Дроби» нет вопроса №1."),
                       QStringLiteral("Строка 1: у темы «Дроби» нет вопроса №2.")};
    // Blank lines and a comment do not make a text. The fault is named at the line of the keyword,
    // not where the text would be.
    QTest::newRow("empty question")
        << QStringLiteral("Тема: Дроби\n№1\n\n   \n# потом\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 2: вопрос №1 пустой (тема «Дроби»). Напишите текст вопроса под строкой «№1».")};
    // The file stops right after the keyword, without a line end, and the question must still be
    // noticed.
    QTest::newRow("empty question at the end")
        << QStringLiteral("Тема: Дроби\n№1\na\n№2")
        << QStringList{QStringLiteral("Строка 4: вопрос №2 пустой")};
    // What counts is what would be seen: the markup here shows no character at all.
    QTest::newRow("question of markup only is empty")
        << QStringLiteral("Тема: Дроби\n№1\n^{}\n№2\nb")
        << QStringList{QStringLiteral("Строка 2: вопрос №1 пустой")};
    QTest::newRow("question 1 twice")
        << QStringLiteral("Тема: Дроби\n№1\na\n№1\nb\n")
        << QStringList{
               QStringLiteral("Строка 1: у темы «Дроби» нет вопроса №2."),
               QStringLiteral(
                   "Строка 4: у темы «Дроби» второй раз встречается «№1» (первый — в строке 2).")};
    // «No 2» and «№2» are the same keyword, so the repetition is found across spellings. The
    // message quotes the usual form, not the one in the file.
    QTest::newRow("question 2 twice")
        << QStringLiteral("Тема: Дроби\n№1\na\n№2\nb\nNo 2\nc\n")
        << QStringList{QStringLiteral(
               "Строка 6: у темы «Дроби» второй раз встречается «№2» (первый — в строке 4). "
               "У темы два вопроса, «№1» и «№2»; если это начало новой темы, поставьте перед "
               "ним строку «Тема: название».")};
    // Both questions are there, so the order alone is reported, with the line of each.
    QTest::newRow("question 2 before 1")
        << QStringLiteral("Тема: Дроби\n№2\nb\n№1\na\n")
        << QStringList{QStringLiteral(
               "Строка 4: у темы «Дроби» вопрос «№1» стоит после «№2» (строка 2). Поставьте «№1» первым.")};
    // The second caption does not replace the first; the file is refused, and the first one's line
    // is given for comparison.
    QTest::newRow("window twice")
        << QStringLiteral("Тема: Дроби\nОкно: a\nОкно: b\n№1\na\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 3: у темы «Дроби» уже есть строка «Окно:» (строка 2). Оставьте одну.")};
    QTest::newRow("window after a question")
        << QStringLiteral("Тема: Дроби\n№1\na\nОкно: b\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 4: строка «Окно:» стоит после вопроса. Перенесите её сразу под название темы, перед «№1».")};
    QTest::newRow("empty window") << QStringLiteral("Тема: Дроби\nОкно:   \n№1\na\n№2\nb\n")
                                  << QStringList{QStringLiteral(
                                         "Строка 2: после «Окно:» ничего не написано.")};
    // After «Окно:» the title is finished and no question has begun. The two lines of text give
    // one message, at the first.
    QTest::newRow("text between window and question 1")
        << QStringLiteral("Тема: Дроби\nОкно: Дроби\n\nСократите 12/18.\nещё\n№1\na\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 4: текст между «Окно:» и «№1» не относится ни к названию, ни к вопросу.")};
    // The blank line after the keyword does not count as a title.
    QTest::newRow("empty title")
        << QStringLiteral("Тема:\n\n№1\na\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 1: у темы нет названия. Напишите его после «Тема:», например «Тема: Дроби».")};
    // The escape lets blanks into the title, but a title of blanks is still none.
    QTest::newRow("title of spaces written with the line escape")
        << QStringLiteral("Тема: \\  \n№1\na\n№2\nb\n")
        << QStringList{QStringLiteral("Строка 1: у темы нет названия.")};
    // Later messages cannot quote a name, so they call the topic by its line.
    QTest::newRow("empty title, name in other messages by its line")
        << QStringLiteral("Тема:   \n№1\na\n")
        << QStringList{QStringLiteral("Строка 1: у темы нет названия."),
                       QStringLiteral("Строка 1: у темы в строке 1 нет вопроса №2.")};
    // The quotation starts at the mark and goes to the end of the row. The advice tells a raised
    // group («вверху») from a lowered one («внизу»).
    QTest::newRow("unclosed brace")
        << QStringLiteral("Тема: Степени\n№1\nВычислите x^{n+1 при n = 2.\n№2\na_{10\n")
        << QStringList{
               QStringLiteral(
                   "Строка 3: у скобки «{» после «^» нет закрывающей «}» («^{n+1 при n = 2.»). "
                   "Допишите «}» после того, что должно стоять вверху."),
               QStringLiteral("Строка 5: у скобки «{» после «_» нет закрывающей «}» («_{10»). "
                              "Допишите «}» после того, что должно стоять внизу.")};
    // Round brackets after a mark group just as braces do, so they have to be closed too, and the
    // message names the bracket used.
    QTest::newRow("unclosed bracket of a power")
        << QStringLiteral("Тема: Степени\n№1\nx^(n+1 = 8\n№2\na_(k\n")
        << QStringList{
               QStringLiteral("Строка 3: у скобки «(» после «^» нет закрывающей «)» («^(n+1 = 8»). "
                              "Допишите «)» после того, что должно стоять вверху."),
               QStringLiteral("Строка 5: у скобки «(» после «_» нет закрывающей «)» («_(k»). "
                              "Допишите «)» после того, что должно стоять внизу.")};
    // A slash in the open group shows that a fraction was meant; the advice also covers a brace to
    // be shown as such.
    QTest::newRow("unclosed fraction")
        << QStringLiteral("Тема: Дроби\n№1\nСократите {12/18\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 3: у скобки «{» («{12/18») нет закрывающей «}». Дробь пишут так: "
               "{3/4}; чтобы показать саму скобку, напишите \\{.")};
    // Braces without a slash are shown as they are, but only as a pair, so the open one is a fault
    // here too.
    QTest::newRow("unclosed braces without a slash")
        << QStringLiteral("Тема: Множества\n№1\nМножество {1; 2\n№2\nb\n")
        << QStringList{QStringLiteral("Строка 3: у скобки «{» («{1; 2») нет закрывающей «}».")};
    // The quotation begins at the fault, which is the last character of the row.
    QTest::newRow("a brace closing nothing")
        << QStringLiteral("Тема: Дроби\n№1\n3/4}\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 3: скобка «}» («}») ничего не закрывает. Уберите её или, чтобы "
               "показать саму скобку, напишите \\}.")};
    // Two slashes on one level do not tell which bar is the main one. The inner braces in the
    // advice make it clear.
    QTest::newRow("two slashes in a fraction")
        << QStringLiteral("Тема: Дроби\n№1\n{1/2/3}\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 3: в дроби («{1/2/3}») больше одной черты «/». Напишите, например, "
               "{{1/2}/3}, а саму черту — \\/.")};
    // A part of blanks counts as absent, like an empty one. Both fractions are reported, each
    // quoted from its own brace to the end of the row.
    QTest::newRow("a fraction without a part")
        << QStringLiteral("Тема: Дроби\n№1\n{/4} и {3/ }\n№2\nb\n")
        << QStringList{
               QStringLiteral("Строка 3: у дроби («{/4} и {3/ }») нет числителя или знаменателя. "
                              "Напишите, например, {3/4}."),
               QStringLiteral("Строка 3: у дроби («{3/ }») нет числителя или знаменателя.")};
    // The brace of the second row is closed, but the index bracket before it is not, and one
    // message covers the root.
    QTest::newRow("unclosed radicand and index")
        << QStringLiteral("Тема: Корни\n№1\n√{x+1 = 3\n№2\n√[3{8}\n")
        << QStringList{
               QStringLiteral(
                   "Строка 3: у корня («√{x+1 = 3») нет закрывающей скобки. Корень пишут так: "
                   "√{x+1}, а с показателем — √[3]{8}."),
               QStringLiteral("Строка 5: у корня («√[3{8}») нет закрывающей скобки.")};
    // An empty group is as good as nothing under the sign. With the word spelt out, the space
    // after it means that nothing follows it.
    QTest::newRow("a root's word without a radicand")
        << QStringLiteral("Тема: Корни\n№1\n\\корень из 16\n№2\n√{}\n")
        << QStringList{
               QStringLiteral(
                   "Строка 3: после знака корня («\\корень из 16») нет того, что стоит под "
                   "корнем. Напишите, например, √{x+1}, √x или √25 (вместо «√» можно писать "
                   "\\корень)."),
               QStringLiteral(
                   "Строка 5: после знака корня («√{}») нет того, что стоит под корнем.")};
    // Nesting is bounded, so that a hostile row cannot exhaust the stack of what walks it.
    const auto nested = [](int depth) {
        // For a depth of 2 this gives {1/{1/2}}: each level is the lower part of the one around
        // it.
        return QStringLiteral("{1/").repeated(depth) + u'2' + QStringLiteral("}").repeated(depth);
    };
    // Question 1 holds twelve levels and is accepted; question 2 holds thirteen. The quotation
    // starts at the innermost fraction, the one past the limit, followed by all the closing
    // braces.
    QTest::newRow("fractions nested deeper than a formula is written")
        << (QStringLiteral("Тема: Дроби\n№1\n") + nested(12) + QStringLiteral("\n№2\n") + nested(13)
            + u'\n')
        << QStringList{QStringLiteral(
               "Строка 5: в формуле («{1/2}}}}}}}}}}}}}») слишком много дробей, корней и скобок "
               "одна в другой: больше 12. Упростите её или разбейте на части.")};
    // Each repetition opens two groups and closes none, so 2000 are left open. Yet one message is
    // wanted: the depth is reported once, and the open braces are not listed after it.
    QTest::newRow("a thousand groups deep, named once")
        << (QStringLiteral("Тема: Степени\n№1\n") + QStringLiteral("x^{ √{x ").repeated(1000)
            + QStringLiteral("\n№2\nb\n"))
        << QStringList{QStringLiteral("Строка 3: в формуле («")};
    // Titles hold markup too and go through the same checks as the questions.
    QTest::newRow("unclosed brace in a title")
        << QStringLiteral("Тема: x^{2\n№1\na\n№2\nb\n")
        << QStringList{QStringLiteral("Строка 1: у скобки «{» после «^» нет закрывающей «}»")};
    // The name is cut between two words and an ellipsis added, so that the message stays readable.
    QTest::newRow("long topic name is shortened in messages")
        << QStringLiteral(
               "Тема: Очень длинное название темы про дроби и проценты для пятого класса\n№1\na\n")
        << QStringList{QStringLiteral(
               "Строка 1: у темы «Очень длинное название темы про дроби и…» нет вопроса №2.")};
    // QString::arg fills the lowest numbered place it finds, so a name put in first could have its
    // own %1 replaced by a later value. The file's text has to come through untouched.
    QTest::newRow("a per cent sign and a digit in a name stay as written")
        << QStringLiteral("Тема: Скидки 10%1 и 5%2\n№1\na\n№1\nx^{50%3\n")
        << QStringList{
               QStringLiteral(
                   "Строка 1: у темы «Скидки 10%1 и 5%2» нет вопроса №2. Добавьте строку «№2»"),
               QStringLiteral(
                   "Строка 4: у темы «Скидки 10%1 и 5%2» второй раз встречается «№1» (первый — "
                   "в строке 2).")};
    // The same for a quoted row, which may hold such signs in any number.
    QTest::newRow("a per cent sign and a digit in a row with an open brace")
        << QStringLiteral("Тема: Скидки\n№1\nx^{50%1 %2\n№2\nb\n")
        << QStringList{
               QStringLiteral("Строка 3: у скобки «{» после «^» нет закрывающей «}» («^{50%1 %2»). "
                              "Допишите «}» после того, что должно стоять вверху.")};
    // The messages themselves speak of a topic with these words, so a name that holds them has to
    // be quoted whole as well.
    QTest::newRow("a topic named with the words «у темы»")
        << QStringLiteral("Тема: Что у темы внутри\n№1\n\n№2\nb\n")
        << QStringList{QStringLiteral("Строка 2: вопрос №1 пустой (тема «Что у темы внутри»).")};
    QTest::newRow("too many topics, in the order of the lines")
        << (QStringLiteral("Тема: 1\n№1\na\n") + topic("2") + topic("3") + topic("4") + topic("5")
            + topic("6") + topic("7") + topic("8") + topic("9") + topic("10"))
        << QStringList{
               QStringLiteral("Строка 1: у темы «1» нет вопроса №2."),
               QStringLiteral("В файле 10 тем, а на доске помещается 9 (строка 44: «Тема: 10»).")};
    // Five different faults in three topics: reading goes on after each, so a teacher can mend the
    // whole file at once. The good lines between them draw no messages.
    QTest::newRow("every problem at once, in the order of the lines")
        << QStringLiteral(
               "Вступление\nТема: Дроби\n№1\nСократите дробь 12/18.\nТема: Проценты\nОкно: a\nОкно: b\n"
               "№1\n\n№2\nb\nТема: Степени\n№2\nb\n")
        << QStringList{
               QStringLiteral("Строка 1: текст до первой строки «Тема:»."),
               QStringLiteral("Строка 2: у темы «Дроби» нет вопроса №2."),
               QStringLiteral("Строка 7: у темы «Проценты» уже есть строка «Окно:» (строка 6)."),
               QStringLiteral("Строка 8: вопрос №1 пустой (тема «Проценты»)."),
               QStringLiteral("Строка 12: у темы «Степени» нет вопроса №1.")};
    // A word that could only break anywhere, or a text no board shows, would take seconds to
    // lay out: refused at their lines, while the longest allowed go through
    // (theLongestWordAndTextAreRead).
    QTest::newRow("a word of 1001 letters")
        << (QStringLiteral("Тема: Длинная\n№1\nСлово ") + QString(1001, u'ж')
            + QStringLiteral("\n№2\nb\n"))
        << QStringList{QStringLiteral("Строка 3: в строке слово из 1001 знаков без пробела")};
    // A row counts with its line end: 834 rows of 23 characters make 834 × 24 = 20016, and the
    // last «ж» adds 2, which gives the 20018 of the message. The line named is the first of the
    // text.
    QTest::newRow("a question of 20001 characters")
        << (QStringLiteral("Тема: Длинная\n№1\nа\n№2\n")
            + QStringLiteral("слово слово слово слово\n").repeated(834) + QStringLiteral("ж\n"))
        << QStringList{QStringLiteral("Строка 5: с этой строки начинается текст из 20018 знаков")};
    // The line stands in the title's place; it must neither join the title nor be kept for a later
    // question.
    QTest::newRow("an answer before the questions")
        << QStringLiteral("Тема: Дроби\nОтвет: 5\n№1\na\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 2: «Ответ:» стоит раньше вопроса. Ответ пишут под текстом своего "
               "вопроса, после строки «№1» или «№2».")};
    QTest::newRow("an answer before the first topic")
        << (QStringLiteral("Ответ: 5\n") + topic("Дроби"))
        << QStringList{QStringLiteral("Строка 1: «Ответ:» стоит до первой строки «Тема:».")};
    // The message gives the line of the first answer, so that both can be found.
    QTest::newRow("two answers to one question")
        << QStringLiteral("Тема: Дроби\n№1\na\nОтвет: 1\nОтвет: 2\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 5: у вопроса №1 (тема «Дроби») второй «Ответ:», первый — в строке 4.")};
    // The blank line below does not count as an answer, and the fault is named at the keyword's
    // line.
    QTest::newRow("an empty answer")
        << QStringLiteral("Тема: Дроби\n№1\na\n№2\nb\nОтвет:\n\n")
        << QStringList{QStringLiteral(
               "Строка 6: после «Ответ:» к вопросу №2 (тема «Дроби») ничего не написано.")};
    // An answer is markup like a question. Only the line is checked here, as the wording is fixed
    // by the rows on braces above.
    QTest::newRow("an answer with a brace left open")
        << QStringLiteral("Тема: Дроби\n№1\na\nОтвет: x^{2\n№2\nb\n")
        << QStringList{QStringLiteral("Строка 4: ")};
    // Pictures.
    QTest::newRow("picture in the title")
        << QStringLiteral("Тема: Г\nРисунок: a.png\n№1\na\n№2\nb\n")
        << QStringList{QStringLiteral(
               "Строка 2: рисунок стоит не в вопросе. Строку «Рисунок: имя файла» пишут под «№1»")};
    // The short spelling with its dot is recognised outside a question too, where it would
    // otherwise pass for stray text.
    QTest::newRow("picture after the window line")
        << QStringLiteral("Тема: Г\nОкно: x\nрис.: a.png\n№1\na\n№2\nb\n")
        << QStringList{QStringLiteral("Строка 3: рисунок стоит не в вопросе.")};
    QTest::newRow("picture before the first topic")
        << (QStringLiteral("Рисунок: a.png\n") + topic("Г"))
        << QStringList{
               QStringLiteral("Строка 1: строка «Рисунок:» стоит до первой строки «Тема:».")};
    // Blanks alone are no name. The message uses the usual keyword, whichever spelling the file
    // has.
    QTest::newRow("picture without a name")
        << QStringLiteral("Тема: Г\n№1\na\nКартинка:   \n№2\nb\n")
        << QStringList{QStringLiteral("Строка 4: после «Рисунок:» не написано имя файла.")};
    // The text between the two pictures does not matter: one picture is allowed per question, and
    // the line of the first is given.
    QTest::newRow("two pictures in a question")
        << QStringLiteral("Тема: Г\n№1\na\n№2\nРисунок: a.png\nb\nРис.: b.png\n")
        << QStringList{
               QStringLiteral("Строка 7: у вопроса №2 второй рисунок, первый — в строке 5.")};
    // Paths from the root, network paths, drive letters with and without a slash, and steps
    // upwards, with either kind of slash. All are refused while the quiz is read, on every system,
    // before a folder is known. In the last name the dots have blanks around them and count all
    // the same.
    const char *outside[] = {"/home/u/a.png",
                             "\\\\server\\a.png",
                             "\\a.png",
                             "C:\\Рисунки\\a.png",
                             "c:a.png",
                             "../a.png",
                             "рисунки/../../a.png",
                             "рисунки\\..\\..\\a.png",
                             "..",
                             "a/ .. /b.png"};
    for (const char *name : outside) {
        QTest::addRow("picture out of the folder: %s", name)
            << QStringLiteral("Тема: Г\n№1\na\n№2\nРисунок: %1\nb\n").arg(QString::fromUtf8(name))
            << QStringList{QStringLiteral("Строка 5: рисунок «%1» указан вне папки файла викторины")
                               .arg(QString::fromUtf8(name).trimmed())};
    }
    QTest::newRow("line numbers count CRLF, CR and LF alike")
        << QStringLiteral("Тема: A\r\n№1\ra\n№2\r\nb\r\n\rТема: B\r\n№1\r\n")
        << QStringList{QStringLiteral("Строка 7: у темы «B» нет вопроса №2."),
                       QStringLiteral("Строка 8: вопрос №1 пустой (тема «B»).")};
}

void QuizFile::aFaultyFileIsRefusedWithEachFaultNamed()
{
    QFETCH(QString, file);
    QFETCH(QStringList, errors);
    seed(utf8(file));
    const QuizReading reading = readQuiz(utf8(file));
    // A refused file gives no quiz at all, not the part that could be read.
    QVERIFY2(!reading.quiz, qPrintable(dump(reading)));
    // The count is checked before the loop: on a mismatch QVERIFY2 leaves the function, so the
    // index below stays within both lists.
    QVERIFY2(reading.errors.size() == errors.size(), qPrintable(dump(reading)));
    for (qsizetype i = 0; i < errors.size(); ++i)
        QVERIFY2(reading.errors[i].startsWith(errors[i]), qPrintable(reading.errors[i]));
}

void QuizFile::theLongestWordAndTextAreRead()
{
    QString question;
    // Each turn adds 24 characters. The loop stops at 833 rows, 19992 characters with their line
    // ends, the most that such rows reach within 20000.
    while (question.size() + 25 <= 20000)
        question += QStringLiteral("слово слово слово слово\n");
    // The word of 1000 letters goes into question 1 and the long text into question 2, so each
    // limit is tried on its own.
    const QString file = QStringLiteral("Тема: Длинная\n№1\nСлово ") + QString(1000, u'ж')
                         + QStringLiteral("\n№2\n") + question;
    const QuizReading reading = readQuiz(utf8(file));
    QVERIFY2(reading.quiz, qPrintable(reading.errors.join(u'\n')));
    // «Слово » is 6 characters and the word 1000: the row has come through uncut.
    QCOMPARE(reading.quiz->topics.first().questions[0].first().size(), 1006);
}

void QuizFile::refusesWhatIsNotText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    const QByteArray good = topic("Дроби").toUtf8();
    QTest::newRow("NUL")
        << QByteArray(good).insert(good.indexOf("№2"), QByteArray(1, '\0'))
        << QStringLiteral(
               "Строка 4: в файле есть управляющий знак (код 0): это двоичные данные, а не текст.");
    // Binary signs are looked for before the text is read as a quiz, so the one message is about
    // the sign and not about a faulty first line.
    QTest::newRow("ESC") << QByteArray(good).insert(0, "\x1B")
                         << QStringLiteral("Строка 1: в файле есть управляющий знак (код 27)");
    QTest::newRow("form feed") << QByteArray(good).append(
        "\f") << QStringLiteral("Строка 6: в файле есть управляющий знак (код 12)");
    QTest::newRow("DEL") << QByteArray(good).append("\x7F")
                         << QStringLiteral("Строка 6: в файле есть управляющий знак (код 127)");
    // The two bytes are one character, U+0085, and the code in the message is that of the
    // character: 0x85 is 133.
    QTest::newRow("C1 control in UTF-8")
        << QByteArray(good).append("\xC2\x85")
        << QStringLiteral("Строка 6: в файле есть управляющий знак (код 133)");
    // The byte is no valid UTF-8 here, so the file is taken for Windows-1251, where 0x98 stands
    // for nothing. It is reported by its own number, 152.
    QTest::newRow("Windows-1251 0x98, which has no character")
        << cp1251(topic("Дроби")).append("\x98")
        << QStringLiteral("Строка 6: в файле есть управляющий знак (код 152)");
    // Files of other kinds are named for what they are.
    const QString picture = QStringLiteral(
        "Файл не тот: это рисунок, а не викторина. Викторина — обычный текстовый файл");
    // The lengths are spelt out because the headers hold zeros. The kind of file has to be found
    // before the search for control characters, or these would be called binary data.
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << picture;
    QTest::newRow("JPEG") << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) << picture;
    QTest::newRow("GIF") << QByteArray("GIF89a\x01\0\x01\0") << picture;
    QTest::newRow("BMP") << QByteArray("BM\x36\0\x0C\0\0\0\0\0\x36\0\0\0", 14) << picture;
    QTest::newRow("PDF") << QByteArray("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n")
                         << QStringLiteral("Файл не тот: это документ PDF, а не викторина.");
    // Such a document is a ZIP archive; the name of a part inside it tells it from the plain
    // archive two rows below.
    QTest::newRow("Word") << (QByteArray("PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0", 14)
                              + "[Content_Types].xml...word/document.xml")
                          << QStringLiteral("Файл не тот: это документ Word, а не викторина.");
    // Several Office programs share this beginning, so the message does not settle on one.
    QTest::newRow("Word 97-2003")
        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10)
        << QStringLiteral(
               "Файл не тот: это документ Word или другой программы Office, а не викторина.");
    // The same first bytes as the Word file, but no part name of a document after them.
    QTest::newRow("a ZIP of pictures")
        << QByteArray("PK\x03\x04\x14\0\0\0\x08\0photo1.jpg", 20)
        << QStringLiteral("Файл не тот: это архив ZIP, а не викторина.");
    // Russian in the other 8-bit code pages: which one, and which to save in.
    QTest::newRow("KOI8-R")
        << koi8r(topic("Дроби"))
        << QStringLiteral(
               "Файл сохранён в кодировке KOI8-R, а программа читает UTF-8 и Windows-1251. Сохраните его заново в кодировке UTF-8");
    // This page has its capitals and small letters in other places than KOI8-R, and the row holds
    // both kinds.
    QTest::newRow("CP866") << cp866(QStringLiteral("ТЕМА: Дроби\n№1\nа\n№2\nб\n"))
                           << QStringLiteral("Файл сохранён в кодировке DOS (866)");
    // The upper byte of each ASCII character is zero in UTF-16, so it is a zero code unit, not a
    // zero byte, that has to be reported.
    QTest::newRow("UTF-16 with NUL")
        << utf16(topic("Дроби") + QChar(0), false)
        << QStringLiteral("Строка 6: в файле есть управляющий знак (код 0)");
    // One byte less leaves an odd number, so the last code unit is half there. No line is named,
    // as the fault is in the file's length.
    QTest::newRow("UTF-16 cut in the middle of a character")
        << utf16(topic("Дроби"), true).chopped(1)
        << QStringLiteral("Файл в кодировке Юникод (UTF-16) обрывается посреди знака");
    // A first half of a pair has to be followed by a second half; here an «x» follows.
    QTest::newRow("UTF-16 lone surrogate")
        << utf16(topic("Дроби") + QChar(0xD800) + QStringLiteral("x"), false)
        << QStringLiteral("Строка 6: испорченный знак в кодировке Юникод (UTF-16).");
    // The mark settles the encoding, so the file is not tried as Windows-1251 although its last
    // letters are written so. «е» is 0xE5 there, the byte the message names.
    QTest::newRow("UTF-8 BOM then not UTF-8")
        << (utf8Bom(topic("Дроби")) + cp1251(QStringLiteral("ещё")))
        << QStringLiteral("Строка 6: испорченный знак (байт 0xE5): файл записан в кодировке UTF-8");
    // Without a BOM, the letters before the bad byte show the file is UTF-8.
    QTest::newRow("UTF-8 with a stray byte")
        << QByteArray(good).insert(good.indexOf("№2"), "\xB9")
        << QStringLiteral(
               "Строка 4: испорченный знак (байт 0xB9): файл записан в кодировке UTF-8, но этот знак в "
               "ней не читается. Откройте файл в Блокноте, исправьте или наберите заново эту строку и "
               "сохраните файл в кодировке UTF-8.");
    // «ё» is the bytes D1 91 in UTF-8. Without the second the first stands alone at the end, and
    // that one is named.
    QTest::newRow("UTF-8 cut off inside a character")
        << utf8(topic("Дроби") + QStringLiteral("ё")).chopped(1)
        << QStringLiteral("Строка 6: испорченный знак (байт 0xD1)");
    // ASCII characters look the same in both encodings and prove nothing, so the first bad byte
    // makes the reader take the file for Windows-1251 instead of refusing it.
    QTest::newRow("Windows-1251, its first bad byte after ASCII only") // for contrast: no error
        << cp1251(QStringLiteral("# 5 класс\n") + topic("Дроби")) << QString();
    QTest::newRow("tabs are text, not binary") // for contrast: no error
        << QByteArray("\t") + good << QString();
}

void QuizFile::refusesWhatIsNotText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    seed(bytes);
    const QuizReading reading = readQuiz(bytes);
    // Rows with an empty error are there for contrast and have to be read.
    if (error.isEmpty()) {
        QVERIFY2(reading.quiz, qPrintable(dump(reading)));
        return;
    }
    QVERIFY(!reading.quiz);
    // One message and no more: faults in the lines of a wrong file would only hide the real one.
    QCOMPARE(reading.errors.size(), 1);
    QVERIFY2(reading.errors[0].startsWith(error), qPrintable(reading.errors[0]));
}

void QuizFile::nineTopicsAreReadTenAreRefused()
{
    QString file;
    for (int i = 1; i <= 9; ++i)
        file += topic(QString::number(i));
    // The limit itself is still allowed.
    const QuizReading nine = readQuiz(utf8(file));
    QVERIFY(nine.quiz);
    QCOMPARE(nine.quiz->topics.size(), 9);

    const QString ten =
        file
        + QStringLiteral(
            "# десятая\nТема: Десятая тема с очень длинным названием про всё\n№1\na\n№2\nb\n");
    QCOMPARE(readQuiz(utf8(ten)).errors,
             QStringList{QStringLiteral(
                 "В файле 10 тем, а на доске помещается 9 (строка 47: «Тема: Десятая тема с "
                 "очень длинным…»). Уберите лишние темы или перенесите их в другой файл.")});

    // Eleven, one of them broken: both problems.
    const QuizReading eleven = readQuiz(utf8(ten + QStringLiteral("Тема: 11\n№1\na\n")));
    QCOMPARE(eleven.errors.size(), 2);
    QVERIFY2(eleven.errors[0].startsWith(
                 QStringLiteral("В файле 11 тем, а на доске помещается 9 (строка 47: ")),
             qPrintable(eleven.errors[0]));
    QVERIFY(eleven.errors[1].startsWith(QStringLiteral("Строка 52: у темы «11» нет вопроса №2.")));
    // Topics past the limit are still counted, however many there are.
    QVERIFY(readQuiz(utf8(ten + topic("11") + topic("12")))
                .errors[0]
                .startsWith(QStringLiteral("В файле 12 тем,")));
}

void QuizFile::aFileOfOneMebibyteIsReadOneByteMoreIsRefused()
{
    // The mark's three bytes count towards the size, as the limit is on the file and not on its
    // text.
    QByteArray bytes = utf8Bom(topic("Дроби"));
    const QByteArray comment = "# " + QByteArray(60, 'x') + "\r\n";
    // A comment line is 2 + 60 + 2 = 64 bytes, so fewer than 64 are left for the spaces. Comments
    // and a last blank line do not change the quiz, which can be read only if nothing is cut off.
    while (bytes.size() + comment.size() <= maxQuizFileBytes)
        bytes += comment;
    bytes += QByteArray(maxQuizFileBytes - bytes.size(), ' ');
    // Makes sure that the limit is hit exactly, or the next byte would prove nothing.
    QCOMPARE(bytes.size(), maxQuizFileBytes);
    const QuizReading fits = readQuiz(bytes);
    QVERIFY2(fits.quiz, qPrintable(dump(fits)));

    bytes += ' ';
    const QuizReading over = readQuiz(bytes);
    QVERIFY(!over.quiz);
    // A single byte over still reads as 1,0 in the message, rounded to one decimal.
    QCOMPARE(over.errors, QStringList{QStringLiteral(
                              "Файл слишком большой: 1,0 МБ, а файл викторины бывает не больше "
                              "1 МБ. Наверное, выбран не тот файл.")});
}

void QuizFile::markupSplitsARowIntoRunsAndItsEscapesReadBackAsWritten_data()
{
    // The row as written, its runs in the notation of runs(), and its plain text, where the marks
    // are gone.
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("plain");
    QTest::newRow("plain") << QStringLiteral("  Сократите 12/18  ")
                           << QStringLiteral("  Сократите 12/18  ")
                           << QStringLiteral("  Сократите 12/18  ");
    QTest::newRow("x^2") << QStringLiteral("x^2 + y^2") << QStringLiteral("x[^2] + y[^2]")
                         << QStringLiteral("x2 + y2");
    // A number is raised whole without braces, not just its first digit.
    QTest::newRow("a number") << QStringLiteral("2^10 = 1024") << QStringLiteral("2[^10] = 1024")
                              << QStringLiteral("210 = 1024");
    // Both the hyphen and the real minus sign count as the sign of the number.
    QTest::newRow("a signed number")
        << QStringLiteral("10^-3 и 10^−2") << QStringLiteral("10[^-3] и 10[^−2]")
        << QStringLiteral("10-3 и 10−2");
    // With no digit after it, the minus is the one character raised and the letter stays on the
    // line.
    QTest::newRow("a minus alone")
        << QStringLiteral("x^-y") << QStringLiteral("x[^-]y") << QStringLiteral("x-y");
    // Letters are taken singly, unlike digits, as two letters in a row are mostly a product.
    QTest::newRow("one letter") << QStringLiteral("x^ny") << QStringLiteral("x[^n]y")
                                << QStringLiteral("xny");
    QTest::newRow("group") << QStringLiteral("x^{n+1}") << QStringLiteral("x[^n+1]")
                           << QStringLiteral("xn+1");
    QTest::newRow("subscripts") << QStringLiteral("a_1 + a_{10} + a_12")
                                << QStringLiteral("a[_1] + a[_10] + a[_12]")
                                << QStringLiteral("a1 + a10 + a12");
    QTest::newRow("escapes") << QStringLiteral("\\^ \\_ \\\\ x\\^2") << QStringLiteral("^ _ \\ x^2")
                             << QStringLiteral("^ _ \\ x^2");
    // A backslash before any other character, or at the end of the row, is shown as itself.
    QTest::newRow("lone backslash")
        << QStringLiteral("\\a 1\\") << QStringLiteral("\\a 1\\") << QStringLiteral("\\a 1\\");
    // An escape counts as one character for the mark before it.
    QTest::newRow("escape raised")
        << QStringLiteral("x^\\_") << QStringLiteral("x[^_]") << QStringLiteral("x_");
    // The escaped brace does not close the group; the next one does.
    QTest::newRow("escapes inside a group")
        << QStringLiteral("x^{a\\}b}") << QStringLiteral("x[^a}b]") << QStringLiteral("xa}b");
    // A mark with nothing to raise right after it is shown, and so are the rows of them in the
    // next case, which teachers use as blanks to fill in.
    QTest::newRow("marker before a space or the end")
        << QStringLiteral("a ^ b_ c^") << QStringLiteral("a ^ b_ c^")
        << QStringLiteral("a ^ b_ c^");
    QTest::newRow("a blank to fill in")
        << QStringLiteral("Ответ: ____ и ^^") << QStringLiteral("Ответ: ____ и ^^")
        << QStringLiteral("Ответ: ____ и ^^");
    // The empty group leaves no run, and the texts on either side join into one.
    QTest::newRow("empty group") << QStringLiteral("x^{}y") << QStringLiteral("xy")
                                 << QStringLiteral("xy");
    // Runs have a single level, so a power within a power is flattened into it: parseFormula is
    // the one that keeps the levels.
    QTest::newRow("a power of a power, without braces")
        << QStringLiteral("2^{2^n}") << QStringLiteral("2[^2n]") << QStringLiteral("22n");
    QTest::newRow("a power of a power, in braces")
        << QStringLiteral("2^{10^{2}} + 1") << QStringLiteral("2[^102] + 1")
        << QStringLiteral("2102 + 1");
    // The reader refuses such a row; the parser itself still gives a result, with the group
    // running to the end.
    QTest::newRow("unclosed group raises the rest")
        << QStringLiteral("x^{n+1") << QStringLiteral("x[^n+1]") << QStringLiteral("xn+1");
    // No slash and no mark, so the braces are text.
    QTest::newRow("braces without a marker")
        << QStringLiteral("{1; 2; 3}") << QStringLiteral("{1; 2; 3}")
        << QStringLiteral("{1; 2; 3}");
    // Runs of the same kind that touch become one, which leaves two here instead of four.
    QTest::newRow("neighbours merged") << QStringLiteral("x^{a}^{b}_1_2")
                                       << QStringLiteral("x[^ab][_12]") << QStringLiteral("xab12");
    // The letter takes two QChars. Raising just one would tear the pair and leave a broken
    // character on each side.
    QTest::newRow("a character outside the BMP")
        << QStringLiteral("x^𝑛") << QStringLiteral("x[^𝑛]") << QStringLiteral("x𝑛");
}

void QuizFile::markupSplitsARowIntoRunsAndItsEscapesReadBackAsWritten()
{
    QFETCH(QString, row);
    QFETCH(QString, runs);
    QFETCH(QString, plain);
    // The leading colons are needed: the local variable of the same name hides the function.
    QCOMPARE(::runs(parseMarkup(row)), runs);
    QCOMPARE(plainText(row), plain);
    // Escaping has to be undone exactly by reading, for rows that hold markup as well as for plain
    // ones.
    QCOMPARE(plainText(escapeMarkup(row)), row);
    QCOMPARE(::runs(parseMarkup(escapeMarkup(row))), row);
}

void QuizFile::formula_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("plain");
    // How many faults the parser reports. It gives a tree even then, so the faulty rows have one
    // to compare too.
    QTest::addColumn<int>("problems");
    QTest::newRow("a fraction") << QStringLiteral("{3/4} кг") << QStringLiteral("[3|4] кг")
                                << QStringLiteral("3/4 кг") << 0;
    // The parts are everything on either side of the slash. The plain text puts brackets around a
    // part of several terms, or a+b/c-d would mean something else.
    QTest::newRow("the top slash splits")
        << QStringLiteral("{a+b/c-d}") << QStringLiteral("[a+b|c-d]")
        << QStringLiteral("(a+b)/(c-d)") << 0;
    // The plain text gets a space after the whole number, as 21/3 would be another value.
    QTest::newRow("a mixed number")
        << QStringLiteral("2{1/3}") << QStringLiteral("2[1|3]") << QStringLiteral("2 1/3") << 0;
    // The inner fraction is a part of its own, so its slash does not split the outer one.
    QTest::newRow("a fraction of fractions")
        << QStringLiteral("{{1/2}/3}") << QStringLiteral("[[1|2]|3]") << QStringLiteral("(1/2)/3")
        << 0;
    QTest::newRow("parts with powers and roots")
        << QStringLiteral("{x^2/√y}") << QStringLiteral("[x[^2]|√(y)]")
        << QStringLiteral("(x2)/(корень из y)") << 0;
    // The slash belongs to the raised group, and a group after a mark is no fraction, so it
    // remains a character there.
    QTest::newRow("a slash in a raised group is a slash")
        << QStringLiteral("{x^{1/2}/3}") << QStringLiteral("[x[^1/2]|3]")
        << QStringLiteral("(x1/2)/3") << 0;
    // The escaped slash goes into the upper part, and the free one splits.
    QTest::newRow("an escaped slash") << QStringLiteral("{a\\/b/2}") << QStringLiteral("[a/b|2]")
                                      << QStringLiteral("(a/b)/2") << 0;
    QTest::newRow("escaped braces")
        << QStringLiteral("\\{3/4\\}") << QStringLiteral("{3/4}") << QStringLiteral("{3/4}") << 0;
    // What is inside is still read as markup: the 2 is raised although the braces are only shown.
    QTest::newRow("braces without a slash are shown")
        << QStringLiteral("{1; x^2}") << QStringLiteral("{1; x[^2]}") << QStringLiteral("{1; x2}")
        << 0;
    QTest::newRow("a slash outside braces")
        << QStringLiteral("12/18") << QStringLiteral("12/18") << QStringLiteral("12/18") << 0;
    QTest::newRow("a root of a group") << QStringLiteral("√{x+1}") << QStringLiteral("√(x+1)")
                                       << QStringLiteral("корень из (x+1)") << 0;
    QTest::newRow("a root in brackets") << QStringLiteral("√(x+1)") << QStringLiteral("√(x+1)")
                                        << QStringLiteral("корень из (x+1)") << 0;
    // Without brackets the root takes one letter, and «+1» stays outside.
    QTest::newRow("a root of a letter") << QStringLiteral("√x+1") << QStringLiteral("√(x)+1")
                                        << QStringLiteral("корень из x+1") << 0;
    // A number goes under the sign whole, with its decimal comma; the semicolon ends it.
    QTest::newRow("a root of a number")
        << QStringLiteral("√25 = 5; √2,25") << QStringLiteral("√(25) = 5; √(2,25)")
        << QStringLiteral("корень из 25 = 5; корень из 2,25") << 0;
    // The index in square brackets comes before the group and is kept as the node's second part.
    QTest::newRow("a cube root") << QStringLiteral("√[3]{8}") << QStringLiteral("√[3](8)")
                                 << QStringLiteral("корень степени 3 из 8") << 0;
    QTest::newRow("a root's word")
        << QStringLiteral("\\корень{x} + \\sqrt[3]{y}") << QStringLiteral("√(x) + √[3](y)")
        << QStringLiteral("корень из x + корень степени 3 из y") << 0;
    // A sign with no letter, digit or group right after it is shown as text, without a fault; here
    // a space and a minus follow.
    QTest::newRow("the sign alone")
        << QStringLiteral("√ и √-1") << QStringLiteral("√ и √-1") << QStringLiteral("√ и √-1") << 0;
    QTest::newRow("an escaped sign")
        << QStringLiteral("\\√2") << QStringLiteral("√2") << QStringLiteral("√2") << 0;
    // The backslash makes a root only with one of the known words, and this is not one.
    QTest::newRow("a word after a backslash")
        << QStringLiteral("\\корни") << QStringLiteral("\\корни") << QStringLiteral("\\корни") << 0;
    // The round brackets that hold a raised group are left out, as braces would be.
    QTest::newRow("a group in brackets raised")
        << QStringLiteral("x^(n+1) и x_(1)") << QStringLiteral("x[^n+1] и x[_1]")
        << QStringLiteral("xn+1 и x1") << 0;
    // The brackets are counted in pairs, so the first closing one ends the inner pair and not the
    // group.
    QTest::newRow("brackets inside the brackets")
        << QStringLiteral("x^((a+b)c)") << QStringLiteral("x[^(a+b)c]") << QStringLiteral("x(a+b)c")
        << 0;
    // Here the levels remain, where parseMarkup would flatten them. The forms with and without
    // inner braces give the same tree.
    QTest::newRow("a power of a power")
        << QStringLiteral("2^{3^2} = 2^{3^{2}}") << QStringLiteral("2[^3[^2]] = 2[^3[^2]]")
        << QStringLiteral("232 = 232") << 0;
    // The outer braces belong to the power and the inner ones make the fraction. With a single
    // pair the slash would be a character, as in the raised group above.
    QTest::newRow("a power of a fraction")
        << QStringLiteral("x^{{1/2}}") << QStringLiteral("x[^[1|2]]") << QStringLiteral("x1/2")
        << 0;
    // The open fraction is taken to the end of the row, so it can still be shown.
    QTest::newRow("unclosed fraction")
        << QStringLiteral("{3/4") << QStringLiteral("[3|4]") << QStringLiteral("3/4") << 1;
    QTest::newRow("a stray brace")
        << QStringLiteral("a}") << QStringLiteral("a}") << QStringLiteral("a}") << 1;
    // Both parts are absent, yet it is one fault, as there is one fraction.
    QTest::newRow("empty parts") << QStringLiteral("{/}") << QStringLiteral("[|]")
                                 << QStringLiteral("/") << 1;
}

void QuizFile::formula()
{
    QFETCH(QString, row);
    QFETCH(QString, tree);
    QFETCH(QString, plain);
    QFETCH(int, problems);
    const MarkupParse parse = parseFormula(row);
    // The colons again reach the function past the variable of the same name.
    QCOMPARE(::tree(parse.nodes), tree);
    QCOMPARE(plainText(row), plain);
    QCOMPARE(parse.problems.size(), problems);
    // Escaped, any row shows as the characters it holds.
    QCOMPARE(::tree(parseFormula(escapeMarkup(row)).nodes), row);
    // A row escaped has no open braces left to complain of, even where the row itself had faults.
    QVERIFY(parseFormula(escapeMarkup(row)).problems.isEmpty());
}

void QuizFile::topicCountsAgreeInRussian_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("words");
    // The form goes by the last digit: «тема» after 1, «темы» after 2 to 4, «тем» after the
    // others. 11 to 14 are the exception and take «тем», in every hundred: 111 and 112 as well,
    // while 101 and 122 follow the rule.
    const std::pair<int, const char16_t *> table[] = {
        {0, u"0 тем"},     {1, u"1 тема"},    {2, u"2 темы"},     {3, u"3 темы"},
        {4, u"4 темы"},    {5, u"5 тем"},     {9, u"9 тем"},      {10, u"10 тем"},
        {11, u"11 тем"},   {12, u"12 тем"},   {14, u"14 тем"},    {15, u"15 тем"},
        {21, u"21 тема"},  {22, u"22 темы"},  {25, u"25 тем"},    {101, u"101 тема"},
        {111, u"111 тем"}, {112, u"112 тем"}, {122, u"122 темы"},
    };
    // The tag is the number itself, so a failing row names it.
    for (const auto &[n, words] : table)
        QTest::addRow("%d", n) << n << QString::fromUtf16(words);
}

void QuizFile::topicCountsAgreeInRussian()
{
    QFETCH(int, n);
    QFETCH(QString, words);
    QCOMPARE(topicCount(n), words);
    QCOMPARE(noErrorsMessage(n), QStringLiteral("Ошибок нет: ") + words);
    // No answers and no number of answers give the same text, so a quiz without them is not told
    // that it has 0.
    QCOMPARE(noErrorsMessage(n, 0), QStringLiteral("Ошибок нет: ") + words);
    QCOMPARE(noErrorsMessage(n, 14),
             QStringLiteral("Ошибок нет: ") + words + QStringLiteral(", ответов: 14"));
}

void QuizFile::aCheckCountsTheQuestionsWithAnAnswer()
{
    const QuizReading reading =
        readQuiz(utf8(QStringLiteral("Тема: А\n№1\na\nОтвет: 1\n№2\nb\nОтвет: 2\n"
                                     "Тема: Б\n№1\na\n№2\nb\nОтвет: 3\n")));
    QVERIFY2(reading.quiz, qPrintable(reading.errors.join(u'\n')));
    // Three of the four questions have one: questions are counted, not topics.
    QCOMPARE(answerCount(*reading.quiz), 3);
    QCOMPARE(answerCount(builtInQuiz()), 0);
}

void QuizFile::builtInQuizHasTheBuiltInTexts()
{
    const Quiz quiz = builtInQuiz();
    QCOMPARE(quiz.topics.size(), qsizetype(Content.size()));
    int texts = 0;
    // Each topic is compared with the table it is made from, in the same order.
    for (std::size_t i = 0; i < Content.size(); ++i) {
        const TopicText &t = quiz.topics[qsizetype(i)];
        const TopicContent &c = Content[i];
        QCOMPARE(t.line, 0);
        QCOMPARE(t.title.join(u'\n'), memoText(c.title));
        QCOMPARE(t.caption, QString::fromUtf8(c.window.caption));
        for (std::size_t q = 0; q < 2; ++q) {
            // The trailing empty rows are the board's, not the text's.
            QCOMPARE(t.questions[q].join(u'\n'), memoText(c.window.questions[q].lines));
            // The number of rows is compared too, so a row of nothing at the end cannot be lost or
            // added unnoticed.
            QCOMPARE(t.questions[q].size(), qsizetype(c.window.questions[q].lines.size()));
        }
        texts += int(t.title.size() + t.questions[0].size() + t.questions[1].size());
    }
    // The sum over all titles and questions, fixed as a number so that a change to the built-in
    // table shows up even when both sides change together.
    QCOMPARE(texts, 153);
    // The title and the window's caption differ in one letter, Е and Ё, so the caption cannot be
    // taken from the title here.
    QCOMPARE(quiz.topics[4].title, QStringList{QStringLiteral("Черный ящик")});
    QCOMPARE(quiz.topics[4].caption, QStringLiteral("Чёрный ящик"));
    // This question ends in a row of one space, which the writer has to guard; see
    // writtenFileIsUtf8WithBomAndCrlfHeadedByComments.
    QCOMPARE(quiz.topics[4].questions[1].back(), QStringLiteral(" "));
}

void QuizFile::builtInQuizRoundTrips()
{
    const Quiz quiz = builtInQuiz();
    seed(writeQuiz(quiz));
    const QuizReading reading = readQuiz(writeQuiz(quiz));
    QVERIFY2(reading.quiz, qPrintable(reading.errors.join(u'\n')));
    // The strings are compared first because they show where a difference lies; the comparison of
    // the whole quizzes after it also covers what dump() does not print.
    QCOMPARE(dump(withoutLines(*reading.quiz)), dump(quiz));
    QVERIFY(withoutLines(*reading.quiz) == quiz);
    // Written again, the same bytes.
    QCOMPARE(writeQuiz(*reading.quiz), writeQuiz(quiz));
}

void QuizFile::writtenFileIsUtf8WithBomAndCrlfHeadedByComments()
{
    const QByteArray bytes = writeQuiz(builtInQuiz());
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF# "));
    // Equal counts mean that each LF is part of a CRLF; the next check says the same of each CR,
    // so no lone one is left.
    QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
    QCOMPARE(bytes.count("\r"), bytes.count("\r\n"));
    QVERIFY(bytes.endsWith("\r\n"));
    // Three bytes are the mark, which would otherwise stand before the first # of the text.
    const QString text = QString::fromUtf8(bytes.mid(3));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    int comments = 0;
    // Counts the comment lines at the head up to the first line that is not one.
    while (lines[comments].startsWith(u'#'))
        ++comments;
    QVERIFY(comments >= 5);
    // Two spaces follow the colon: one is the separator the reader drops, the other belongs to the
    // title.
    QVERIFY(text.contains(QStringLiteral(
        "\r\nТема:  Занимательная \r\n     математика\r\n№1\r\n      1. Кощей  Бессмертный \r\n")));
    // The caption is written only where it differs from the one the title would give; the next
    // check looks at a topic where it does not.
    QVERIFY(text.contains(QStringLiteral("\r\nТема: Черный ящик\r\nОкно: Чёрный ящик\r\n№1\r\n")));
    QVERIFY(!text.contains(QStringLiteral("Окно: Занимательная математика")));
    // The last row is a single space. Its backslash keeps it from being dropped with the blank
    // line that separates the topics.
    QVERIFY(text.contains(QStringLiteral("противоударные.\r\n\\ \r\n\r\nТема:")));
    // Each topic line follows a line end, the first one too, as the comments stand before it.
    QCOMPARE(text.count(QStringLiteral("\r\nТема: ")), 9);
}

void QuizFile::trickyRowsRoundTrip()
{
    Quiz quiz;
    TopicText a;
    // Blank rows at both ends, and rows between them that would read as a new topic or a question.
    // Unescaped, any of them would change the structure of the file.
    a.title = {QStringLiteral(" "), QStringLiteral("Тема: вторая строка"), QStringLiteral("№1"),
               QStringLiteral("x^2"), QStringLiteral("\t")};
    a.caption = QStringLiteral("Окно со знаком ^ и \\");
    // Blank rows at the edges and in the middle, look-alikes of comments and of keywords in
    // several spellings, and backslashes that belong to the markup. Each has to come back exactly,
    // with its spaces.
    a.questions[0] = {QStringLiteral(""),
                      QStringLiteral("  "),
                      QStringLiteral("# не комментарий"),
                      QStringLiteral("   #"),
                      QStringLiteral("N 2"),
                      QStringLiteral("no.1:"),
                      QStringLiteral("Окно: x"),
                      QStringLiteral(""),
                      QStringLiteral(" \t "),
                      QStringLiteral("\\^2 \\\\ \\_"),
                      QStringLiteral("\\\\"),
                      QStringLiteral("ТЕМА : y"),
                      QStringLiteral(""),
                      QStringLiteral("   ")};
    a.questions[1] = {QStringLiteral("\\_"), QStringLiteral("Ответ: в вопросе")};
    // Answers obey the same rules, and a row like a further «Ответ:» must not start a second one.
    a.answers[0] = {
        QStringLiteral(" с пробелом"), QStringLiteral("№2"), QStringLiteral("# не комментарий"),
        QStringLiteral("Ответ: ещё"),  QStringLiteral(""),   QStringLiteral("x^2")};
    a.answers[1] = {QStringLiteral("\\\\ один")};
    quiz.topics << a;
    TopicText b;
    b.title = {QStringLiteral("# b"), QStringLiteral("\\\\")};
    // Set to what the reader would make of the title, since a topic without an «Окно:» line comes
    // back with just that.
    b.caption = defaultCaption(b.title);
    b.questions[0] = {QStringLiteral("№2")};
    b.questions[1] = {QStringLiteral("Рисунок: не рисунок")};
    // The line is 0, as withoutLines() leaves it in the quiz read back.
    b.pictures[0] = {QStringLiteral("рисунки/Угол ABC.png"), 0};
    b.pictures[1] = {QStringLiteral("q.jpg"), 0};
    quiz.topics << b;
    // Every construct, and rows that start with a root's word or an escaped brace, which are
    // markup, not the line escape.
    TopicText c;
    c.title = {QStringLiteral("{3/4} и 2{1/3}"), QStringLiteral("\\корень{x+1}"),
               QStringLiteral("Тема Дроби")};
    c.caption = defaultCaption(c.title);
    // The first two rows begin with a backslash that is markup. Dropping it as the line escape
    // would leave plain words and a group of braces instead.
    c.questions[0] = {QStringLiteral("\\корень{16} = √16 = 4"), QStringLiteral("\\{1; 2\\}"),
                      QStringLiteral("\\/ и \\√"),
                      QStringLiteral("{a+b/c-d} + √[3]{8} + x^(n+1) + 2^{3^2} + a_(k)")};
    c.questions[1] = {QStringLiteral("\\\\корень"), QStringLiteral("\\sqrt(2)")};
    // Rows that read as a keyword written wrong, which would come back as errors unescaped.
    TopicText slips;
    slips.title = {QStringLiteral("s")};
    slips.caption = defaultCaption(slips.title);
    slips.questions[0] = {QStringLiteral("Teмa: Дроби"), QStringLiteral("Тема 2: x"),
                          QStringLiteral("Oкнo: y"), QStringLiteral("Тема; z")};
    // A letter in place of the digit also reads as a misspelt keyword.
    slips.questions[1] = {QStringLiteral("№l")};
    slips.answers[0] = {QStringLiteral("Oтвет: 5")};
    quiz.topics << slips;
    quiz.topics << c;
    // A question of a picture alone.
    TopicText d;
    d.title = {QStringLiteral("c")};
    d.caption = defaultCaption(d.title);
    // The first question is left without rows and has a picture instead, which is enough for the
    // reader.
    d.questions[1] = {QStringLiteral("q")};
    d.pictures[0] = {QStringLiteral("только рисунок.gif"), 0};
    quiz.topics << d;
    seed(writeQuiz(quiz));
    const QuizReading reading = readQuiz(writeQuiz(quiz));
    // On failure the written file is printed after the messages, as their line numbers refer to
    // it.
    QVERIFY2(reading.quiz,
             qPrintable(reading.errors.join(u'\n') + QString::fromUtf8(writeQuiz(quiz))));
    QCOMPARE(dump(withoutLines(*reading.quiz)), dump(quiz));
    // The rows of the title are joined with a space and its two backslashes read as one, because
    // the caption is plain text.
    QCOMPARE(b.caption, QStringLiteral("# b \\"));
}

void QuizFile::examplesReadAndRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : exampleFiles)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void QuizFile::examplesReadAndRoundTrip()
{
    QFETCH(QString, name);
    const QByteArray bytes = exampleBytes(name.toLatin1().constData());
    // Also fails if the file could not be opened, as exampleBytes() then returns nothing.
    QVERIFY2(!bytes.isEmpty(), qPrintable(name));
    // Written as a teacher's Notepad writes: UTF-8 with a BOM and CRLF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
    QCOMPARE(bytes.count("\r"), bytes.count("\r\n"));
    const QuizReading reading = readQuizFile(QStringLiteral(MATHLESSON_EXAMPLES_DIR "/") + name);
    QVERIFY2(reading.quiz, qPrintable(reading.errors.join(u'\n')));
    // An example fills the board.
    QCOMPARE(reading.quiz->topics.size(), 9);
    bool raised = false, lowered = false;
    for (const TopicText &t : reading.quiz->topics) {
        for (const QStringList &q : t.questions) {
            QVERIFY(!q.isEmpty());
            // Keeps the questions of the examples to eight rows at most.
            QVERIFY2(q.size() <= 8, qPrintable(q.join(u'\n')));
            for (const QString &row : q) {
                // Looks at the flat runs of each row to see whether anything is raised.
                for (const MarkupRun &run : parseMarkup(row)) {
                    raised |= run.shift == MarkupRun::Raised;
                    lowered |= run.shift == MarkupRun::Lowered;
                }
            }
        }
    }
    QVERIFY(raised);
    Q_UNUSED(lowered);
    // The examples have comments, which are not part of a quiz and are lost in writing; so the
    // quizzes are compared, not the bytes.
    const QuizReading again = readQuiz(writeQuiz(*reading.quiz));
    QVERIFY2(again.quiz, qPrintable(again.errors.join(u'\n')));
    QCOMPARE(dump(withoutLines(*again.quiz)), dump(withoutLines(*reading.quiz)));
}

void QuizFile::readsAFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("викторина.quiz")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Windows-1251 on purpose: the encoding has to be recognised for a file from disk as for bytes
    // in memory.
    file.write(cp1251(topic("Дроби")));
    // Closed before reading, so that the buffered bytes are on disk.
    file.close();
    QCOMPARE(dump(readQuizFile(file.fileName())), QStringLiteral("Дроби # Дроби # a # b @1"));
}

void QuizFile::refusesAMissingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("нет.quiz"));
    // The folder exists and the file does not, so the message is about the file's name and place.
    // The path appears with the system's own slashes.
    const QuizReading reading = readQuizFile(path);
    QVERIFY(!reading.quiz);
    QCOMPARE(
        reading.errors,
        QStringList{QStringLiteral("Файл «%1» не найден. Проверьте, в какой папке он лежит и как "
                                   "называется.")
                        .arg(QDir::toNativeSeparators(path))});
}

void QuizFile::refusesAFolder()
{
    QTemporaryDir dir;
    // The folder itself is given as the file to read.
    const QuizReading reading = readQuizFile(dir.path());
    QVERIFY(!reading.quiz);
    // Dropped on the board, a folder of pictures is a folder too: no word of a quiz in it.
    QCOMPARE(reading.errors,
             QStringList{QStringLiteral("«%1» — это папка, а не файл викторины. Откройте сам файл "
                                        "викторины (.quiz), в этой папке он или в другой.")
                             .arg(QDir::toNativeSeparators(dir.path()))});
}

void QuizFile::refusesAnUnreadableFile()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no permission bits that keep a file's owner from reading it");
#else
    // Permissions do not bind root, so the file would be read and the test would fail without a
    // fault in the reader.
    if (geteuid() == 0)
        QSKIP("root reads a file whatever its permissions say");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("closed.quiz"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(topic("Дроби").toUtf8());
    file.close();
    // An empty set takes every right away, the owner's too.
    QVERIFY(file.setPermissions({}));
    const QuizReading reading = readQuizFile(path);
    // Given back before the checks, as a failing one leaves the function at once.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(!reading.quiz);
    QCOMPARE(
        reading.errors,
        QStringList{QStringLiteral("Файл «%1» не открывается: нет прав на его чтение. Скопируйте "
                                   "его к себе, например на рабочий стол, и откройте копию.")
                        .arg(path)});
#endif
}

void QuizFile::refusesADevice()
{
#ifdef Q_OS_WIN
    QSKIP("no device files to open by name on Windows");
#else
    // This device gives zeros without end, so the kind of file has to be found out before its
    // contents are read.
    QCOMPARE(readQuizFile(QStringLiteral("/dev/zero")).errors,
             QStringList{QStringLiteral(
                 "«/dev/zero» — не обычный файл, а устройство или канал. Откройте файл "
                 "викторины, сохранённый на диске.")});
#endif
}

void QuizFile::refusesATooLargeFileOnDisk()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.quiz"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(topic("Дроби").toUtf8());
    // Three MiB of spaces after a valid topic: the quiz would be sound if it were read, and the
    // size alone refuses it. The message for a file on disk names the file, which the one for
    // bytes in memory cannot.
    file.write(QByteArray(3 * 1024 * 1024, ' '));
    file.close();
    const QuizReading reading = readQuizFile(path);
    QVERIFY(!reading.quiz);
    QCOMPARE(
        reading.errors,
        QStringList{QStringLiteral("Файл «%1» слишком большой: 3,0 МБ, а файл викторины бывает "
                                   "не больше 1 МБ. Наверное, выбран не тот файл.")
                        .arg(QDir::toNativeSeparators(path))});
}

void QuizFile::readsAFileWhoseNameIsNotUtf8_data()
{
    // Both are raw bytes, since a QString could not carry them to the disk unchanged.
    QTest::addColumn<QByteArray>("folder"); // made in a new temporary folder, unless empty
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("the file's name") << QByteArray() << QByteArray("bad\xff\xfe.quiz");
    QTest::newRow("its folder's name")
        << QByteArray("\xcf\xf0\xe8\xec\xe5\xf0\xfb") << QByteArray("q.quiz");
    QTest::newRow("both, and a good name beside")
        << QByteArray("d\xff") << QByteArray("\xe4\xf0\xee\xe1\xe8.quiz");
}

// A name in another encoding than UTF-8 (a flash drive from an old system, an archive) comes to
// the board as Qt decodes it, each bad byte a U+FFFD, from the command line, a drop or the dialog:
// the file is read all the same.
void QuizFile::readsAFileWhoseNameIsNotUtf8()
{
#ifdef Q_OS_WIN
    QSKIP("Windows names files in UTF-16");
#else
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The path is kept in the system's own bytes from here on, and the files are made with POSIX
    // calls: going through QString would replace the bad bytes and create another name.
    QByteArray native = QFile::encodeName(dir.path());
    if (!folder.isEmpty()) {
        native += '/' + folder;
        QVERIFY(mkdir(native.constData(), 0700) == 0);
    }
    // Its neighbour differs in a good letter: only the one name reads as the file's.
    const QByteArray neighbour = native + "/other.quiz";
    native += '/' + name;
    // Both files are new (O_EXCL), and their topics have different titles, so the result tells
    // which of them was read.
    for (const QByteArray &path : {native, neighbour}) {
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        const QByteArray text = topic(path == native ? "Дроби" : "Другое").toUtf8();
        QCOMPARE(write(fd, text.constData(), size_t(text.size())), ssize_t(text.size()));
        close(fd);
    }
    const QString decoded = QFile::decodeName(native);
    // Makes sure the decoding did lose something; otherwise the test would only open a file by its
    // right name.
    QVERIFY(decoded.contains(QChar::ReplacementCharacter));
    const QuizReading reading = readQuizFile(decoded);
    QVERIFY2(reading.quiz, qPrintable(reading.errors.join(u'\n')));
    // The text is that of the file with the bad name, and not of its neighbour «Другое».
    QCOMPARE(dump(reading), QStringLiteral("Дроби # Дроби # a # b @1"));
#endif
}

void QuizFile::saysWhatKeptTheSystemFromGivingTheFile_data()
{
    QTest::addColumn<QString>("path");  // %1: a new temporary folder
    QTest::addColumn<QString>("error"); // %1: the path
    QTest::newRow("links that lead round")
        << QStringLiteral("%1/a.quiz")
        << QStringLiteral(
               "Файл «%1» не открыть: ссылки в пути к нему ведут по кругу, одна на другую. Откройте сам "
               "файл, а не ссылку на него.");
    // With 300 letters the name is past the 255 bytes Linux file systems commonly allow for one.
    QTest::newRow("a name longer than the system takes")
        << QStringLiteral("%1/") + QString(300, u'x') + QStringLiteral(".quiz")
        << QStringLiteral(
               "Путь к файлу «%1» слишком длинный для системы. Перенесите файл в папку поближе, например "
               "на рабочий стол, и откройте его оттуда.");
    // Linux gives an input/output error for reading the start of its own memory.
    QTest::newRow("an input/output error")
        << QStringLiteral("/proc/self/mem")
        << QStringLiteral(
               "Файл «%1» не читается (ошибка ввода-вывода: диск, флешка или сетевая папка не читается). "
               "Скопируйте его к себе, например на рабочий стол, и откройте копию.");
}

// Not "not found" where the file is there and the system will not give it: what it says, in
// Russian, as the rest of the sentence.
void QuizFile::saysWhatKeptTheSystemFromGivingTheFile()
{
#ifdef Q_OS_WIN
    QSKIP("symbolic links, names and /proc as Linux has them");
#else
    QFETCH(QString, path);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The target comes first: a.quiz leads to b.quiz and the next link leads back. They are made
    // for each row, though just the first one opens them.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("b.quiz")),
                        dir.filePath(QStringLiteral("a.quiz"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("a.quiz")),
                        dir.filePath(QStringLiteral("b.quiz"))));
    // The path under /proc has no %1 in it and stays as it is.
    path = path.arg(dir.path());
    const QuizReading reading = readQuizFile(path);
    QVERIFY(!reading.quiz);
    QCOMPARE(reading.errors, QStringList{error.arg(path)});
#endif
}

void QuizFile::writesAFile_data()
{
    QTest::addColumn<QString>("name");        // in a new temporary folder
    QTest::addColumn<QByteArray>("existing"); // a file there before, unless empty
    QTest::addColumn<QString>("error");       // %1: the folder; empty: written
    QTest::newRow("a new file") << QStringLiteral("образец.quiz") << QByteArray() << QString();
    // The older content is shorter than the new file and is no quiz, so anything left of it would
    // show when the file is read back.
    QTest::newRow("a file there before is replaced")
        << QStringLiteral("образец.quiz") << QByteArray("старое") << QString();
    // The folder is not made by the writer: a mistyped path is reported instead.
    QTest::newRow("a missing folder")
        << QStringLiteral("нет/образец.quiz") << QByteArray()
        << QStringLiteral(
               "Викторина не сохранена в «%1/нет/образец.quiz»: папки «%1/нет» нет. Сохраните её в "
               "другую папку, например на рабочий стол.");
}

void QuizFile::writesAFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, existing);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    if (!existing.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(existing);
    }
    const Quiz quiz = builtInQuiz();
    QString why;
    // The reason comes back through the pointer, in words meant for the user.
    const bool written = writeQuizFile(path, quiz, &why);
    if (!error.isEmpty()) {
        QVERIFY(!written);
        // Slashes are turned in the whole expected message, which covers both of the paths in it.
        QCOMPARE(why, QDir::toNativeSeparators(error.arg(dir.path())));
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    QVERIFY2(written, qPrintable(why));
    // Read back from the disk, so the writing itself is checked and not just writeQuiz().
    const QuizReading reading = readQuizFile(path);
    QVERIFY2(reading.quiz, qPrintable(reading.errors.join(u'\n')));
    QVERIFY(withoutLines(*reading.quiz) == quiz);
    // Nothing left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{name});
}

// Starts without a GUI application, as nothing here draws; the tests can run with no display.
QTEST_GUILESS_MAIN(QuizFile)
#include "tst_quizfile.moc"
