// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "markup.h"

#include <algorithm>

namespace quiz {

namespace {

// A constexpr, so that isPlain can use its code as a case label.
constexpr QChar radical = u'√';
// The root spelled from either keyboard: «√» is not on one.
constexpr QStringView rootWords[] = {u"\\корень", u"\\sqrt"};

// ASCII digits alone; QChar::isDigit would also take the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A recursive descent over one row with a single shared cursor, m_i. sequence() hands each
// construct to script(), braces() or root(), which read their contents through sequence() again
// and leave m_i just past what they took. A problem is noted and reading goes on, so a tree comes
// out of a faulty row too. An object serves for one parse(), since nothing resets the cursor.
class Parser
{
public:
    explicit Parser(QStringView row)
        : m_row(row)
    { }

    MarkupParse parse()
    {
        MarkupParse result;
        result.nodes = sequence(Stop::End);
        // What the refused nesting leaves unmatched is no news of its own.
        if (m_tooDeep)
            m_problems.removeIf(
                [](const MarkupProblem &p) { return p.kind != MarkupProblem::TooDeep; });
        result.problems = std::move(m_problems);
        return result;
    }

private:
    // What ends the sequence being read: the row's end, or the bracket that closes its group
    // (for a brace group also a slash, which splits it into a fraction).
    enum class Stop { End, Brace, BraceOrSlash, Bracket, Square };

    // Needs m_i inside the row, which sequence() checks first.
    bool stopsAt(Stop stop, int parens) const
    {
        const QChar c = m_row[m_i];
        switch (stop) {
        case Stop::End: return false;
        case Stop::Brace: return c == u'}';
        case Stop::BraceOrSlash: return c == u'}' || c == u'/';
        // In x^(a(b)c) the first closing bracket comes with parens at 1 and is text; the second
        // comes at 0 and ends the group.
        case Stop::Bracket: return c == u')' && parens == 0;
        case Stop::Square: return c == u']';
        }
        return false;
    }

    // A character that neither starts a construct nor ends any group, nor counts as a bracket.
    static bool isPlain(QChar c)
    {
        // Any character that sequence() or stopsAt() treats specially has to be listed here, or
        // the run of plain characters in sequence() would swallow it.
        switch (c.unicode()) {
        case u'\\':
        case u'^':
        case u'_':
        case u'{':
        case u'}':
        case u'/':
        case u'(':
        case u')':
        case u'[':
        case u']':
        case radical.unicode(): return false;
        default: return true;
        }
    }

    // Joins text to a text node before it, so neighbouring texts make one node. flatten() relies
    // on this when it looks at the single node before a fraction for a digit.
    static void addText(Formula &out, QStringView text)
    {
        if (text.isEmpty())
            return;
        if (!out.isEmpty() && out.back().kind == MarkupNode::Text)
            out.back().text += text;
        else
            out.append({MarkupNode::Text, text.toString(), {}, {}});
    }

    static void addGroup(Formula &out, MarkupNode::Kind kind, Formula content)
    {
        // An empty group leaves no node: x^{} gives the same tree as x.
        if (content.isEmpty())
            return;
        // Neighbours of one shift merged, as x^{a}^{b} was always read.
        if (!out.isEmpty() && out.back().kind == kind) {
            // Texts go through addText() so that they join at the seam: x^{a}^{b} gives one raised
            // group with the single text "ab".
            for (MarkupNode &node : content) {
                if (node.kind == MarkupNode::Text)
                    addText(out.back().first, node.text);
                else
                    out.back().first.append(std::move(node));
            }
            return;
        }
        out.append({kind, {}, std::move(content), {}});
    }

    void problem(MarkupProblem::Kind kind, qsizetype at) { m_problems.append({kind, at}); }

