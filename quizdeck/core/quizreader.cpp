// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz file read: its text cut into lines, the lines sorted by kind, the topics checked, and
// every problem put in words a teacher can act on (quizmessages.cpp).
#include "quizfile.h"

#include "fileaccess_p.h"
#include "markup.h"
#include "quizlines_p.h"
#include "quizmessages_p.h"
#include "textdecoding_p.h"

#include <QDir>

#include <algorithm>

namespace quiz {

using namespace messages;

namespace {

// Counts every topic begun, good or bad; the one after the last allowed gives the line and header
// for the message about too many.
constexpr int boardTopics = 9;
// Past these a text cannot be read from a board, and laying it out would keep the program
// from answering for seconds: a word that breaks anywhere costs as the square of its length.
constexpr qsizetype longestWord = 1000;
// Counted for a title, a question or an answer separately, each row adding one to its own length.
constexpr qsizetype longestText = 20000;

// One row of a title, question or answer with the file line it came from. The escaped flag
// outlives the parsing, because trimming and the search for a lost question keyword must both
// leave escaped rows alone.
struct Row {
    QString text;
    int line;
    bool escaped;
};

// Drops the blank rows before and after, but never a row written with the line escape.
void trimBlankRows(QList<Row> &rows)
{
    auto droppable = [](const Row &r) { return !r.escaped && isBlank(r.text); };
    while (!rows.isEmpty() && droppable(rows.front()))
        rows.removeFirst();
    while (!rows.isEmpty() && droppable(rows.back()))
        rows.removeLast();
}

QStringList texts(const QList<Row> &rows)
{
    QStringList out;
    out.reserve(rows.size());
    for (const Row &r : rows)
        out << r.text;
    return out;
}

// Judged on the plain text, so rows made of markup alone count as empty too. An empty list also
// shows nothing, as all_of is true when there is nothing to test.
bool showsNothing(const QStringList &rows)
{
    return std::all_of(rows.begin(), rows.end(),
                       [](const QString &r) { return plainText(r).trimmed().isEmpty(); });
}

struct Problem {
    int line; // 0 for the file as a whole
    QString text;
};

// The topic being read. Its state says where the next plain row goes: Title until a window or
// question keyword, then Question or Answer. Discard swallows the rows of a repeated question or
// answer until a question keyword not yet seen, or the next topic.
struct Draft {
    enum State { Title, AfterWindow, Question, Answer, Discard };
    int line = 0;
    QString header; // the «Тема:» line as written
    QList<Row> title;
    std::optional<QString> caption;
    int captionLine = 0;
    // Index 0 is «№1» and index 1 is «№2» in all these arrays; the messages take the number, so
    // they are given the index plus one.
    std::array<QList<Row>, 2> questions;
    std::array<int, 2> questionLine{}; // 0: absent
    std::array<QList<Row>, 2> answers;
    std::array<int, 2> answerLine{}; // 0: none
    std::array<QuestionPicture, 2> pictures;
    State state = Title;
    int current = 0; // the question being read
    bool textAfterWindowReported = false;
};

// Takes the lines in file order, numbered from 1, then one call of finish(), without which the
// last topic would never be checked. The topics are of use only when problems stays empty.
class Parser
{
public:
    // nextIsKeyword: whether the next line that is neither blank nor a comment is «Окно:» or «№1».
    void feed(int number, QStringView raw, bool nextIsKeyword);
    void finish();

    QList<TopicText> topics;
    // In the order found, not the order of lines: a missing question is reported at its topic's
    // line, but only once the whole topic has been read.
    QList<Problem> problems;

private:
    void startTopic(int number, QStringView raw, const Line &line);
    void feedPreamble(int number, QStringView raw, const Line &line);
    void feedPicture(int number, QStringView value);
    void finishTopic();
    void checkMarkup(const QList<Row> &rows);

    std::optional<Draft> draft;
    int topicsSeen = 0;
    int tenthTopicLine = 0;
    QString tenthTopicHeader;

