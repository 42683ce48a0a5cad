// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textdecoding_p.h"

#include "quizmessages_p.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace quiz {

namespace {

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

// The lower-case Cyrillic letters of two other Russian code pages, by byte from 0x80; 0 for the
// rest. Only to tell them from Windows-1251.
constexpr char16_t koi8rLetters[32] = {
    u'ю', u'а', u'б', u'ц', u'д', u'е', u'ф', u'г', u'х', u'и', u'й', u'к', u'л', u'м', u'н', u'о',
    u'п', u'я', u'р', u'с', u'т', u'у', u'ж', u'в', u'ь', u'ы', u'з', u'ш', u'э', u'щ', u'ч', u'ъ'};

char16_t koi8rLetter(uchar c)
{
    return c >= 0xC0 ? koi8rLetters[(c - 0xC0) % 32] : 0;
}

char16_t cp866Letter(uchar c)
{
    if (c >= 0x80 && c <= 0xAF)
        return char16_t(u'а' + (c - 0x80) % 32);
    if (c >= 0xE0 && c <= 0xEF)
        return char16_t(u'р' + (c - 0xE0));
    return 0;
}

char16_t cp1251Letter(uchar c)
{
    return c >= 0xC0 ? char16_t(u'а' + (c - 0xC0) % 32) : 0;
}

// Whether a line of the bytes starts with the word «тема» in the code page of letter.
template <typename Letter>
bool hasTopicLine(const char *p, qsizetype n, Letter letter)
{
    constexpr char16_t word[] = {u'т', u'е', u'м', u'а'};
    bool lineStart = true;
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = uchar(p[i]);
        if (c == '\n' || c == '\r') {
            lineStart = true;
            continue;
        }
        if (!lineStart || c == ' ' || c == '\t')
            continue;
        lineStart = false;
        if (n - i < 4)
            return false;
        bool match = true;
        for (int k = 0; k < 4 && match; ++k)
            match = letter(uchar(p[i + k])) == word[k];
        if (match)
            return true;
    }
    return false;
}

// What kind of file the bytes start as, where they are one a teacher may pick or drop by
// mistake: a picture or a document.
QString fileKind(const QByteArray &bytes)
{
    const struct {
        const char *signature;
        int size;
        const char16_t *what;
    } kinds[] = {
        {"\x89PNG\r\n\x1a\n", 8, u"рисунок"},
        {"\xFF\xD8\xFF", 3, u"рисунок"},
        {"GIF87a", 6, u"рисунок"},
        {"GIF89a", 6, u"рисунок"},
        {"II*\0", 4, u"рисунок"},
        {"MM\0*", 4, u"рисунок"},
        {"%PDF-", 5, u"документ PDF"},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8, u"документ Word или другой программы Office"},
        {"{\\rtf", 5, u"документ WordPad или Word (RTF)"},
    };
    for (const auto &kind : kinds) {
        if (bytes.startsWith(QByteArray::fromRawData(kind.signature, kind.size)))
            return QString::fromUtf16(kind.what);
    }
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("рисунок");
    // A bitmap's header: «BM», its size, then reserved zeros.
    if (bytes.startsWith("BM") && bytes.size() >= 14 && bytes.mid(6, 4) == QByteArray(4, '\0'))
        return QStringLiteral("рисунок");
    if (bytes.startsWith("PK\x03\x04")) {
        // Office's files are ZIP archives; the names of their parts tell which.
        const QByteArray head = bytes.left(64 * 1024);
        if (head.contains("word/"))
            return QStringLiteral("документ Word");
        if (head.contains("ppt/"))
            return QStringLiteral("презентация PowerPoint");
        if (head.contains("xl/"))
            return QStringLiteral("таблица Excel");
        if (head.contains("opendocument"))
            return QStringLiteral("документ LibreOffice");
        return QStringLiteral("архив ZIP");
    }
    return {};
}

