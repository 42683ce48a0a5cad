// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz file: its bytes decoded by our own code (UTF-8, UTF-16 with a BOM, Windows-1251 by
// our own table, so that no codec of Qt's is needed), its lines sorted into keywords, comments
// and text, the topics checked, and every problem put in words a teacher can act on.
//
// The syntax, as the comment lines of a written file explain it:
// - «Тема: название» starts a topic; the rest of the line, less one space after the colon, is
//   the first row of the title; the lines after it up to «Окно:» or «№1» are further rows.
// - «Окно: заголовок» (optional, right after the title) is the question window's caption, plain
//   text, trimmed; without it the caption is defaultCaption(title).
// - «№1» and «№2» on lines of their own start the two questions; a question is every line up to
//   the next keyword line. Keywords: any case, spaces around them («тема :», «№ 1», «N1», «No1»).
// - A line whose first character other than a space or tab is «#» is a comment, anywhere.
// - Blank lines (empty or spaces and tabs only) are dropped before and after a title and a
//   question; inside, every line stays as written, spaces included.
// - A line (or the rest of the «Тема:» line) that starts with «\» not followed by ^, _ or \ is
//   text as it stands after that «\»: never a keyword, a comment or a blank to drop. This is how
//   writeQuiz writes the rows that would otherwise be read as something else; the built-in quiz
//   needs it once, for topic 5 question 2's last row, a single space.
#include "quizfile.h"

#include "content.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace quiz {