    // An index rather than a pointer, since the list may move its elements as it grows; -1 while
    // there is none. It holds because problems are only appended until finish().
    qsizetype preambleProblem = -1;
    int firstTopicWithoutColon = 0;
};

QString nameOf(const Draft &d, TopicForm form = TopicForm::AfterU)
{
    return topicName(defaultCaption(texts(d.title)), d.line, form);
}

void Parser::startTopic(int number, QStringView raw, const Line &line)
{
    // Must come before the draft is replaced below, or the previous topic would be lost unchecked.
    finishTopic();
    ++topicsSeen;
    if (topicsSeen == boardTopics + 1) {
        tenthTopicLine = number;
        tenthTopicHeader = raw.trimmed().toString();
    }
    Draft d;
    d.line = number;
    d.header = raw.toString();
    QStringView first = line.value;
    // The value after the keyword may have a line escape of its own. It is cut off here, and the
    // flag keeps the row from being trimmed even if nothing but blanks is left.
    const bool escaped = startsWithLineEscape(first);
    if (escaped)
        first = first.mid(1);
    d.title.append({first.toString(), number, escaped});
    draft = std::move(d);
}

// A line before the first «Тема:»: one problem for all of them.
void Parser::feedPreamble(int number, QStringView raw, const Line &line)
{
    if (line.kind == Kind::Text && isBlank(line.value) && !line.escaped)
        return;
    if (preambleProblem < 0) {
        preambleProblem = problems.size();
        problems.append({number, beforeFirstTopic(number, line.kind)});
    }
    // The likely cause: a «Тема» without its colon, here or a few lines further on.
    if (line.kind == Kind::Text && !firstTopicWithoutColon && looksLikeTopicWithoutColon(raw)) {
        firstTopicWithoutColon = number;
        problems[preambleProblem].text += topicWithoutColonHint(firstTopicWithoutColon);
    }
}

void Parser::feedPicture(int number, QStringView value)
{
    Draft &d = *draft;
    // Silent here, as the repeated keyword that led to Discard has already been reported.
    if (d.state == Draft::Discard)
        return;
    // Beside its question's text or its answer, never before the question's keyword.
    if (d.state != Draft::Question && d.state != Draft::Answer) {
        problems.append({number, pictureOutsideQuestion(number)});
        return;
    }
    // A picture written beside the answer still goes to the question's slot, so the two places
    // share one picture. A line that is refused leaves the slot as it was: after one without a
    // name, a good one is still accepted.
    QuestionPicture &picture = d.pictures[std::size_t(d.current)];
    const QString name = value.trimmed().toString();
    if (name.isEmpty())
        problems.append({number, pictureWithoutName(number)});
    else if (!picture.name.isEmpty())
        problems.append({number, secondPicture(number, d.current + 1, picture.line)});
    else if (!pictureNameStaysInFolder(name))
        problems.append({number, pictureOutsideFolder(number, name)});
    else
        picture = {name, number};
}

void Parser::feed(int number, QStringView raw, bool nextIsKeyword)
{
    Line line = classify(raw);
    // A keyword written wrong is named, and read as what it was meant to be: the lines after it
    // then raise nothing of their own.
    if (line.kind == Kind::Text && !line.escaped) {
        const Misspelt misspelt = misspeltKeyword(raw, nextIsKeyword);
        if (misspelt.slip != Misspelt::None) {
            problems.append({number, messages::misspeltKeyword(number, raw, misspelt)});
            line = Line{misspelt.kind, misspelt.value, false};
        }
    }
    if (line.kind == Kind::Comment)
        return;
    if (line.kind == Kind::Topic) {
        startTopic(number, raw, line);
        return;
    }
    // From here on a draft is needed. Once the first topic has started there always is one, since
    // startTopic() fills it again straight after finishing the last.
    if (!draft) {
        feedPreamble(number, raw, line);
        return;
    }
    Draft &d = *draft;
    switch (line.kind) {
    case Kind::Window: {
        if (d.state == Draft::Title) {
            // The caption is set even when empty, so a further window line is reported as the
            // second, and finishTopic() can tell an empty window from none at all.
            d.caption = line.value.trimmed().toString();
            d.captionLine = number;
            d.state = Draft::AfterWindow;
            if (d.caption->isEmpty())
                problems.append({number, emptyWindow(number)});
        } else if (d.state == Draft::AfterWindow) {
            problems.append({number, secondWindow(number, nameOf(d), d.captionLine)});
        } else {
            problems.append({number, windowAfterQuestion(number)});
        }
        return;
    }
    case Kind::Question1:
    case Kind::Question2: {
        const int q = line.kind == Kind::Question1 ? 0 : 1;
        if (d.questionLine[q]) {
            problems.append(
                {number, repeatedQuestion(number, nameOf(d), q + 1, d.questionLine[q])});
            // The first text stays as it is, and the rows of the repeat are dropped instead of
            // being mixed into it. With «№1», «№1», «№2» the second block is skipped and «№2» is
            // read as usual.
            d.state = Draft::Discard;
            return;
        }
        // Reported but still read, so that finishTopic() does not call the question missing as
        // well.
        if (q == 0 && d.questionLine[1])
            problems.append(
                {number, question1AfterQuestion2(number, nameOf(d), d.questionLine[1])});
        d.questionLine[q] = number;
        d.current = q;
        d.state = Draft::Question;
        return;
    }
    case Kind::Answer: {
        if (d.state == Draft::Title || d.state == Draft::AfterWindow) {
            problems.append({number, answerBeforeQuestion(number)});
            return;
        }
        if (d.state == Draft::Discard)
            return;
        const std::size_t q = std::size_t(d.current);
        if (d.answerLine[q]) {
            problems.append(
                {number, secondAnswer(number, d.current + 1, nameOf(d, TopicForm::Nominative),
                                      d.answerLine[q])});
            d.state = Draft::Discard;
            return;
        }
        // The text on the keyword's own line becomes the first row. If the answer begins on the
        // next line this row is blank, and trimBlankRows() removes it later.
        d.answerLine[q] = number;
        d.state = Draft::Answer;
        QStringView first = line.value;
        const bool escaped = startsWithLineEscape(first);
        if (escaped)
            first = first.mid(1);
        d.answers[q].append({first.toString(), number, escaped});
        return;
    }
    // The state is left alone, so the text may go on after the picture.
    case Kind::Picture: feedPicture(number, line.value); return;
    default: break;
    }
    const Row row{line.value.toString(), number, line.escaped};
    switch (d.state) {
    case Draft::Title: d.title.append(row); break;
    case Draft::AfterWindow:
        // One problem for each topic, however many rows follow the window line.
        if ((!isBlank(row.text) || row.escaped) && !d.textAfterWindowReported) {
            d.textAfterWindowReported = true;
            problems.append({number, textAfterWindow(number)});
        }
        break;
    case Draft::Question: d.questions[std::size_t(d.current)].append(row); break;
    case Draft::Answer: d.answers[std::size_t(d.current)].append(row); break;
    case Draft::Discard: break;
    }
}

void Parser::checkMarkup(const QList<Row> &rows)
{
    qsizetype length = 0;
    for (const Row &r : rows) {
        length += r.text.size() + 1;
        qsizetype word = 0, longest = 0;
        // Length of the longest run without a space, in UTF-16 units and within one row: for "ab
        // cde" word goes 1, 2, 0, 1, 2, 3 and longest ends at 3.
        for (const QChar c : r.text) {
            word = c.isSpace() ? 0 : word + 1;
            longest = std::max(longest, word);
        }
        if (longest > longestWord)
            problems.append({r.line, wordTooLong(r.line, longest, longestWord)});
    }
    if (length > longestText && !rows.isEmpty())
        problems.append({rows.first().line, textTooLong(rows.first().line, length, longestText)});
    for (const Row &r : rows) {
        // Each row is parsed by itself, so a brace opened in one row cannot be closed in the next.
        for (const MarkupProblem &problem : parseFormula(r.text).problems)
            problems.append({r.line, markupProblem(r.line, problem, r.text)});
    }
}

// The line of a text row of the topic that starts with question q's keyword followed by text.
int rowWithQuestionKeyword(const Draft &d, int q)
{
    // Here q is 1 or 2, not an index. Answers are not searched.
    for (const QList<Row> *part : {&d.title, &d.questions[0], &d.questions[1]}) {
        for (const Row &r : *part) {
            if (!r.escaped && questionKeywordWithText(r.text) == q)
                return r.line;
        }
    }
    return 0;
}

void Parser::finishTopic()
{
    if (!draft)
        return;
    Draft d = std::move(*draft);
    draft.reset();
    // Trimming comes before all checks, as they rely on the row counts: a title followed by one
    // blank line has a single row and so gets no hint about a question hidden in it.
    trimBlankRows(d.title);
    for (auto &q : d.questions)
        trimBlankRows(q);
    for (auto &a : d.answers)
        trimBlankRows(a);

    bool good = true;
    auto report = [&](int line, const QString &text) {
        problems.append({line, text});
        good = false;
    };
    // checkMarkup() adds to problems directly and does not touch good, so the count is compared as
    // well before the topic is kept.
    const int before = int(problems.size());

    TopicText topic;
    topic.line = d.line;
    topic.questionLines = d.questionLine;
    topic.title = texts(d.title);
    if (showsNothing(topic.title))
        report(d.line, noTitle(d.line));
    checkMarkup(d.title);
    for (int q = 0; q < 2; ++q) {
        const auto &rows = d.questions[std::size_t(q)];
        checkMarkup(rows);
        if (!d.questionLine[q]) {
            QString text = noQuestion(d.line, nameOf(d), q + 1);
            // A «№1» written on one line with the question's text is the likely cause; or no «№1»
            // at all, the question read as the title's further rows.
            if (const int hint = rowWithQuestionKeyword(d, q + 1))
                text += questionKeywordWithTextHint(hint, q + 1);
            else if (q == 0 && !d.caption && d.title.size() > 1)
                text += titleRowMayBeQuestionHint(d.title[1].line, d.title[1].text);
            report(d.line, text);
            continue;
        }
        QStringList question = texts(rows);
        topic.pictures[std::size_t(q)] = d.pictures[std::size_t(q)];
        // A picture alone is enough for a question; an answer has to show text.
        if (showsNothing(question) && d.pictures[std::size_t(q)].name.isEmpty())
            report(d.questionLine[q],
                   emptyQuestion(d.questionLine[q], q + 1, nameOf(d, TopicForm::Nominative)));
        topic.questions[std::size_t(q)] = std::move(question);
        if (const int answerLine = d.answerLine[std::size_t(q)]) {
            const auto &answer = d.answers[std::size_t(q)];
            checkMarkup(answer);
            QStringList shown = texts(answer);
            if (showsNothing(shown))
                report(answerLine,
                       emptyAnswer(answerLine, q + 1, nameOf(d, TopicForm::Nominative)));
            topic.answers[std::size_t(q)] = std::move(shown);
        }
    }
    topic.caption = d.caption ? *d.caption : defaultCaption(topic.title);
    if (good && problems.size() == before)
        topics.append(std::move(topic));
}

void Parser::finish()
{
    finishTopic();
    if (topicsSeen == 0) {
        QString text = noTopics();
        if (firstTopicWithoutColon)
            text += topicWithoutColonHint(firstTopicWithoutColon);
        // Without topics, the complaints about single lines give way to one about the whole file.
        // The hint is added anew, as the earlier one goes with them.
        problems.clear();
        problems.append({0, text});
        return;
    }
    // At the tenth topic's line, so that the list stays in the order of the lines.
    if (topicsSeen > boardTopics)
        problems.append({tenthTopicLine,
                         tooManyTopics(topicsSeen, boardTopics, tenthTopicLine, tenthTopicHeader)});
}

} // namespace

// Joins the rows that show something with a space: «Дроби», a blank row and «и проценты» give
// «Дроби и проценты».
QString defaultCaption(const QStringList &title)
{
    QStringList parts;
    for (const QString &row : title) {
        const QString part = plainText(row).trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u' ');
}

// Decides by the name alone, with both kinds of slash as separators on every system. "a/..\b.png"
// splits into "a", ".." and "b.png" and is refused, while "..a.png" passes. Any ".." is refused,
// even where the path would end inside the folder.
bool pictureNameStaysInFolder(QStringView name)
{
    if (name.isEmpty() || name[0] == u'/' || name[0] == u'\\')
        return false;
    // A drive, «C:» or «C:рисунок.png», on Windows; nowhere a name a teacher means as relative.
    if (name.size() >= 2 && name[1] == u':')
        return false;
    for (QStringView part : name.split(u'/')) {
        for (QStringView piece : part.split(u'\\')) {
            if (piece.trimmed() == u"..")
                return false;
        }
    }
    return true;
}

// Gives either a whole quiz or a list of errors, never a part of the topics.
QuizReading readQuiz(const QByteArray &bytes)
{
    QuizReading reading;
    if (bytes.size() > maxQuizFileBytes) {
        reading.errors << tooLarge(bytes.size());
        return reading;
    }
    DecodedText decoded = decodeText(bytes);
    if (!decoded.error.isEmpty()) {
        reading.errors << decoded.error;
        return reading;
    }

    const QStringView all(decoded.text);
    // Views into decoded.text, which must stay alive and unchanged until the parser is done.
    QList<QStringView> lines;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        lines.append(all.mid(start, end - start));
        // A CR LF pair is one line end, otherwise every line after it would be numbered wrongly.
        // For "a\r\nb" end moves from 1 to 2, and the next line starts at 3.
        if (end < all.size() && all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    // Whether each line is followed, past blanks and comments, by «Окно:» or «№1», as a topic's
    // first line is.
    QList<bool> keywordNext(lines.size(), false);
    bool next = false;
    // Backwards, so one pass is enough. For a title line, a blank and «№1», the last sets next,
    // the blank gets true and passes it on, and the title line gets true.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        keywordNext[i] = next;
        const Line line = classify(lines[i]);
        if (line.kind == Kind::Comment
            || (line.kind == Kind::Text && !line.escaped && isBlank(line.value)))
            continue;
        next = line.kind == Kind::Window || line.kind == Kind::Question1;
    }
    Parser parser;
    for (qsizetype i = 0; i < lines.size(); ++i)
        parser.feed(int(i) + 1, lines[i], keywordNext[i]);
    parser.finish();

    if (parser.problems.isEmpty() && !parser.topics.isEmpty()) {
        reading.quiz = Quiz{std::move(parser.topics)};
        return reading;
    }
    // Stable, so problems of the same line keep the order in which they were found.
    std::stable_sort(parser.problems.begin(), parser.problems.end(),
                     [](const Problem &a, const Problem &b) { return a.line < b.line; });
    for (const Problem &problem : parser.problems)
        reading.errors << problem.text;
    if (reading.errors.isEmpty()) // cannot happen: a file without topics is a problem
        reading.errors << QStringLiteral("В файле нет ни одной темы.");
    return reading;
}

QuizReading readQuizFile(const QString &path)
{
    QuizReading reading;
    const QString name = quoted(QDir::toNativeSeparators(path));
    // One byte more than allowed, so that a file over the limit shows in the bytes read even if
    // the size reported for it does not.
    const FileStart start = readFileStart(path, maxQuizFileBytes + 1);
    switch (start.outcome) {
    case FileStart::Outcome::Read: break;
    case FileStart::Outcome::Folder: reading.errors << isFolder(name); return reading;
    case FileStart::Outcome::Missing: reading.errors << notFound(name); return reading;
    case FileStart::Outcome::Irregular: reading.errors << notRegularFile(name); return reading;
    case FileStart::Outcome::NoPermission:
        reading.errors << cannotOpen(name, false, {});
        return reading;
    case FileStart::Outcome::LinkLoop: reading.errors << linkLoop(name); return reading;
    case FileStart::Outcome::PathTooLong: reading.errors << pathTooLong(name); return reading;
    case FileStart::Outcome::OpenFailed:
        reading.errors << cannotOpen(name, true, start.reason);
        return reading;
    case FileStart::Outcome::ReadFailed:
        reading.errors << cannotReadOn(name, start.reason);
        return reading;
    }
    if (start.bytes.size() > maxQuizFileBytes || start.size > maxQuizFileBytes) {
        reading.errors << tooLarge(std::max(start.size, qint64(start.bytes.size())), name);
        return reading;
    }
    return readQuiz(start.bytes);
}

} // namespace quiz
