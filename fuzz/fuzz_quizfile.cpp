// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes either load as a quiz or yield at least one error, never both; a quiz that loads is
// written and read back to the same quiz, and written again to the same bytes.
#include "markup.h"
#include "quizfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &detail = {})
{
    std::fprintf(stderr, "fuzz_quizfile: %s\n%s\n", what, detail.constData());
    std::abort();
}

quiz::Quiz withoutLines(quiz::Quiz quiz)
{
    for (quiz::TopicText &t : quiz.topics) {
        t.line = 0;
        t.questionLines = {};
        for (quiz::QuestionPicture &p : t.pictures)
            p.line = 0;
    }
    return quiz;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const quiz::QuizReading reading = quiz::readQuiz(bytes);
    if (reading.quiz.has_value() == !reading.errors.isEmpty())
        fail(reading.quiz ? "both a quiz and errors" : "neither a quiz nor an error");
    for (const QString &error : reading.errors) {
        if (error.trimmed().isEmpty())
            fail("an empty error message");
    }
    if (reading.quiz) {
        const quiz::Quiz &quiz = *reading.quiz;
        if (quiz.topics.isEmpty() || quiz.topics.size() > 9)
            fail("a quiz with no topics or more than nine");
        for (const quiz::TopicText &t : quiz.topics) {
            for (std::size_t q = 0; q < 2; ++q) {
                const quiz::QuestionPicture &picture = t.pictures[q];
                if (t.questions[q].isEmpty() && picture.name.isEmpty())
                    fail("a question with neither text nor a picture");
                if (!picture.name.isEmpty()
                    && (picture.line < 1 || !quiz::pictureNameStaysInFolder(picture.name)))
                    fail("a picture without its line or out of the folder");
            }
            if (t.caption.isEmpty() || t.line < 1)
                fail("a topic without a caption or its line");
        }
        const QByteArray written = quiz::writeQuiz(quiz);
        const quiz::QuizReading again = quiz::readQuiz(written);
        if (!again.quiz)
            fail("the written quiz does not read back",
                 again.errors.join(u'\n').toUtf8() + "\n" + written);
        if (withoutLines(*again.quiz) != withoutLines(quiz))
            fail("the written quiz reads back as another", written);
        if (quiz::writeQuiz(*again.quiz) != written)
            fail("the quiz read back is written otherwise", written);
    }

    // Markup of any row: its plain text is the runs' text, and escaped text shows as it is.
    const QString row = QString::fromUtf8(bytes.left(512));
    QString runs;
    for (const quiz::MarkupRun &run : quiz::parseMarkup(row))
        runs += run.text;
    if (runs != quiz::plainText(row))
        fail("plain text differs from the runs' text");
    if (quiz::plainText(quiz::escapeMarkup(row)) != row)
        fail("escaped text does not show as it is");
    if (!quiz::parseFormula(quiz::escapeMarkup(row)).problems.isEmpty())
        fail("escaped text is refused");
    return 0;
}