namespace {

constexpr int boardTopics = 9;
// Past these a text cannot be read from a board, and laying it out would keep the program
// from answering for seconds: a word that breaks anywhere costs as the square of its length.
constexpr qsizetype longestWord = 1000;
constexpr qsizetype longestText = 20000;

// Windows-1251, bytes 0x80 to 0xFF. 0x98 has no character; it maps to the C1 control U+0098 as
// Windows maps it, which the control check then refuses.
constexpr char16_t cp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Decodes well-formed UTF-8 into out; returns the offset of the first byte that is not part of
// well-formed UTF-8 (overlong forms, surrogates and code points past U+10FFFF included), or -1.
qsizetype decodeUtf8(const char *p, qsizetype n, QString &out)
{
    out.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const uchar c = uchar(p[i]);
        if (c < 0x80) {
            out.append(QChar(char16_t(c)));
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        char32_t least;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2, cp = c & 0x1F, least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, cp = c & 0x0F, least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07, least = 0x10000;
        } else {
            return i;
        }
        if (n - i < len)
            return i;
        for (int k = 1; k < len; ++k) {
            const uchar d = uchar(p[i + k]);
            if ((d & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        if (cp >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += len;
    }
    return -1;
}

// Decodes UTF-16 (after its BOM); returns the index of the first unit of an unpaired surrogate,
// or -1. n is even.
qsizetype decodeUtf16(const char *p, qsizetype n, bool bigEndian, QString &out)
{
    out.resize(n / 2);
    QChar *d = out.data();
    for (qsizetype i = 0; i < n / 2; ++i) {
        const uchar a = uchar(p[2 * i]), b = uchar(p[2 * i + 1]);
        d[i] = QChar(char16_t(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (d[i].isHighSurrogate()) {
            if (i + 1 < out.size() && d[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
            return i;
        }
        if (d[i].isLowSurrogate())
            return i;
    }
    return -1;
}

QString decodeCp1251(const char *p, qsizetype n)
{
    QString out(n, Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = uchar(p[i]);
        d[i] = QChar(c < 0x80 ? char16_t(c) : cp1251High[c - 0x80]);
    }
    return out;
}

// The number of the line that the character at index `at` of text stands on, counting CRLF,
// LF and CR as one line end each.
int lineOf(QStringView text, qsizetype at)
{
    int line = 1;
    for (qsizetype i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
            ++line;
    }
    return line;
}

bool isControl(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c <= 0x9F);
}

QString quoted(QStringView s)
{
    return QStringLiteral("«%1»").arg(s);
}

// At most `most` characters of s, with an ellipsis where cut, at a word's end where one is near.
QString shortened(QStringView s, qsizetype most = 40)
{
    if (s.size() <= most)
        return s.toString();
    QStringView cut = s.left(most - 1);
    if (!s[most - 1].isSpace()) {
        const qsizetype space = cut.lastIndexOf(u' ');
        if (space > most / 2)
            cut = cut.left(space);
    }
    return cut.trimmed().toString() + QStringLiteral("…");
}

QString atLine(int line)
{
    return QStringLiteral("Строка %1: ").arg(line);
}

// A file over the size limit; name is the quoted path, or empty for bytes read from memory.
QString tooLarge(qint64 bytes, const QString &name = {})
{
    return QStringLiteral("Файл %1слишком большой: %2 МБ, а файл викторины бывает не больше 1 МБ. "
                          "Наверное, выбран не тот файл.")
        .arg(name.isEmpty() ? QString() : name + u' ',
             QString::number(double(bytes) / (1024 * 1024), 'f', 1).replace(u'.', u','));
}

// A file that is there but cannot be read: what went wrong, and the way round it.
QString cannotRead(const QString &name, const QString &what)
{
    return QStringLiteral("Файл %1 %2. Скопируйте его к себе, например на рабочий стол, и откройте копию.")
        .arg(name, what);
}

bool isBlank(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

bool isMarkupEscape(QChar c)
{
    return c == u'^' || c == u'_' || c == u'\\';
}

// Whether s opens with the line escape: a «\» that is not the start of \^ \_ \\.
bool startsWithLineEscape(QStringView s)
{
    return !s.isEmpty() && s[0] == u'\\' && (s.size() == 1 || !isMarkupEscape(s[1]));
}

// ---------------------------------------------------------------------------------------------
// Lines

enum class Kind { Text, Comment, Topic, Window, Question1, Question2 };

struct Line {
    Kind kind = Kind::Text;
    QStringView value;  // a text line's row, a keyword's rest (Тема:, Окно:)
    bool escaped = false;  // a text row written with the line escape
};

QStringView skipSpaces(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace())
        ++i;
    return s.mid(i);
}

// The rest of the line after «word :» at its start (spaces around allowed, any case), or a null
// view when the line does not start so.
std::optional<QStringView> afterKeyword(QStringView line, QStringView word)
{
    QStringView s = skipSpaces(line);
    if (!s.startsWith(word, Qt::CaseInsensitive))
        return std::nullopt;
    s = s.mid(word.size());
    while (!s.isEmpty() && s[0].isSpace())
        s = s.mid(1);
    if (s.isEmpty() || s[0] != u':')
        return std::nullopt;
    s = s.mid(1);
    if (!s.isEmpty() && s[0] == u' ')
        s = s.mid(1);
    return s;
}

// 1 or 2 when the line is a question keyword: «№1», «№ 1», «N1», «No1», «No. 1», any case,
// spaces around, a dot or colon after the number allowed; else 0.
int questionKeyword(QStringView line)
{
    QString s;
    s.reserve(line.size());
    for (QChar c : line) {
        if (!c.isSpace())
            s.append(c.toLower());
    }
    if (s.endsWith(u'.') || s.endsWith(u':'))
        s.chop(1);
    if (s.size() < 2 || (s.back() != u'1' && s.back() != u'2'))
        return 0;
    const QStringView sign = QStringView(s).chopped(1);
    if (sign == u"№" || sign == u"n" || sign == u"no" || sign == u"no.")
        return s.back() == u'1' ? 1 : 2;
    return 0;
}

// The question keyword that a text row starts with, followed by more text on the same line
// («№1 Сократите дробь»): 1 or 2, else 0. Only for hints.
int questionKeywordWithText(QStringView row)
{
    QStringView s = skipSpaces(row);
    for (QStringView sign : {QStringView(u"№"), QStringView(u"no."), QStringView(u"no"), QStringView(u"n")}) {
        if (!s.startsWith(sign, Qt::CaseInsensitive))
            continue;
        QStringView rest = skipSpaces(s.mid(sign.size()));
        if (rest.size() >= 2 && (rest[0] == u'1' || rest[0] == u'2')
            && (rest[1].isSpace() || rest[1] == u'.' || rest[1] == u':' || rest[1] == u')')
            && !skipSpaces(rest.mid(2)).isEmpty())
            return rest[0] == u'1' ? 1 : 2;
        return 0;
    }
    return 0;
}

// Whether a line starts with the word «Тема» but lacks the colon that makes it a keyword.
bool looksLikeTopicWithoutColon(QStringView line)
{
    const QStringView s = skipSpaces(line);
    return s.startsWith(u"тема", Qt::CaseInsensitive) && !afterKeyword(line, u"тема")
           && (s.size() == 4 || !s[4].isLetter());
}

Line classify(QStringView raw)
{
    Line line;
    if (startsWithLineEscape(raw)) {
        line.value = raw.mid(1);
        line.escaped = true;
        return line;
    }
    const QStringView s = skipSpaces(raw);
    if (s.startsWith(u'#')) {
        line.kind = Kind::Comment;
        return line;
    }
    if (auto rest = afterKeyword(raw, u"тема")) {
        line.kind = Kind::Topic;
        line.value = *rest;
        return line;
    }
    if (auto rest = afterKeyword(raw, u"окно")) {
        line.kind = Kind::Window;
        line.value = *rest;
        return line;
    }
    if (const int q = questionKeyword(raw)) {
        line.kind = q == 1 ? Kind::Question1 : Kind::Question2;
        return line;
    }
    line.value = raw;
    return line;
}

// ---------------------------------------------------------------------------------------------
// Markup

struct MarkupScan {
    QList<MarkupRun> runs;
    qsizetype openBrace = -1;    // where a ^{ or _{ with no } stands
    qsizetype nestedBrace = -1;  // where a ^{ or _{ with a { inside it stands
};

MarkupScan scanMarkup(QStringView row)
{
    MarkupScan scan;
    auto add = [&scan](QStringView text, MarkupRun::Shift shift) {
        if (text.isEmpty())
            return;
        if (!scan.runs.isEmpty() && scan.runs.back().shift == shift)
            scan.runs.back().text += text;
        else
            scan.runs.append({text.toString(), shift});
    };
    const qsizetype n = row.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = row[i];
        if (c == u'\\') {
            if (i + 1 < n && isMarkupEscape(row[i + 1])) {
                add(row.mid(i + 1, 1), MarkupRun::Baseline);
                i += 2;
            } else {
                add(row.mid(i, 1), MarkupRun::Baseline);
                ++i;
            }
            continue;
        }
        if (c != u'^' && c != u'_') {
            qsizetype j = i + 1;
            while (j < n && row[j] != u'\\' && row[j] != u'^' && row[j] != u'_')
                ++j;
            add(row.mid(i, j - i), MarkupRun::Baseline);
            i = j;
            continue;
        }
        const auto shift = c == u'^' ? MarkupRun::Raised : MarkupRun::Lowered;
        qsizetype end = i;
        while (end < n && row[end] == c)
            ++end;
        if (end - i >= 2 || end == n || row[end].isSpace()) {
            add(row.mid(i, end - i), MarkupRun::Baseline);
            i = end;
            continue;
        }
        qsizetype j = i + 1;
        if (row[j] == u'{') {
            // Braces matched by depth, so that an inner group (which the reader refuses) is
            // drawn raised as written, with no stray «}» after it.
            QString group;
            int depth = 0;
            ++j;
            while (j < n && (row[j] != u'}' || depth > 0)) {
                if (row[j] == u'\\' && j + 1 < n && isMarkupEscape(row[j + 1])) {
                    group += row[j + 1];
                    j += 2;
                    continue;
                }
                if (row[j] == u'{') {
                    ++depth;
                    if (scan.nestedBrace < 0)
                        scan.nestedBrace = i;
                } else if (row[j] == u'}') {
                    --depth;
                }
                group += row[j];
                ++j;
            }
            if (j >= n)
                scan.openBrace = i;
            add(group, shift);
            i = j < n ? j + 1 : n;
            continue;
        }
        if (row[j] == u'\\' && j + 1 < n && isMarkupEscape(row[j + 1])) {
            add(row.mid(j + 1, 1), shift);
            i = j + 2;
            continue;
        }
        auto isDigit = [&](qsizetype k) { return k < n && row[k] >= u'0' && row[k] <= u'9'; };
        if ((row[j] == u'-' || row[j] == u'−') && isDigit(j + 1))
            ++j;
        if (isDigit(j)) {
            while (isDigit(j))
                ++j;
        } else {
            j += (row[j].isHighSurrogate() && j + 1 < n && row[j + 1].isLowSurrogate()) ? 2 : 1;
        }
        add(row.mid(i + 1, j - i - 1), shift);
        i = j;
    }
    return scan;
}

// ---------------------------------------------------------------------------------------------
// Topics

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

bool showsNothing(const QStringList &rows)
{
    return std::all_of(rows.begin(), rows.end(), [](const QString &r) { return plainText(r).trimmed().isEmpty(); });
}

struct Problem {
    int line;  // 0 for the file as a whole
    QString text;
};

struct Draft {
    enum State { Title, AfterWindow, Question, Discard };
    int line = 0;
    QString header;  // the «Тема:» line as written
    QList<Row> title;
    std::optional<QString> caption;
    int captionLine = 0;
    std::array<QList<Row>, 2> questions;
    std::array<int, 2> questionLine{};  // 0: absent
    State state = Title;
    int current = 0;  // the question being read
    bool textAfterWindowReported = false;
};

class Parser
{
public:
    void feed(int number, QStringView raw);
    void finish();

    QList<TopicText> topics;
    QList<Problem> problems;

private:
    void finishTopic();
    // How a message names a topic: «у темы «Дроби»» or «тема «Дроби»».
    enum class Form { AfterU, Nominative };
    QString nameOf(const Draft &d, Form form = Form::AfterU) const;
    void checkMarkup(const QList<Row> &rows);

    std::optional<Draft> draft;
    int topicsSeen = 0;
    int tenthTopicLine = 0;
    QString tenthTopicHeader;
    QString noColonHint() const
    {
        return QStringLiteral(" В строке %1 после слова «Тема» нет двоеточия: напишите «Тема: название».")
            .arg(firstTopicWithoutColon);
    }

    qsizetype preambleProblem = -1;
    int firstTopicWithoutColon = 0;
};

QString Parser::nameOf(const Draft &d, Form form) const
{
    const QString noun = form == Form::AfterU ? QStringLiteral("у темы") : QStringLiteral("тема");
    const QString name = defaultCaption(texts(d.title));
    if (name.isEmpty())
        return QStringLiteral("%1 в строке %2").arg(noun).arg(d.line);
    return noun + u' ' + quoted(shortened(name));
}

void Parser::feed(int number, QStringView raw)
{
    const Line line = classify(raw);
    if (line.kind == Kind::Comment)
        return;
    if (line.kind == Kind::Topic) {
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
        const bool escaped = startsWithLineEscape(first);
        if (escaped)
            first = first.mid(1);
        d.title.append({first.toString(), number, escaped});
        draft = std::move(d);
        return;
    }
    if (!draft) {
        if (line.kind == Kind::Text && isBlank(line.value) && !line.escaped)
            return;
        if (preambleProblem < 0) {
            QString what;
            switch (line.kind) {
            case Kind::Window: what = QStringLiteral("строка «Окно:» стоит"); break;
            case Kind::Question1: what = QStringLiteral("«№1» стоит"); break;
            case Kind::Question2: what = QStringLiteral("«№2» стоит"); break;
            default: what = QStringLiteral("текст"); break;
            }
            preambleProblem = problems.size();
            problems.append({number, atLine(number) + what
                                         + QStringLiteral(" до первой строки «Тема:». Каждая тема начинается "
                                                          "строкой «Тема: название»; пояснения для себя "
                                                          "начните со знака «#».")});
        }
        // The likely cause: a «Тема» without its colon, here or a few lines further on.
        if (line.kind == Kind::Text && !firstTopicWithoutColon && looksLikeTopicWithoutColon(raw)) {
            firstTopicWithoutColon = number;
            problems[preambleProblem].text += noColonHint();
        }
        return;
    }
    Draft &d = *draft;
    switch (line.kind) {
    case Kind::Window: {
        if (d.state == Draft::Title) {
            d.caption = line.value.trimmed().toString();
            d.captionLine = number;
            d.state = Draft::AfterWindow;
            if (d.caption->isEmpty())
                problems.append({number, atLine(number)
                                     + QStringLiteral("после «Окно:» ничего не написано. Напишите "
                                                      "заголовок окна вопроса или удалите эту строку: "
                                                      "тогда заголовком будет название темы.")});
        } else if (d.state == Draft::AfterWindow) {
            problems.append({number, atLine(number)
                                 + QStringLiteral("%1 уже есть строка «Окно:» (строка %2). Оставьте одну.")
                                       .arg(nameOf(d), QString::number(d.captionLine))});
        } else {
            problems.append({number, atLine(number)
                                 + QStringLiteral("строка «Окно:» стоит после вопроса. Перенесите её "
                                                  "сразу под название темы, перед «№1».")});
        }
        return;
    }
    case Kind::Question1:
    case Kind::Question2: {
        const int q = line.kind == Kind::Question1 ? 0 : 1;
        if (d.questionLine[q]) {
            problems.append({number, atLine(number)
                                 + QStringLiteral("%1 второй раз встречается «№%2» (первый — в строке %3). "
                                                  "У темы два вопроса, «№1» и «№2»; если это начало "
                                                  "новой темы, поставьте перед ним строку «Тема: название».")
                                       .arg(nameOf(d), QString::number(q + 1),
                                            QString::number(d.questionLine[q]))});
            d.state = Draft::Discard;
            return;
        }
        if (q == 0 && d.questionLine[1]) {
            problems.append({number, atLine(number)
                                 + QStringLiteral("%1 вопрос «№1» стоит после «№2» (строка %2). "
                                                  "Поставьте «№1» первым.")
                                       .arg(nameOf(d), QString::number(d.questionLine[1]))});
        }
        d.questionLine[q] = number;
        d.current = q;
        d.state = Draft::Question;
        return;
    }
    default:
        break;
    }
    const Row row{line.value.toString(), number, line.escaped};
    switch (d.state) {
    case Draft::Title:
        d.title.append(row);
        break;
    case Draft::AfterWindow:
        if ((!isBlank(row.text) || row.escaped) && !d.textAfterWindowReported) {
            d.textAfterWindowReported = true;
            problems.append({number, atLine(number)
                                 + QStringLiteral("текст между «Окно:» и «№1» не относится ни к названию, "
                                                  "ни к вопросу. Название пишут до строки «Окно:», "
                                                  "вопрос — под строкой «№1».")});
        }
        break;
    case Draft::Question:
        d.questions[std::size_t(d.current)].append(row);
        break;
    case Draft::Discard:
        break;
    }
}

void Parser::checkMarkup(const QList<Row> &rows)
{
    qsizetype length = 0;
    for (const Row &r : rows) {
        length += r.text.size() + 1;
        qsizetype word = 0, longest = 0;
        for (const QChar c : r.text) {
            word = c.isSpace() ? 0 : word + 1;
            longest = std::max(longest, word);
        }
        if (longest > longestWord) {
            problems.append({r.line, atLine(r.line)
                                         + QStringLiteral("в строке слово из %1 знаков без пробела, а в окне "
                                                          "помещается слово не длиннее %2. Разделите его "
                                                          "пробелами или переносами строк.")
                                               .arg(longest)
                                               .arg(longestWord)});
        }
    }
    if (length > longestText && !rows.isEmpty()) {
        problems.append({rows.first().line, atLine(rows.first().line)
                                                + QStringLiteral("с этой строки начинается текст из %1 знаков, а "
                                                                 "с доски можно прочесть не больше %2. Сократите его.")
                                                      .arg(length)
                                                      .arg(longestText)});
    }
    for (const Row &r : rows) {
        const MarkupScan scan = scanMarkup(r.text);
        if (scan.openBrace >= 0) {
            const bool raised = r.text[scan.openBrace] == u'^';
            problems.append({r.line, atLine(r.line)
                                         + QStringLiteral("у скобки «{» после «%1» нет закрывающей «}» (%2). "
                                                          "Допишите «}» после того, что должно стоять %3.")
                                               .arg(QString(r.text[scan.openBrace]), quoted(shortened(r.text.mid(scan.openBrace), 30)),
                                                    raised ? QStringLiteral("вверху") : QStringLiteral("внизу"))});
        }
        if (scan.nestedBrace >= 0) {
            const QString shown = quoted(shortened(r.text.mid(scan.nestedBrace), 30));
            problems.append({r.line, atLine(r.line)
                                         + (r.text[scan.nestedBrace] == u'^'
                                                ? QStringLiteral("степень внутри степени (%1) программа не показывает: "
                                                                 "внутри «^{…}» второй скобки «{» быть не может. "
                                                                 "Напишите, например, 2^{100} или (10^2)^2.")
                                                : QStringLiteral("индекс внутри индекса (%1) программа не показывает: "
                                                                 "внутри «_{…}» второй скобки «{» быть не может. "
                                                                 "Напишите, например, a_{n1} или a_{n+1}."))
                                               .arg(shown)});
        }
    }
}

// The line of a text row of the topic that starts with question q's keyword followed by text.
int rowWithQuestionKeyword(const Draft &d, int q)
{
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
    trimBlankRows(d.title);
    for (auto &q : d.questions)
        trimBlankRows(q);

    bool good = true;
    auto report = [&](int line, const QString &text) {
        problems.append({line, text});
        good = false;
    };
    const int before = int(problems.size());

    TopicText topic;
    topic.line = d.line;
    topic.title = texts(d.title);
    if (showsNothing(topic.title)) {
        report(d.line, atLine(d.line)
                           + QStringLiteral("у темы нет названия. Напишите его после «Тема:», "
                                            "например «Тема: Дроби»."));
    }
    checkMarkup(d.title);
    for (int q = 0; q < 2; ++q) {
        const auto &rows = d.questions[std::size_t(q)];
        checkMarkup(rows);
        if (!d.questionLine[q]) {
            QString text = atLine(d.line)
                           + QStringLiteral("%1 нет вопроса №%2. Добавьте строку «№%2», а под ней — "
                                            "текст вопроса.")
                                 .arg(nameOf(d), QString::number(q + 1));
            // A «№1» written on one line with the question's text is the likely cause; or no «№1»
            // at all, the question read as the title's further rows.
            if (const int hint = rowWithQuestionKeyword(d, q + 1)) {
                text += QStringLiteral(" В строке %1 «№%2» стоит в одной строке с текстом: "
                                       "оставьте «№%2» в строке одно, а текст перенесите "
                                       "на следующую строку.")
                            .arg(hint)
                            .arg(q + 1);
            } else if (q == 0 && !d.caption && d.title.size() > 1) {
                text += QStringLiteral(" Если строка %1 («%2») — уже вопрос, поставьте над ней "
                                       "строку «№1»: сейчас она читается как название.")
                            .arg(d.title[1].line)
                            .arg(shortened(d.title[1].text.trimmed(), 30));
            }
            report(d.line, text);
            continue;
        }
        QStringList question = texts(rows);
        if (showsNothing(question)) {
            report(d.questionLine[q], atLine(d.questionLine[q])
                                          + QStringLiteral("вопрос №%1 пустой (%2). Напишите текст "
                                                           "вопроса под строкой «№%1».")
                                                .arg(q + 1)
                                                .arg(nameOf(d, Form::Nominative)));
        }
        topic.questions[std::size_t(q)] = std::move(question);
    }
    topic.caption = d.caption ? *d.caption : defaultCaption(topic.title);
    if (good && problems.size() == before)
        topics.append(std::move(topic));
}

void Parser::finish()
{
    finishTopic();
    if (topicsSeen == 0) {
        QString text = QStringLiteral("В файле нет ни одной темы. Каждая тема начинается строкой "
                                      "«Тема: название», под ней — «№1» с первым вопросом и «№2» "
                                      "со вторым.");
        if (firstTopicWithoutColon)
            text += noColonHint();
        problems.clear();
        problems.append({0, text});
        return;
    }
    if (topicsSeen > boardTopics) {
        // At the tenth topic's line, so that the list stays in the order of the lines.
        problems.append({tenthTopicLine, QStringLiteral("В файле %1, а на доске помещается %2 (строка %3: %4). "
                                                        "Уберите лишние темы или перенесите их в другой файл.")
                                             .arg(topicCount(topicsSeen))
                                             .arg(boardTopics)
                                             .arg(tenthTopicLine)
                                             .arg(quoted(shortened(tenthTopicHeader)))});
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

QList<MarkupRun> parseMarkup(QStringView row)
{
    return scanMarkup(row).runs;
}

QString plainText(QStringView markup)
{
    QString out;
    for (const MarkupRun &run : scanMarkup(markup).runs)
        out += run.text;
    return out;
}

QString escapeMarkup(QStringView plain)
{
    QString out;
    out.reserve(plain.size());
    for (QChar c : plain) {
        if (isMarkupEscape(c))
            out += u'\\';
        out += c;
    }
    return out;
}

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

QString topicCount(int topics)
{
    const int tens = topics % 100, ones = topics % 10;
    const char16_t *noun = u"тем";
    if (ones == 1 && tens != 11)
        noun = u"тема";
    else if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        noun = u"темы";
    return QStringLiteral("%1 %2").arg(topics).arg(QStringView(noun));
}

QString noErrorsMessage(int topics)
{
    return QStringLiteral("Ошибок нет: %1").arg(topicCount(topics));
}

Quiz builtInQuiz()
{
    Quiz quiz;
    auto rows = [](std::span<const char *const> lines) {
        QStringList out;
        for (const char *line : lines)
            out << escapeMarkup(QString::fromUtf8(line));
        return out;
    };
    for (const TopicContent &content : Content) {
        TopicText topic;
        topic.title = rows(content.title.lines);
        topic.caption = QString::fromUtf8(content.window.caption);
        for (std::size_t q = 0; q < 2; ++q)
            topic.questions[q] = rows(content.window.questions[q].lines);
        quiz.topics.append(std::move(topic));
    }
    return quiz;
}

QuizReading readQuiz(const QByteArray &bytes)
{
    QuizReading reading;
    auto refuse = [&reading](const QString &why) {
        reading.errors << why;
        return reading;
    };
    if (bytes.size() > maxQuizFileBytes)
        return refuse(tooLarge(bytes.size()));

    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    QString text;
    auto starts = [&](std::initializer_list<uchar> bom) {
        if (n < qsizetype(bom.size()))
            return false;
        return std::equal(bom.begin(), bom.end(), reinterpret_cast<const uchar *>(p));
    };
    // The bad byte is never ASCII, so two hex digits; text is what was decoded before it.
    auto damagedUtf8 = [&](qsizetype bad) {
        return refuse(atLine(lineOf(text, text.size()))
                      + QStringLiteral("испорченный знак (байт %1): файл записан в кодировке UTF-8, "
                                       "но этот знак в ней не читается. Откройте файл в Блокноте, "
                                       "исправьте или наберите заново эту строку и сохраните файл "
                                       "в кодировке UTF-8.")
                            .arg(QStringLiteral("0x") + QString::number(uchar(p[bad]), 16).toUpper()));
    };
    if (starts({0xEF, 0xBB, 0xBF})) {
        const qsizetype bad = decodeUtf8(p + 3, n - 3, text);
        if (bad >= 0)
            return damagedUtf8(3 + bad);
    } else if (starts({0xFF, 0xFE}) || starts({0xFE, 0xFF})) {
        const bool big = uchar(p[0]) == 0xFE;
        if ((n - 2) % 2 != 0) {
            return refuse(QStringLiteral("Файл в кодировке Юникод (UTF-16) обрывается посреди знака: "
                                         "он испорчен или сохранён не до конца. Откройте его в "
                                         "Блокноте и сохраните заново в кодировке UTF-8."));
        }
        const qsizetype bad = decodeUtf16(p + 2, n - 2, big, text);
        if (bad >= 0) {
            return refuse(atLine(lineOf(text, bad))
                          + QStringLiteral("испорченный знак в кодировке Юникод (UTF-16). Откройте "
                                           "файл в Блокноте, исправьте эту строку и сохраните его "
                                           "в кодировке UTF-8."));
        }
    } else if (const qsizetype bad = decodeUtf8(p, n, text); bad >= 0) {
        // Multi-byte UTF-8 before the bad byte: a UTF-8 file with one damaged place, which read
        // as Windows-1251 would turn every letter into nonsense. Otherwise the code page Notepad
        // on a Russian Windows saved in.
        const bool utf8 = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; });
        if (utf8)
            return damagedUtf8(bad);
        text = decodeCp1251(p, n);
    }

    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isControl(text[i].unicode())) {
            return refuse(atLine(lineOf(text, i))
                          + QStringLiteral("в файле есть управляющий знак (код %1): это двоичные "
                                           "данные, а не текст. Выберите файл викторины, написанный "
                                           "в Блокноте, или сохраните этот в Блокноте как текст "
                                           "в кодировке UTF-8.")
                                .arg(text[i].unicode()));
        }
    }

    Parser parser;
    const QStringView all(text);
    qsizetype start = 0;
    int number = 0;
    while (start < all.size()) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        parser.feed(++number, all.mid(start, end - start));
        if (end < all.size() && all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    parser.finish();

    if (parser.problems.isEmpty() && !parser.topics.isEmpty()) {
        reading.quiz = Quiz{std::move(parser.topics)};
        return reading;
    }
    std::stable_sort(parser.problems.begin(), parser.problems.end(),
                     [](const Problem &a, const Problem &b) { return a.line < b.line; });
    for (const Problem &problem : parser.problems)
        reading.errors << problem.text;
    if (reading.errors.isEmpty())  // cannot happen: a file without topics is a problem
        reading.errors << QStringLiteral("В файле нет ни одной темы.");
    return reading;
}

QuizReading readQuizFile(const QString &path)
{
    QuizReading reading;
    const QString name = quoted(QDir::toNativeSeparators(path));
    const QFileInfo info(path);
    if (info.isDir()) {
        reading.errors << QStringLiteral("%1 — это папка, а не файл. Откройте файл викторины, "
                                         "который лежит в ней.")
                              .arg(name);
        return reading;
    }
    if (!info.exists()) {
        reading.errors << QStringLiteral("Файл %1 не найден. Проверьте, в какой папке он лежит "
                                         "и как называется.")
                              .arg(name);
        return reading;
    }
    if (!info.isFile()) {
        // A device, a pipe or a socket: reading it may never end.
        reading.errors << QStringLiteral("%1 — не обычный файл, а устройство или канал. Откройте файл "
                                         "викторины, сохранённый на диске.")
                              .arg(name);
        return reading;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.errors << cannotRead(name, info.isReadable()
                                               ? QStringLiteral("не открывается: система не даёт его прочитать (%1)")
                                                     .arg(file.errorString())
                                               : QStringLiteral("не открывается: нет прав на его чтение"));
        return reading;
    }
    const QByteArray bytes = file.read(maxQuizFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        reading.errors << cannotRead(name, QStringLiteral("не читается (%1)").arg(file.errorString()));
        return reading;
    }
    if (bytes.size() > maxQuizFileBytes || file.size() > maxQuizFileBytes) {
        reading.errors << tooLarge(std::max(file.size(), qint64(bytes.size())), name);
        return reading;
    }
    return readQuiz(bytes);
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

// The rows of a title or question as lines of the file: with the line escape where a row would
// otherwise read as a keyword, a comment or a blank to drop, or where it starts with a lone «\».
// The first row of a title goes on the «Тема:» line, where keywords and comments are not looked
// for.
void writeRows(QString &out, const QStringList &rows, bool firstOnKeywordLine)
{
    auto blankUpTo = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (!isBlank(rows[i]))
                return false;
        }
        return true;
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString &row = rows[i];
        bool escape = startsWithLineEscape(row);
        if (isBlank(row) && (blankUpTo(0, i) || blankUpTo(i + 1, rows.size())))
            escape = true;
        if (!(firstOnKeywordLine && i == 0) && classify(row).kind != Kind::Text)
            escape = true;
        if (escape)
            out += u'\\';
        out += row;
        out += QStringLiteral("\r\n");
    }
}

} // namespace

QByteArray writeQuiz(const Quiz &quiz)
{
    QString out = QStringLiteral(
        "# Викторина для программы quizdeck. Строки со знаком «#» в начале программа не читает.\r\n"
        "# Каждая тема начинается строкой «Тема: название». Следующие строки до «Окно:» или «№1» —\r\n"
        "# тоже название: так оно делится на строки на доске.\r\n"
        "# «Окно: заголовок» (можно не писать) — заголовок окна с вопросами; без этой строки\r\n"
        "# заголовком будет название темы. Знаки ^ и _ здесь — просто знаки.\r\n"
        "# «№1» и «№2», каждый в отдельной строке, начинают два вопроса темы; вопрос — все строки\r\n"
        "# до следующей такой строки. Тем от 1 до 9, в порядке на доске: слева направо, сверху вниз.\r\n"
        "# Строки вопроса остаются как написаны, с пробелами в начале и в конце; пустые строки\r\n"
        "# до и после вопроса не в счёт.\r\n"
        "# Степени и индексы: x^2, 2^10, 10^-3, a_1, a_12 — одна буква или число; x^{n+1}, a_{k-1} —\r\n"
        "# всё, что в скобках. Сами знаки ^ _ \\ пишут так: \\^ \\_ \\\\.\r\n"
        "# Строка, которая начинается со знака «\\» (но не с \\^ \\_ \\\\), — просто текст: сам «\\»\r\n"
        "# не показывается. Так пишут строку, похожую на «Тема:», «№1» или на пояснение с «#»,\r\n"
        "# и строку из одних пробелов в начале или в конце вопроса.\r\n");
    for (const TopicText &topic : quiz.topics) {
        out += QStringLiteral("\r\nТема:");
        if (!topic.title.isEmpty())
            out += u' ';
        else
            out += QStringLiteral("\r\n");
        writeRows(out, topic.title, true);
        if (topic.caption != defaultCaption(topic.title))
            out += QStringLiteral("Окно: %1\r\n").arg(topic.caption);
        for (int q = 0; q < 2; ++q) {
            out += QStringLiteral("№%1\r\n").arg(q + 1);
            writeRows(out, topic.questions[std::size_t(q)], false);
        }
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

bool writeQuizFile(const QString &path, const Quiz &quiz, QString *error)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    QString why;
    if (info.isDir()) {
        why = QStringLiteral("это папка, а не файл");
    } else if (!folder.isDir()) {
        why = QStringLiteral("папки %1 нет").arg(quoted(QDir::toNativeSeparators(folder.filePath())));
    } else {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            why = folder.isWritable() ? QStringLiteral("система не даёт создать файл (%1)").arg(file.errorString())
                                      : QStringLiteral("нет прав на запись в эту папку");
        } else if (file.write(writeQuiz(quiz)) < 0 || !file.commit()) {
            why = QStringLiteral("файл не записан до конца (%1)").arg(file.errorString());
        } else {
            return true;
        }
    }
    if (error) {
        *error = QStringLiteral("Викторина не сохранена в %1: %2. Сохраните её в другую папку, например "
                                "на рабочий стол.")
                     .arg(quoted(QDir::toNativeSeparators(path)), why);
    }
    return false;
}

} // namespace quiz
