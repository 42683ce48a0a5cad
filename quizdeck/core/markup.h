// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The markup of a quiz's texts: powers and indices (x^2, x^{n+1}, x^(n+1), a_1), fractions
// ({3/4}, 2{1/3}), roots (√x, √{x+1}, \корень{x+1}, √[3]{8}); \^ \_ \\ \{ \} \/ \√ \[ \] for the
// characters themselves. Apart from the file reader, so that a window draws a title without it.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quiz {

// ^ _ \ { } / √ [ ]: the characters a «\» before them writes as themselves.
bool isMarkupCharacter(QChar c);
// Whether s opens with a root's word (\корень, \sqrt), which is markup, not a line escape.
bool startsWithRootWord(QStringView s);
// Whether a row has anything that markup would set otherwise than as the characters it holds.
bool hasMarkup(QStringView row);

// A row of markup as a tree: text, raised or lowered groups, fractions and roots, each holding
// rows of their own.
struct MarkupNode {
    enum Kind { Text, Raised, Lowered, Fraction, Root };
    Kind kind = Text;
    QString text;             // Text
    QList<MarkupNode> first;  // a group's content, a numerator, a radicand
    QList<MarkupNode> second; // a denominator, a root's index

    friend bool operator==(const MarkupNode &, const MarkupNode &) = default;
};
using Formula = QList<MarkupNode>;

// Where a row of markup goes wrong, for the reader to refuse it with what to write.
// Groups inside groups, deeper than any textbook prints; beyond it a construct is refused, which
// also bounds the recursion of everything that walks a formula.
constexpr int deepestMarkupNesting = 12;

struct MarkupProblem {
    enum Kind {
        UnclosedGroup, // ^{ _{ ^( _( √{ √( √[ without their closing bracket
        UnclosedBrace, // { of a fraction or of braces shown, without its }
        StrayBrace,    // a } that closes nothing
        ManySlashes,   // {a/b/c}
        EmptyPart,     // {/4} {3/}
        NoRadicand,    // √ before a space or the row's end
        TooDeep,       // groups inside groups, deeper than a formula is ever written
    };
    Kind kind;
    qsizetype at; // where the construct starts in the row
};

struct MarkupParse {
    Formula nodes;
    QList<MarkupProblem> problems;
};
// The tree of a row. ^ raises and _ lowers what follows it: a group in braces or brackets
// (x^{n+1}, x^(n+1), which may hold markup again: 2^{3^2}), a number with its sign (2^10, 10^-3),
// or else one character (x^n); a ^ or _ before a space or the row's end, and a run of two or more
// (a blank «____» to fill in), are the characters themselves. Braces with one slash at their top
// level are a fraction ({a+b/c-d}), other braces are shown as they stand ({1; 2; 3}). √ (or
// \корень, \sqrt) takes a group in braces or brackets, else a run of letters and digits, after an
// optional index in square brackets. What goes wrong is read as far as it can be and told.
MarkupParse parseFormula(QStringView row);

// One piece of a row of markup: on the baseline, raised or lowered; a fraction or a root is its
// plain text on the baseline.
struct MarkupRun {
    enum Shift { Baseline, Raised, Lowered };
    QString text;
    Shift shift = Baseline;

    friend bool operator==(const MarkupRun &, const MarkupRun &) = default;
};
// A row of markup in pieces, neighbours of one shift merged.
QList<MarkupRun> parseMarkup(QStringView row);
// What a screen reader reads of a row: the characters, a fraction as 3/4 or (a+b)/(c−d), a mixed
// number as 2 1/3, a root as «корень из 25» or «корень степени 3 из 8».
QString plainText(QStringView markup);
QString plainText(const Formula &nodes);
// The plain text of one fraction or root.
QString plainText(const MarkupNode &node);
// A plain text as markup that shows it as it is: \ ^ _ { } √ written with a «\» before them.
QString escapeMarkup(QStringView plain);

} // namespace quiz
