// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quizmessages_p.h"

#include "quizfile.h"

namespace quiz {

namespace messages {

// Words everything the program tells a teacher about a quiz file or its pictures, in Russian. Each
// function puts the facts it is given into a fixed sentence and keeps no state; finding the
// problem is the caller's part. Errors tied to a line open with atLine, and texts from the file
// pass through shortened and quoted so that a long row cannot swamp the message. Functions ending
// in Hint return a sentence that starts with a space, to be appended to another error. The
// counting functions at the end word the result of a check without errors.
QString quoted(QStringView s)
{
    return QStringLiteral("«%1»").arg(s);
}

// Cuts s to at most most characters, the ellipsis included, at a space where one is near enough. A
// text that fits comes back untouched, outer spaces and all; for a longer one most has to be at
// least 1.
QString shortened(QStringView s, qsizetype most)
{
    if (s.size() <= most)
        return s.toString();
    QStringView cut = s.left(most - 1);
    // If the first character left out is a space, the cut already falls between words. Otherwise
    // it goes back to the last space, provided that lies past the middle: with most 30, a space at
    // 20 gives 20 characters and «…», while one at 10 would lose too much, so the word is split.
    if (!s[most - 1].isSpace()) {
        const qsizetype space = cut.lastIndexOf(u' ');
        if (space > most / 2)
            cut = cut.left(space);
    }
    return cut.trimmed().toString() + QStringLiteral("…");
}

// The number is printed as it comes, with nothing added. The colon at the end is why the texts
// that follow begin with a small letter.
QString atLine(int line)
{
    return QStringLiteral("Строка %1: ").arg(line);
}

// Names a topic inside a sentence. AfterU gives «у темы «Дроби»», which the sentences going on
// with «нет вопроса» or «уже есть» need; the other form gives «тема «Дроби»», as in brackets. A
// topic without a title is named by its line instead.
QString topicName(const QString &title, int line, TopicForm form)
{
    const QString noun =
        form == TopicForm::AfterU ? QStringLiteral("у темы") : QStringLiteral("тема");
    if (title.isEmpty())
        return QStringLiteral("%1 в строке %2").arg(noun).arg(line);
    return noun + u' ' + quoted(shortened(title));
}

QString tooLarge(qint64 bytes, const QString &name)
{
    // There is no space after %1 because the name brings its own, so that an empty name leaves no
    // double space. The limit of 1 МБ is written out in the text and has to follow
    // maxQuizFileBytes.
    return QStringLiteral("Файл %1слишком большой: %2 МБ, а файл викторины бывает не больше 1 МБ. "
                          "Наверное, выбран не тот файл.")
        .arg(name.isEmpty() ? QString() : name + u' ',
             QString::number(double(bytes) / (1024 * 1024), 'f', 1).replace(u'.', u','));
}

QString isFolder(const QString &name)
{
    return QStringLiteral("%1 — это папка, а не файл викторины. Откройте сам файл "
                          "викторины (.quiz), в этой папке он или в другой.")
        .arg(name);
}

QString notFound(const QString &name)
{
    return QStringLiteral("Файл %1 не найден. Проверьте, в какой папке он лежит "
                          "и как называется.")
        .arg(name);
}

QString notRegularFile(const QString &name)
{
    return QStringLiteral("%1 — не обычный файл, а устройство или канал. Откройте файл "
                          "викторины, сохранённый на диске.")
        .arg(name);
}

namespace {

// A file that is there but cannot be read: what went wrong, and the way round it.
QString cannotRead(const QString &name, const QString &what)
{
    return QStringLiteral(
               "Файл %1 %2. Скопируйте его к себе, например на рабочий стол, и откройте копию.")
        .arg(name, what);
}

} // namespace

// readable tells whether the file's permissions allow reading. If they do, the system's own reason
// is shown in brackets; if not, the missing permission is the reason and why is not used.
QString cannotOpen(const QString &name, bool readable, const QString &why)
{
    return cannotRead(
        name, readable
                  ? QStringLiteral("не открывается: система не даёт его прочитать (%1)").arg(why)
                  : QStringLiteral("не открывается: нет прав на его чтение"));
}

// For a failure while reading goes on, as against cannotOpen; what is passed to cannotRead has to
// be a verb phrase that continues «Файл имя …».
QString cannotReadOn(const QString &name, const QString &why)
{
    return cannotRead(name, QStringLiteral("не читается (%1)").arg(why));
}

QString linkLoop(const QString &name)
{
    return QStringLiteral(
               "Файл %1 не открыть: ссылки в пути к нему ведут по кругу, одна на другую. "
               "Откройте сам файл, а не ссылку на него.")
        .arg(name);
}

QString pathTooLong(const QString &name)
{
    return QStringLiteral("Путь к файлу %1 слишком длинный для системы. Перенесите файл в папку "
                          "поближе, например на рабочий стол, и откройте его оттуда.")
        .arg(name);
}

QString damagedUtf8(int line, uchar byte)
{
    return atLine(line)
           + QStringLiteral("испорченный знак (байт %1): файл записан в кодировке UTF-8, "
                            "но этот знак в ней не читается. Откройте файл в Блокноте, "
                            "исправьте или наберите заново эту строку и сохраните файл "
                            "в кодировке UTF-8.")
                 .arg(QStringLiteral("0x") + QString::number(byte, 16).toUpper());
}

QString truncatedUtf16()
{
    return QStringLiteral("Файл в кодировке Юникод (UTF-16) обрывается посреди знака: "
                          "он испорчен или сохранён не до конца. Откройте его в "
                          "Блокноте и сохраните заново в кодировке UTF-8.");
}

QString damagedUtf16(int line)
{
    return atLine(line)
           + QStringLiteral("испорченный знак в кодировке Юникод (UTF-16). Откройте "
                            "файл в Блокноте, исправьте эту строку и сохраните его "
                            "в кодировке UTF-8.");
}

// what has to be a noun phrase in the nominative, since it stands between «это» and «а не
// викторина».
QString notAQuiz(const QString &what)
{
    return QStringLiteral("Файл не тот: это %1, а не викторина. Викторина — обычный текстовый "
                          "файл: напишите её в Блокноте (текст вопросов можно скопировать туда) "
                          "и сохраните с расширением .quiz.")
        .arg(what);
}

QString otherEncoding(const QString &encoding)
{
    return QStringLiteral("Файл сохранён в кодировке %1, а программа читает UTF-8 и Windows-1251. "
                          "Сохраните его заново в кодировке UTF-8: в Блокноте — «Сохранить как», "
                          "«Кодировка: UTF-8».")
        .arg(encoding);
}

QString controlCharacter(int line, char16_t code)
{
    return atLine(line)
           + QStringLiteral("в файле есть управляющий знак (код %1): это двоичные "
                            "данные, а не текст. Выберите файл викторины, написанный "
                            "в Блокноте, или сохраните этот файл в Блокноте как текст "
                            "в кодировке UTF-8.")
                 .arg(code);
}

QString beforeFirstTopic(int line, Kind kind)
{
    // Each phrase brings its own verb, because plain text reads right without one: «Строка 3: «№1»
    // стоит до первой строки…» but «Строка 3: текст до первой строки…». Kinds without a case of
    // their own are called text.
    QString what;
    switch (kind) {
    case Kind::Window: what = QStringLiteral("строка «Окно:» стоит"); break;
    case Kind::Question1: what = QStringLiteral("«№1» стоит"); break;
    case Kind::Question2: what = QStringLiteral("«№2» стоит"); break;
    case Kind::Answer: what = QStringLiteral("«Ответ:» стоит"); break;
    case Kind::Picture: what = QStringLiteral("строка «Рисунок:» стоит"); break;
    default: what = QStringLiteral("текст"); break;
    }
    return atLine(line) + what
           + QStringLiteral(" до первой строки «Тема:». Каждая тема начинается "
                            "строкой «Тема: название»; пояснения для себя "
                            "начните со знака «#».");
}

// Shows the line as written and the line as it should be, built from what quiz::misspeltKeyword
// found. For «Тема 1: Дроби» the kind is Topic and the value «Дроби», so the advice is «Тема:
// Дроби». With the slip None the result is an empty string.
QString misspeltKeyword(int line, QStringView written, const Misspelt &misspelt)
{
    QString keyword;
    switch (misspelt.kind) {
    case Kind::Topic: keyword = QStringLiteral("Тема:"); break;
    case Kind::Window: keyword = QStringLiteral("Окно:"); break;
    case Kind::Answer: keyword = QStringLiteral("Ответ:"); break;
    case Kind::Question1: keyword = QStringLiteral("№1"); break;
    case Kind::Question2: keyword = QStringLiteral("№2"); break;
    default: break;
    }
    const QString value = misspelt.value.trimmed().toString();
    // Without a value the keyword stands alone, with no space after it inside the quotes.
    const QString rightly = value.isEmpty() ? keyword : keyword + u' ' + shortened(value);
    const QString shown = quoted(shortened(written.trimmed()));
    // Split into single letters to be listed: «Te» is shown as «T, e».
    QStringList latin;
    for (QChar c : misspelt.latin)
        latin << QString(c);
    switch (misspelt.slip) {
    case Misspelt::LatinLetters:
        // No Latin letters recorded means the question sign was typed in Russian letters, «Но1»
        // for «No1». This has to return before the text below, where chopped(1) takes off a colon:
        // from «№1» it would take the digit.
        if (misspelt.latin.isEmpty())
            return atLine(line)
                   + QStringLiteral("в %1 русские буквы вместо латинских «No». Напишите «%2».")
                         .arg(shown, keyword);
        return atLine(line)
               + QStringLiteral(
                     "в %1 латинские буквы (%2), похожие на русские, и программа не узнаёт "
                     "слово «%3». Напишите %4 русскими буквами.")
                     .arg(shown, latin.join(QStringLiteral(", ")), keyword.chopped(1),
                          quoted(rightly));
    case Misspelt::NumberAfterTopic:
        return atLine(line)
               + QStringLiteral(
                     "%1 — номер после слова «Тема» не нужен: темы встают на доску по порядку. "
                     "Напишите %2.")
                     .arg(shown, quoted(rightly));
    case Misspelt::NoColon:
        // chopped(1) turns «Тема:» into the bare word «Тема», after which the colon is missing.
        return atLine(line)
               + QStringLiteral("%1 — после слова «%2» нужно двоеточие. Напишите %3.")
                     .arg(shown, keyword.chopped(1), quoted(rightly));
    case Misspelt::None: break;
    }
    return {};
}

// Names its own line in the sentence instead of using atLine, as the error it is added to may be
// about another line.
QString topicWithoutColonHint(int line)
{
    return QStringLiteral(
               " В строке %1 после слова «Тема» нет двоеточия: напишите «Тема: название».")
        .arg(line);
}

QString pictureOutsideQuestion(int line)
{
    return atLine(line)
           + QStringLiteral(
               "рисунок стоит не в вопросе. Строку «Рисунок: имя файла» пишут под «№1» или "
               "«№2», среди строк вопроса, к которому он относится.");
}

QString pictureWithoutName(int line)
{
    return atLine(line)
           + QStringLiteral(
               "после «Рисунок:» не написано имя файла. Напишите имя файла с рисунком, "
               "например «Рисунок: треугольник.png», или удалите эту строку.");
}

// question is the number 1 or 2 within the topic; firstLine is where the picture that counts
// already stands.
QString secondPicture(int line, int question, int firstLine)
{
    return atLine(line)
           + QStringLiteral(
                 "у вопроса №%1 второй рисунок, первый — в строке %2. У вопроса бывает один "
                 "рисунок: оставьте одну из этих строк.")
                 .arg(question)
                 .arg(firstLine);
}

namespace {

// Where a picture has to be, for a folder copied to a USB stick to work on the classroom PC.
QString pictureBelongsBesideTheFile()
{
    // Shared ending of the two errors about a picture from elsewhere; both end their own part with
    // a space before it.
    return QStringLiteral("Положите рисунок в папку файла викторины (или в её подпапку) и напишите "
                          "имя от этой папки, например «Рисунок: рисунки/треугольник.png».");
}

} // namespace

// The calls to arg belong to the literal alone, before the parts are joined, so the name cannot
// disturb the numbering of places in the other parts.
QString pictureOutsideFolder(int line, const QString &name)
{
    return atLine(line)
           + QStringLiteral("рисунок %1 указан вне папки файла викторины: полный путь или «..» "
                            "на другом компьютере поведут не туда. ")
                 .arg(quoted(name))
           + pictureBelongsBesideTheFile();
}

QString pictureNotFound(int line, const QString &name)
{
    return atLine(line)
           + QStringLiteral("файла рисунка %1 нет в папке файла викторины. Проверьте имя рисунка и "
                            "в какой папке он лежит.")
                 .arg(quoted(name));
}

QString pictureNotAFile(int line, const QString &name)
{
    return atLine(line)
           + QStringLiteral(
                 "%1 — не файл рисунка, а папка или устройство. Напишите имя самого файла "
                 "с рисунком.")
                 .arg(quoted(name));
}

QString pictureLinkLeadsOut(int line, const QString &name)
{
    return atLine(line)
           + QStringLiteral("рисунок %1 — ссылка на файл вне папки файла викторины. ")
                 .arg(quoted(name))
           + pictureBelongsBesideTheFile();
}

QString pictureCannotOpen(int line, const QString &name, const QString &why)
{
    return atLine(line)
           + QStringLiteral("файл рисунка %1 не открывается (%2). Скопируйте рисунок в папку файла "
                            "викторины заново.")
                 .arg(quoted(name), why);
}

// Unlike tooLarge, the limit comes from the caller and is worded like the size: 5242880 bytes give
// «5,0». The lambda keeps the two numbers in the same form.
QString pictureTooLarge(int line, const QString &name, qint64 bytes, qint64 most)
{
    auto mebibytes = [](qint64 n) {
        return QString::number(double(n) / (1024 * 1024), 'f', 1).replace(u'.', u',');
    };
    return atLine(line)
           + QStringLiteral(
                 "файл рисунка %1 слишком большой: %2 МБ, а рисунок бывает не больше %3 МБ. "
                 "Уменьшите рисунок в графическом редакторе или сохраните его в JPEG.")
                 .arg(quoted(name), mebibytes(bytes), mebibytes(most));
}

QString pictureTooManyPixels(int line, const QString &name, QSize size, qint64 most)
{
    return atLine(line)
           + QStringLiteral(
                 "рисунок %1 слишком большой: %2 × %3 точек, а бывает не больше %4 миллионов "
                 "точек. Уменьшите его в графическом редакторе.")
                 .arg(quoted(name))
                 .arg(size.width())
                 .arg(size.height())
                 .arg(most / 1000000);
}

QString pictureUnknownFormat(int line, const QString &name)
{
    return atLine(line)
           + QStringLiteral(
                 "файл %1 — не рисунок в формате PNG, JPEG, BMP или GIF. Сохраните рисунок "
                 "в одном из этих форматов.")
                 .arg(quoted(name));
}

// The format is known by name here but cannot be read, whereas pictureUnknownFormat is for a file
// that is none of the four formats it lists.
QString pictureFormatNotRead(int line, const QString &name, const QString &format)
{
    return atLine(line)
           + QStringLiteral("рисунок %1 в формате %2 эта версия программы не читает. Сохраните его "
                            "в формате PNG или JPEG.")
                 .arg(quoted(name), format);
}

QString pictureDamaged(int line, const QString &name, const QString &why)
{
    return atLine(line)
           + QStringLiteral("рисунок %1 повреждён и не читается%2. Сохраните его заново в "
                            "графическом редакторе.")
                 .arg(quoted(name), why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why));
}

QString emptyWindow(int line)
{
    return atLine(line)
           + QStringLiteral("после «Окно:» ничего не написано. Напишите "
                            "заголовок окна вопроса или удалите эту строку: "
                            "тогда заголовком будет название темы.");
}

// topic has to be in the AfterU form, «у темы «Дроби»», to agree with «уже есть». The same holds
// for the other messages that begin with the topic.
QString secondWindow(int line, const QString &topic, int firstLine)
{
    return atLine(line)
           + QStringLiteral("%1 уже есть строка «Окно:» (строка %2). Оставьте одну.")
                 .arg(topic, QString::number(firstLine));
}

QString windowAfterQuestion(int line)
{
    return atLine(line)
           + QStringLiteral("строка «Окно:» стоит после вопроса. Перенесите её "
                            "сразу под название темы, перед «№1».");
}

QString textAfterWindow(int line)
{
    return atLine(line)
           + QStringLiteral("текст между «Окно:» и «№1» не относится ни к названию, "
                            "ни к вопросу. Название пишут до строки «Окно:», "
                            "вопрос — под строкой «№1».");
}

// The line is that of the repeat and firstLine that of the first one. The text offers both
// explanations, a question too many and a forgotten «Тема:», as either gives the same lines.
QString repeatedQuestion(int line, const QString &topic, int question, int firstLine)
{
    return atLine(line)
           + QStringLiteral("%1 второй раз встречается «№%2» (первый — в строке %3). "
                            "У темы два вопроса, «№1» и «№2»; если это начало "
                            "новой темы, поставьте перед ним строку «Тема: название».")
                 .arg(topic, QString::number(question), QString::number(firstLine));
}

QString question1AfterQuestion2(int line, const QString &topic, int question2Line)
{
    return atLine(line)
           + QStringLiteral("%1 вопрос «№1» стоит после «№2» (строка %2). "
                            "Поставьте «№1» первым.")
                 .arg(topic, QString::number(question2Line));
}

QString wordTooLong(int line, qsizetype longest, qsizetype most)
{
    return atLine(line)
           + QStringLiteral("в строке слово из %1 знаков без пробела, а в окне "
                            "помещается слово не длиннее %2. Разделите его "
                            "пробелами или переносами строк.")
                 .arg(longest)
                 .arg(most);
}

// line is where the text starts, since its length is counted over all its rows and no single row
// is at fault.
QString textTooLong(int line, qsizetype length, qsizetype most)
{
    return atLine(line)
           + QStringLiteral("с этой строки начинается текст из %1 знаков, а "
                            "с доски можно прочесть не больше %2. Сократите его.")
                 .arg(length)
                 .arg(most);
}

// from is the rest of the row starting at the «^» or «_» itself, so it must not be empty. For
// «x^{2+1» it is «^{2+1», and the advice says «вверху»; with «_» it says «внизу».
QString unclosedBrace(int line, QStringView from)
{
    const bool raised = from[0] == u'^';
    return atLine(line)
           + QStringLiteral("у скобки «{» после «%1» нет закрывающей «}» (%2). "
                            "Допишите «}» после того, что должно стоять %3.")
                 .arg(QString(from[0]), quoted(shortened(from, 30)),
                      raised ? QStringLiteral("вверху") : QStringLiteral("внизу"));
}

QString markupProblem(int line, const MarkupProblem &problem, QStringView row)
{
    // The quotation starts where the problem does, not at the row's start, so the reader sees the
    // faulty place even in a long row. For UnclosedGroup the place has to lie inside the row, as
    // its first character is read below.
    const QStringView from = row.mid(problem.at);
    const QString shown = quoted(shortened(from, 30));
    QString text;
    switch (problem.kind) {
    case MarkupProblem::UnclosedGroup:
        // One kind covers three shapes: «^{» or «_{», handed to unclosedBrace; «^» or «_» with a
        // round bracket; and anything else, which is a root. For «x^(2+1» the text asks for «)»
        // and says «вверху».
        if (from[0] == u'^' || from[0] == u'_') {
            if (from.size() > 1 && from[1] == u'{')
                return unclosedBrace(line, from);
            text = QStringLiteral(
                       "у скобки «(» после «%1» нет закрывающей «)» (%2). Допишите «)» после "
                       "того, что должно стоять %3.")
                       .arg(QString(from[0]), shown,
                            from[0] == u'^' ? QStringLiteral("вверху") : QStringLiteral("внизу"));
        } else {
            text = QStringLiteral("у корня (%1) нет закрывающей скобки. Корень пишут так: √{x+1}, "
                                  "а с показателем — √[3]{8}.")
                       .arg(shown);
        }
        break;
    case MarkupProblem::UnclosedBrace:
        text =
            QStringLiteral("у скобки «{» (%1) нет закрывающей «}». Дробь пишут так: {3/4}; чтобы "
                           "показать саму скобку, напишите \\{.")
                .arg(shown);
        // The doubled backslash is one in the message: the teacher reads «\{».
        break;
    case MarkupProblem::StrayBrace:
        text = QStringLiteral(
                   "скобка «}» (%1) ничего не закрывает. Уберите её или, чтобы показать саму "
                   "скобку, напишите \\}.")
                   .arg(shown);
        break;
    case MarkupProblem::ManySlashes:
        text = QStringLiteral("в дроби (%1) больше одной черты «/». Напишите, например, {{1/2}/3}, "
                              "а саму черту — \\/.")
                   .arg(shown);
        break;
    case MarkupProblem::EmptyPart:
        text =
            QStringLiteral("у дроби (%1) нет числителя или знаменателя. Напишите, например, {3/4}.")
                .arg(shown);
        break;
    case MarkupProblem::NoRadicand:
        text = QStringLiteral("после знака корня (%1) нет того, что стоит под корнем. Напишите, "
                              "например, √{x+1}, √x или √25 (вместо «√» можно писать \\корень).")
                   .arg(shown);
        break;
    case MarkupProblem::TooDeep:
        text = QStringLiteral("в формуле (%1) слишком много дробей, корней и скобок одна в другой: "
                              "больше %2. Упростите её или разбейте на части.")
                   .arg(shown)
                   .arg(deepestMarkupNesting);
        break;
    }
    return atLine(line) + text;
}

QString noTitle(int line)
{
    return atLine(line)
           + QStringLiteral("у темы нет названия. Напишите его после «Тема:», "
                            "например «Тема: Дроби».");
}

// topic is in the AfterU form. %2 stands twice in the text and one argument fills both places, so
// the missing number and the line to add always agree.
QString noQuestion(int line, const QString &topic, int question)
{
    return atLine(line)
           + QStringLiteral("%1 нет вопроса №%2. Добавьте строку «№%2», а под ней — "
                            "текст вопроса.")
                 .arg(topic, QString::number(question));
}

// Goes with questionKeywordWithText, whose result is the question number here: for «№1 Сократите
// дробь» it explains why the line did not start a question.
QString questionKeywordWithTextHint(int line, int question)
{
    return QStringLiteral(" В строке %1 «№%2» стоит в одной строке с текстом: "
                          "оставьте «№%2» в строке одно, а текст перенесите "
                          "на следующую строку.")
        .arg(line)
        .arg(question);
}

// For a topic whose first question seems to be missing: a row read as part of the title may be
// that question. The quotes are in the text itself, so the row is shortened but not passed to
// quoted.
QString titleRowMayBeQuestionHint(int line, const QString &row)
{
    return QStringLiteral(" Если строка %1 («%2») — уже вопрос, поставьте над ней "
                          "строку «№1»: сейчас она читается как название.")
        .arg(line)
        .arg(shortened(row.trimmed(), 30));
}

QString answerBeforeQuestion(int line)
{
    return atLine(line)
           + QStringLiteral("«Ответ:» стоит раньше вопроса. Ответ пишут под текстом "
                            "своего вопроса, после строки «№1» или «№2».");
}

// topic is in brackets here and in the next messages, so it takes the plain form, «тема «Дроби»».
QString secondAnswer(int line, int question, const QString &topic, int firstLine)
{
    return atLine(line)
           + QStringLiteral("у вопроса №%1 (%2) второй «Ответ:», первый — в строке %3. "
                            "Оставьте один: ответ может занимать и несколько строк.")
                 .arg(question)
                 .arg(topic)
                 .arg(firstLine);
}

QString emptyAnswer(int line, int question, const QString &topic)
{
    return atLine(line)
           + QStringLiteral("после «Ответ:» к вопросу №%1 (%2) ничего не написано. Допишите "
                            "ответ или удалите эту строку.")
                 .arg(question)
                 .arg(topic);
}

// The question keyword is there but has no text under it, as against noQuestion, where the keyword
// itself is missing.
QString emptyQuestion(int line, int question, const QString &topic)
{
    return atLine(line)
           + QStringLiteral("вопрос №%1 пустой (%2). Напишите текст "
                            "вопроса под строкой «№%1».")
                 .arg(question)
                 .arg(topic);
}

QString noTopics()
{
    return QStringLiteral("В файле нет ни одной темы. Каждая тема начинается строкой "
                          "«Тема: название», под ней — «№1» с первым вопросом и «№2» "
                          "со вторым.");
}

// The first count comes with its noun from topicCount, the limit as a bare number: «В файле 12
// тем, а на доске помещается 9». header is the topic line that stands at line, shown to find the
// place by.
QString tooManyTopics(int topics, int most, int line, const QString &header)
{
    return QStringLiteral("В файле %1, а на доске помещается %2 (строка %3: %4). "
                          "Уберите лишние темы или перенесите их в другой файл.")
        .arg(topicCount(topics))
        .arg(most)
        .arg(line)
        .arg(quoted(shortened(header)));
}

} // namespace messages

QString topicCount(int topics)
{
    // The last digit picks the noun, except that 11 to 14 take «тем»: 21 gives «тема» and 103
    // «темы», but 11 and 112 give «тем». Taking the remainder by 100 makes 112 count like 12. Zero
    // also gives «тем».
    const int tens = topics % 100, ones = topics % 10;
    const char16_t *noun = u"тем";
    if (ones == 1 && tens != 11)
        noun = u"тема";
    else if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        noun = u"темы";
    return QStringLiteral("%1 %2").arg(topics).arg(QStringView(noun));
}

QString noErrorsMessage(int topics, int answers)
{
    const QString said = QStringLiteral("Ошибок нет: %1").arg(topicCount(topics));
    // The count follows a colon, so «ответов» needs no agreement with the number. At zero the part
    // is left out.
    return answers > 0 ? said + QStringLiteral(", ответов: %1").arg(answers) : said;
}

int answerCount(const Quiz &quiz)
{
    int answers = 0;
    for (const TopicText &topic : quiz.topics) {
        for (const QStringList &answer : topic.answers)
            answers += answer.isEmpty() ? 0 : 1;
    }
    return answers;
}

} // namespace quiz