    // The length of the root word at i, backslash included, or 0: 5 for \sqrt. What follows the
    // word is not looked at, so \sqrtx is the root of x.
    qsizetype rootWordAt(qsizetype i) const
    {
        for (QStringView word : rootWords) {
            if (m_row.mid(i).startsWith(word))
                return word.size();
        }
        return 0;
    }

    // Reads up to the row's end or the character that ends the group, and leaves that character
    // unread for the caller to take.
    Formula sequence(Stop stop)
    {
        Formula out;
        int parens = 0; // brackets shown as text inside a bracket group, matched
        const qsizetype n = m_row.size();
        ++m_depth;
        while (m_i < n && !stopsAt(stop, parens)) {
            const QChar c = m_row[m_i];
            // The row itself is at depth 1, so twelve constructs one inside another are read and
            // the thirteenth is refused. Its first character becomes text and there is no further
            // recursion; the problem is told once for the row.
            if (m_depth > deepestMarkupNesting && opensConstruct()) {
                if (!m_tooDeep) {
                    m_tooDeep = true;
                    problem(MarkupProblem::TooDeep, m_i);
                }
                addText(out, m_row.mid(m_i, 1));
                ++m_i;
                continue;
            }
            if (c == u'\\') {
                // The escape is tried first, so \^ gives a plain ^. A backslash before neither a
                // markup character nor a root word stands for itself.
                if (m_i + 1 < n && isMarkupCharacter(m_row[m_i + 1])) {
                    addText(out, m_row.mid(m_i + 1, 1));
                    m_i += 2;
                } else if (const qsizetype word = rootWordAt(m_i)) {
                    const qsizetype at = m_i;
                    m_i += word;
                    root(out, at);
                } else {
                    addText(out, m_row.mid(m_i, 1));
                    ++m_i;
                }
                continue;
            }
            if (c == u'^' || c == u'_') {
                script(out);
                continue;
            }
            if (c == u'{') {
                braces(out);
                continue;
            }
            if (c == u'}') {
                // A brace that closes a group has already ended the loop through stopsAt(), so
                // this one has no partner at this level: in x^(a}b) it is stray.
                problem(MarkupProblem::StrayBrace, m_i);
                addText(out, m_row.mid(m_i, 1));
                ++m_i;
                continue;
            }
            // A √ with nothing to take, before a space or a sign, is the sign itself.
            if (c == radical && m_i + 1 < n
                && (m_row[m_i + 1].isLetterOrNumber() || m_row[m_i + 1] == u'{'
                    || m_row[m_i + 1] == u'(' || m_row[m_i + 1] == u'[')) {
                const qsizetype at = m_i++;
                root(out, at);
                continue;
            }
            // Brackets are counted in a bracket group alone, where they decide which one closes
            // it.
            if (stop == Stop::Bracket && c == u'(')
                ++parens;
            else if (stop == Stop::Bracket && c == u')')
                --parens;
            // With the plain characters after it, which would each come here: a long row is
            // read in runs, not a character at a time.
            qsizetype end = m_i + 1;
            // The character at m_i is taken whatever it is, a slash outside braces for instance,
            // so the loop moves on by at least one.
            while (end < n && isPlain(m_row[end]))
                ++end;
            addText(out, m_row.mid(m_i, end - m_i));
            m_i = end;
        }
        --m_depth;
        return out;
    }

    // Whether the character at m_i starts a group of its own: a fraction or braces, a raised or
    // lowered part, a root.
    bool opensConstruct() const
    {
        // Asked once the depth limit is passed. An escaped character opens nothing, so \{ is still
        // read as a brace there.
        const QChar c = m_row[m_i];
        if (c == u'{' || c == u'^' || c == u'_' || c == radical)
            return true;
        return c == u'\\' && !(m_i + 1 < m_row.size() && isMarkupCharacter(m_row[m_i + 1]))
               && rootWordAt(m_i);
    }