// UTF-16 without a BOM, where the bytes show it plainly: of the first units, nearly all are
// Latin, Cyrillic or punctuation (high byte 0, 4, 0x20 or 0x21), many of them Latin (spaces, line
// ends, digits), and hardly any has a low byte of 0, which text in one byte never has.
// Whether big-endian.
std::optional<bool> utf16WithoutBom(const char *p, qsizetype n)
{
    const qsizetype units = std::min<qsizetype>(n / 2, 4096);
    if (n % 2 != 0 || units < 4)
        return std::nullopt;
    for (const bool big : {false, true}) {
        qsizetype plain = 0, latin = 0, zeroLow = 0;
        for (qsizetype i = 0; i < units; ++i) {
            const uchar high = uchar(p[2 * i + (big ? 0 : 1)]),
                        low = uchar(p[2 * i + (big ? 1 : 0)]);
            plain += high == 0 || high == 4 || high == 0x20 || high == 0x21;
            latin += high == 0;
            zeroLow += low == 0;
        }
        if (plain * 100 >= units * 90 && latin * 100 >= units * 10 && zeroLow * 100 <= units * 5)
            return big;
    }
    return std::nullopt;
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
        if (text[i] == u'\n'
            || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
            ++line;
    }
    return line;
}

bool isControl(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c <= 0x9F);
}

} // namespace

DecodedText decodeText(const QByteArray &bytes)
{
    DecodedText decoded;
    QString &text = decoded.text;
    auto refuse = [&decoded](const QString &why) {
        decoded.text.clear();
        decoded.error = why;
        return decoded;
    };
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    auto starts = [&](std::initializer_list<uchar> bom) {
        if (n < qsizetype(bom.size()))
            return false;
        return std::equal(bom.begin(), bom.end(), reinterpret_cast<const uchar *>(p));
    };
    // The bad byte is never ASCII, so two hex digits; text is what was decoded before it.
    auto damagedUtf8 = [&](qsizetype bad) {
        return refuse(messages::damagedUtf8(lineOf(text, text.size()), uchar(p[bad])));
    };
    const QString kind = fileKind(bytes);
    if (!kind.isEmpty())
        return refuse(messages::notAQuiz(kind));
    if (starts({0xEF, 0xBB, 0xBF})) {
        const qsizetype bad = decodeUtf8(p + 3, n - 3, text);
        if (bad >= 0)
            return damagedUtf8(3 + bad);
    } else if (starts({0xFF, 0xFE}) || starts({0xFE, 0xFF})) {
        const bool big = uchar(p[0]) == 0xFE;
        if ((n - 2) % 2 != 0)
            return refuse(messages::truncatedUtf16());
        const qsizetype bad = decodeUtf16(p + 2, n - 2, big, text);
        if (bad >= 0)
            return refuse(messages::damagedUtf16(lineOf(text, bad)));
    } else if (const std::optional<bool> big = utf16WithoutBom(p, n)) {
        const qsizetype bad = decodeUtf16(p, n, *big, text);
        if (bad >= 0)
            return refuse(messages::damagedUtf16(lineOf(text, bad)));
    } else if (const qsizetype bad = decodeUtf8(p, n, text); bad >= 0) {
        // Multi-byte UTF-8 before the bad byte: a UTF-8 file with one damaged place, which read
        // as Windows-1251 would turn every letter into nonsense. Otherwise the code page Notepad
        // on a Russian Windows saved in.
        const bool utf8 =
            std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; });
        if (utf8)
            return damagedUtf8(bad);
        // The other Russian code pages read as Windows-1251 are nonsense without a single topic.
        if (!hasTopicLine(p, n, cp1251Letter)) {
            if (hasTopicLine(p, n, koi8rLetter))
                return refuse(messages::otherEncoding(QStringLiteral("KOI8-R")));
            if (hasTopicLine(p, n, cp866Letter))
                return refuse(messages::otherEncoding(QStringLiteral("DOS (866)")));
        }
        text = decodeCp1251(p, n);
    }

    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isControl(text[i].unicode()))
            return refuse(messages::controlCharacter(lineOf(text, i), text[i].unicode()));
    }
    return decoded;
}

} // namespace quiz
