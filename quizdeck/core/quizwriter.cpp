// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz written as a file a teacher reads and edits in Notepad.
#include "quizfile.h"

#include "quizlines_p.h"
#include "quizmessages_p.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace quiz {

namespace {

// The comment lines a written file starts with: the syntax, for the teacher who edits it.
QString fileHead()
{
    return QStringLiteral(
        "# Викторина для программы quizdeck. Строки со знаком «#» в начале программа не читает.\r\n"
        "# Каждая тема начинается строкой «Тема: название». Следующие строки до «Окно:» или «№1» —\r\n"
        "# тоже название: так оно делится на строки на доске.\r\n"
        "# «Окно: заголовок» (можно не писать) — заголовок окна с вопросами; без этой строки\r\n"
        "# заголовком будет название темы. Знаки ^ и _ здесь — просто знаки.\r\n"
        "# «№1» и «№2», каждый в отдельной строке, начинают два вопроса темы; вопрос — все строки\r\n"
        "# до следующей такой строки. Тем от 1 до 9, в порядке на доске: слева направо, сверху вниз.\r\n"
        "# «Ответ: …» под текстом вопроса — его ответ; класс его не видит. В окне вопроса его\r\n"
        "# показывают клавиши Page Down или пробел (Page Down посылает и пульт для презентаций),\r\n"
        "# прячет снова Page Up. Ответ — остаток строки и строки до следующей «Тема:», «№1» или «№2».\r\n"
        "# Строки вопроса остаются как написаны, с пробелами в начале и в конце; пустые строки\r\n"
        "# до и после вопроса не в счёт.\r\n"
        "# Степени и индексы: x^2, 2^10, 10^-3, a_1, a_12 — одна буква или число; x^(n+1), x^{n+1},\r\n"
        "# a_(k-1) — всё, что в скобках (сами скобки не видны); степень степени: 2^{3^2}.\r\n"
        "# Дроби: {3/4} — три четвёртых одна над другой, {a+b/c-d} — (a+b) над (c-d), 2{1/3} — две\r\n"
        "# целых одна третья. Корни: √25, √x, √{x+1}, кубический √[3]{8}; вместо «√» можно\r\n"
        "# писать \\корень: \\корень{x+1}. Дробная черта вне фигурных скобок — просто знак: 12/18.\r\n"
        "# Сами знаки ^ _ \\ { } / √ пишут так: \\^ \\_ \\\\ \\{ \\} \\/ \\√.\r\n"
        "# «Рисунок: имя файла» в вопросе ставит рядом с ним рисунок (PNG, JPEG, BMP, GIF) из папки\r\n"
        "# этого файла или из её подпапки: «Рисунок: рисунки/треугольник.png».\r\n"
        "# Строка, которая начинается со знака «\\» (но не с \\^, \\{ и т. п. и не с \\корень), —\r\n"
        "# просто текст: сам «\\» не показывается. Так пишут строку, похожую на «Тема:», «№1»\r\n"
        "# или на пояснение с «#»,\r\n"
        "# и строку из одних пробелов в начале или в конце вопроса.\r\n");
}

QString notSaved(const QString &path, const QString &why)
{
    return QStringLiteral("Викторина не сохранена в %1: %2. Сохраните её в другую папку, например "
                          "на рабочий стол.")
        .arg(messages::quoted(QDir::toNativeSeparators(path)), why);
}

// The rows of a title or question as lines of the file: with the line escape where a row would
// otherwise read as a keyword (or one written wrong), a comment or a blank to drop, or where it
// starts with a lone «\». The first row of a title goes on the «Тема:» line, where keywords and
// comments are not looked for.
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
        // A keyword written wrong would be read back as an error; the escape keeps it text.
        if (!(firstOnKeywordLine && i == 0)
            && (classify(row).kind != Kind::Text
                || misspeltKeyword(row, true).slip != Misspelt::None))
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
    QString out = fileHead();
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
            if (const QString &picture = topic.pictures[std::size_t(q)].name; !picture.isEmpty())
                out += QStringLiteral("Рисунок: %1\r\n").arg(picture);
            writeRows(out, topic.questions[std::size_t(q)], false);
            const QStringList &answer = topic.answers[std::size_t(q)];
            if (!answer.isEmpty()) {
                out += QStringLiteral("Ответ: ");
                writeRows(out, answer, true);
            }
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
        why = QStringLiteral("папки %1 нет")
                  .arg(messages::quoted(QDir::toNativeSeparators(folder.filePath())));
    } else {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            why = folder.isWritable()
                      ? QStringLiteral("система не даёт создать файл (%1)").arg(file.errorString())
                      : QStringLiteral("нет прав на запись в эту папку");
        } else if (file.write(writeQuiz(quiz)) < 0 || !file.commit()) {
            why = QStringLiteral("файл не записан до конца (%1)").arg(file.errorString());
        } else {
            return true;
        }
    }
    if (error)
        *error = notSaved(path, why);
    return false;
}

} // namespace quiz