    // After the opening bracket of a group: its content up to the closing one, which is taken.
    Formula group(Stop stop, qsizetype at)
    {
        // sequence() returns either at the closing bracket or at the row's end, so a cursor still
        // inside the row stands on the closing one.
        Formula content = sequence(stop);
        if (m_i < m_row.size())
            ++m_i;
        else
            problem(MarkupProblem::UnclosedGroup, at);
        return content;
    }

    void script(Formula &out)
    {
        const qsizetype n = m_row.size();
        const QChar c = m_row[m_i];
        const auto kind = c == u'^' ? MarkupNode::Raised : MarkupNode::Lowered;
        qsizetype end = m_i;
        while (end < n && m_row[end] == c)
            ++end;
        // A blank such as "____", or a sign before a space or the end, is text. Past this check
        // m_row[m_i + 1] is known to exist.
        if (end - m_i >= 2 || end == n || m_row[end].isSpace()) {
            addText(out, m_row.mid(m_i, end - m_i));
            m_i = end;
            return;
        }
        const qsizetype at = m_i;
        qsizetype j = m_i + 1;
        if (m_row[j] == u'{' || m_row[j] == u'(') {
            m_i = j + 1;
            addGroup(out, kind, group(m_row[j] == u'{' ? Stop::Brace : Stop::Bracket, at));
            return;
        }
        if (m_row[j] == u'\\' && j + 1 < n && isMarkupCharacter(m_row[j + 1])) {
            addGroup(out, kind, {{MarkupNode::Text, m_row.mid(j + 1, 1).toString(), {}, {}}});
            m_i = j + 2;
            return;
        }
        auto digitAt = [&](qsizetype k) { return k < n && isDigit(m_row[k]); };
        // The sign is taken along only when a digit follows: 10^-3 raises "-3", while x^-a raises
        // just "-" and leaves a on the baseline.
        if ((m_row[j] == u'-' || m_row[j] == u'−') && digitAt(j + 1))
            ++j;
        if (digitAt(j)) {
            while (digitAt(j))
                ++j;
        } else {
            // A character outside the basic plane is two units in a QString; taking one would
            // split it.
            j += (m_row[j].isHighSurrogate() && j + 1 < n && m_row[j + 1].isLowSurrogate()) ? 2 : 1;
        }
        // In 10^-3 the sign ^ is at 2 and j ends at 5, so two characters from 3 on are taken:
        // "-3".
        addGroup(out, kind,
                 {{MarkupNode::Text, m_row.mid(m_i + 1, j - m_i - 1).toString(), {}, {}}});
        m_i = j;
    }

    void braces(Formula &out)
    {
        const qsizetype at = m_i++;
        // Whether the braces are a fraction is known only when the first part ends, at a slash or
        // at the closing brace.
        Formula first = sequence(Stop::BraceOrSlash);
        if (m_i < m_row.size() && m_row[m_i] == u'/') {
            ++m_i;
            Formula second = sequence(Stop::BraceOrSlash);
            bool many = false;
            // Further slashes are kept in the denominator, so {a/b/c} is shown as a over b/c, and
            // the problem is told once, however many there are.
            while (m_i < m_row.size() && m_row[m_i] == u'/') {
                many = true;
                ++m_i;
                Formula more = sequence(Stop::BraceOrSlash);
                addText(second, u"/");
                second.append(more);
            }
            if (many)
                problem(MarkupProblem::ManySlashes, at);
            if (m_i < m_row.size())
                ++m_i;
            else
                problem(MarkupProblem::UnclosedBrace, at);
            // Judged by the plain text, so { /4} has an empty part too. A row ending in "{3/" gets
            // two problems, the unclosed brace and the empty part.
            if (plainText(first).trimmed().isEmpty() || plainText(second).trimmed().isEmpty())
                problem(MarkupProblem::EmptyPart, at);
            out.append({MarkupNode::Fraction, {}, std::move(first), std::move(second)});
            return;
        }
        // Braces without a slash are shown, with their content read as markup.
        addText(out, u"{");
        // Text nodes go through addText() to join the brace before them: {1; 2} becomes one text
        // node, braces included.
        for (MarkupNode &node : first) {
            if (node.kind == MarkupNode::Text)
                addText(out, node.text);
            else
                out.append(std::move(node));
        }
        // The slash was dealt with above, so a cursor inside the row stands on the closing brace.
        if (m_i < m_row.size()) {
            addText(out, u"}");
            ++m_i;
        } else {
            problem(MarkupProblem::UnclosedBrace, at);
        }
    }

    // After √ or its word: an index, then the radicand.
    void root(Formula &out, qsizetype at)
    {
        const qsizetype n = m_row.size();
        Formula index;
        if (m_i < n && m_row[m_i] == u'[') {
            ++m_i;
            // Any problem met while reading the index, not just a missing square bracket, gives up
            // the root: what was read is shown as written, from the root sign on.
            const qsizetype told = m_problems.size();
            index = group(Stop::Square, at);
            if (m_problems.size() > told) {
                addText(out, m_row.mid(at, m_i - at)); // the rest of the row, taken for the index
                return;
            }
        }
        Formula radicand;
        if (m_i < n && (m_row[m_i] == u'{' || m_row[m_i] == u'(')) {
            const bool brace = m_row[m_i] == u'{';
            ++m_i;
            radicand = group(brace ? Stop::Brace : Stop::Bracket, at);
        } else {
            const qsizetype start = m_i;
            // A comma or dot belongs to the radicand when it stands between two digits: √2,5 takes
            // "2,5", but "√2, 3" takes "2". Checking m_i against start keeps the look back inside
            // the radicand.
            while (m_i < n
                   && (m_row[m_i].isLetterOrNumber()
                       || ((m_row[m_i] == u',' || m_row[m_i] == u'.') && m_i > start && m_i + 1 < n
                           && isDigit(m_row[m_i - 1]) && isDigit(m_row[m_i + 1]))))
                ++m_i;
            addText(radicand, m_row.mid(start, m_i - start));
        }
        // Blank content counts as none, so √{ } is reported and shown as written.
        if (plainText(radicand).trimmed().isEmpty()) {
            problem(MarkupProblem::NoRadicand, at);
            addText(out, m_row.mid(at, m_i - at));
            return;
        }
        // The radicand goes first and the index second; plainText() reads them in that order.
        out.append({MarkupNode::Root, {}, std::move(radicand), std::move(index)});
    }

    // A view, so the caller's text has to outlive the parser. The nodes hold copies, and the
    // finished tree does not depend on it.
    QStringView m_row;
    qsizetype m_i = 0;
    QList<MarkupProblem> m_problems;
    int m_depth = 0;
    // Set once and kept to the end: it stops a second TooDeep problem and tells parse() to drop
    // the other kinds.
    bool m_tooDeep = false;
};

// A part of a fraction or a root's radicand in brackets where it is more than one term.
QString part(const Formula &nodes)
{
    // Spaces, signs and nested groups all bring brackets: "3,5" stays bare, a+b becomes (a+b), and
    // x^2 becomes (x2).
    const QString plain = plainText(nodes);
    const bool text = std::all_of(nodes.cbegin(), nodes.cend(),
                                  [](const MarkupNode &n) { return n.kind == MarkupNode::Text; });
    const bool single = text && std::all_of(plain.cbegin(), plain.cend(), [](QChar c) {
                            return c.isLetterOrNumber() || c == u',' || c == u'.';
                        });
    return single ? plain : u'(' + plain + u')';
}

// Appends the nodes to runs, joining neighbours of one shift, also with what runs already held.
void flatten(const Formula &nodes, MarkupRun::Shift shift, QList<MarkupRun> &runs)
{
    auto add = [&runs](const QString &text, MarkupRun::Shift s) {
        if (text.isEmpty())
            return;
        if (!runs.isEmpty() && runs.back().shift == s)
            runs.back().text += text;
        else
            runs.append({text, s});
    };
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const MarkupNode &node = nodes[i];
        switch (node.kind) {
        case MarkupNode::Text: add(node.text, shift); break;
        case MarkupNode::Raised:
        case MarkupNode::Lowered: {
            const auto inner =
                node.kind == MarkupNode::Raised ? MarkupRun::Raised : MarkupRun::Lowered;
            // The outermost shift wins, as a run has no second level: 2^{3^2} gives "2" on the
            // baseline and "32" raised.
            flatten(node.first, shift == MarkupRun::Baseline ? inner : shift, runs);
            break;
        }
        case MarkupNode::Fraction:
        case MarkupNode::Root: {
            // A mixed number read apart: 2 1/3, not 21/3.
            const bool mixed = node.kind == MarkupNode::Fraction && i > 0
                               && nodes[i - 1].kind == MarkupNode::Text
                               && !nodes[i - 1].text.isEmpty() && isDigit(nodes[i - 1].text.back());
            // plainText() flattens the parts separately, so a shift inside a fraction is lost
            // here: {x^2/3} adds "(x2)/3" as one piece.
            add((mixed ? QStringLiteral(" ") : QString()) + plainText(node), shift);
            break;
        }
        }
    }
}

} // namespace

bool isMarkupCharacter(QChar c)
{
    return c == u'^' || c == u'_' || c == u'\\' || c == u'{' || c == u'}' || c == u'/'
           || c == radical || c == u'[' || c == u']';
}

bool startsWithRootWord(QStringView s)
{
    return std::any_of(std::begin(rootWords), std::end(rootWords),
                       [s](QStringView word) { return s.startsWith(word); });
}

// Looks at characters, not at the parse: a blank "____" gives true though it is shown as itself.
// The signs / [ ] are left out, since they mean something only inside a construct that one of the
// others opens.
bool hasMarkup(QStringView row)
{
    return std::any_of(row.begin(), row.end(), [](QChar c) {
        return c == u'^' || c == u'_' || c == u'\\' || c == u'{' || c == u'}' || c == radical;
    });
}

MarkupParse parseFormula(QStringView row)
{
    return Parser(row).parse();
}

QList<MarkupRun> parseMarkup(QStringView row)
{
    QList<MarkupRun> runs;
    flatten(parseFormula(row).nodes, MarkupRun::Baseline, runs);
    return runs;
}

QString plainText(const MarkupNode &node)
{
    // This and flatten() call each other. Fractions and roots must be spelled out here, because
    // flatten() sends them back to this function; the other kinds it handles itself, so wrapping
    // them in a Formula ends.
    switch (node.kind) {
    case MarkupNode::Fraction: return part(node.first) + u'/' + part(node.second);
    case MarkupNode::Root:
        if (node.second.isEmpty())
            return QStringLiteral("корень из ") + part(node.first);
        // Both texts are passed in one arg() call, so a "%2" inside the index is not taken for a
        // place to fill.
        return QStringLiteral("корень степени %1 из %2")
            .arg(plainText(node.second), part(node.first));
    default: return plainText(Formula{node});
    }
}

QString plainText(const Formula &nodes)
{
    QList<MarkupRun> runs;
    flatten(nodes, MarkupRun::Baseline, runs);
    QString out;
    for (const MarkupRun &run : runs)
        out += run.text;
    return out;
}

QString plainText(QStringView markup)
{
    return plainText(parseFormula(markup).nodes);
}

QString escapeMarkup(QStringView plain)
{
    QString out;
    out.reserve(plain.size());
    for (QChar c : plain) {
        // The signs / [ ] need no backslash: they count inside braces or after a root, and
        // whatever opens those is escaped here. Parsing the result gives the plain text back: a^b
        // becomes a\^b and is read as a^b.
        if (c == u'\\' || c == u'^' || c == u'_' || c == u'{' || c == u'}' || c == radical)
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace quiz
