// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include "translation.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>

namespace formkit {

namespace {

// Qt's own options, which QGuiApplication, QApplication and the X11 platform take out of the
// command line themselves; listed so that the parser lets them through.
constexpr const char *qtValueOptions[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "session",
    "display",
    "name",
    "visual",
    "style",
    "stylesheet",
    "qmljsdebugger",
};
// Flags without a value. An option that takes one must stand in the list above instead, or its
// value would be left over as a positional argument and read as a file.
constexpr const char *qtFlagOptions[] = {
    "reverse", "testability", "widgetcount", "nograb", "dograb", "qdevel", "qdebug",
};

// The pieces of a path with a space that the shell split: an argument too many after a file
// whose name ends without an extension reads as the rest of the same path.
QString strayPiece(bool russian, const QString &before, const QStringList &stray)
{
    QString text = inLanguage(russian, "Unexpected argument '%1'.", "Неожиданный аргумент «%1».")
                       .arg(stray.first());
    // Both kinds of slash count as separators, so only the last part of the path is searched for a
    // dot. For C:\My Quizzes\a.txt without quotes, before is C:\My and the stray piece is
    // Quizzes\a.txt; My has no dot, so the hint offers the whole path joined again. With a.txt
    // b.txt the dot in a.txt rules the hint out.
    const QString lastName = QString(before).replace(u'\\', u'/').section(u'/', -1);
    // before is empty where the program takes no file, and then there is no path to mend.
    if (before.isEmpty() || lastName.contains(u'.'))
        return text;
    return text + u' '
           + inLanguage(russian, "The path seems to have a space in it: put it in quotes: \"%1\".",
                        "Похоже, в пути есть пробел: возьмите путь в кавычки: \"%1\".")
                 .arg((QStringList{before} + stray).join(u' '));
}

} // namespace

// Parses without printing or exiting: the outcome goes back to the caller in action and text. The
// first problem found is kept in wrong, which outranks help; help outranks version, and version
// outranks a job or a plain run.
CommandLine parseCommandLine(const QStringList &arguments, const ProgramInfo &program)
{
    const bool russian = russianLocale();
    QCommandLineParser parser;
    // Without this mode -platform would be read as a cluster of one-letter options, -p -l and so
    // on, and Qt's single-dash options would be refused.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        inLanguage(russian, program.summaryEnglish, program.summaryRussian) + u'\n'
        + inLanguage(russian,
                     "Qt's standard options (-platform, -style, -display, ...) are accepted too.",
                     "Принимаются и стандартные параметры Qt (-platform, -style, -display, ...)."));
    // Worded as Qt's own help option, so Qt's translation serves them.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("QCommandLineParser", "Displays help on commandline options."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("QCommandLineParser", "Displays version information."));
    parser.addOption(help);
    parser.addOption(version);
    QList<QCommandLineOption> jobs;
    // Where files is null, jobs stays empty and any positional argument counts as one too many
    // below.
    if (program.files) {
        parser.addPositionalArgument(
            inLanguage(russian, "FILE", "ФАЙЛ"),
            inLanguage(russian, program.files->english, program.files->russian),
            inLanguage(russian, "[FILE]", "[ФАЙЛ]"));
        for (const FileJob &job : program.files->jobs) {
            jobs.append(QCommandLineOption(QString::fromLatin1(job.option),
                                           inLanguage(russian, job.english, job.russian),
                                           inLanguage(russian, "FILE", "ФАЙЛ")));
            parser.addOption(jobs.last());
        }
    }
    for (const char *name : qtValueOptions) {
        // The value name is what makes the parser take the next argument with the option: in
        // -style fusion, fusion is not counted as a file.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : qtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    CommandLine line;
    QString wrong;
    // Surplus files are counted here only when no job is set. With a job, its file is the option's
    // value and even one positional argument is too many, which the block below reports against
    // that value.
    if (!parser.parse(arguments))
        wrong = parser.errorText();
    else if (const QStringList given = parser.positionalArguments();
             given.size() > (program.files ? 1 : 0)
             && std::none_of(jobs.cbegin(), jobs.cend(),
                             [&](const QCommandLineOption &job) { return parser.isSet(job); }))
        wrong = strayPiece(russian, program.files ? given.first() : QString(),
                           given.mid(program.files ? 1 : 0));
    if (wrong.isEmpty()) {
        QStringList asked;
        for (const QCommandLineOption &job : jobs) {
            // An option is listed once however often it is given, so a repeated job is not
            // refused; value() then returns the last file given for it.
            if (parser.isSet(job))
                asked << job.names().first();
        }
        if (asked.size() > 1)
            wrong = inLanguage(russian, "Give one of --%1 at a time, without another file.",
                               "Укажите только одно из --%1 и никакого другого файла.")
                        .arg(asked.join(QStringLiteral(", --")));
        else if (!asked.isEmpty() && !parser.positionalArguments().isEmpty())
            wrong = strayPiece(russian, parser.value(asked.first()), parser.positionalArguments());
        else if (!asked.isEmpty()) {
            line.action = CommandLine::Job;
            line.job = asked.first();
            line.file = parser.value(asked.first());
        } else if (!parser.positionalArguments().isEmpty()) {
            line.file = parser.positionalArguments().first();
        }
    }
    if (!wrong.isEmpty()) {
        line.action = CommandLine::Wrong;
        line.text = QString::fromUtf8(program.name) + QStringLiteral(": ") + wrong + u'\n'
                    + parser.helpText();
        line.file.clear();
        line.job.clear();
    } else if (parser.isSet(help)) {
        // A file or job read above stays in line here and for the version, so callers must go by
        // action before they use either.
        line.action = CommandLine::Help;
        line.text = parser.helpText();
        // keysEnglish alone decides whether the section appears, so keysRussian must be set along
        // with it.
        if (program.keysEnglish)
            line.text += u'\n' + inLanguage(russian, program.keysEnglish, program.keysRussian);
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Version;
        line.text =
            QString::fromUtf8(program.name) + u' ' + QStringLiteral(MATHLESSON_VERSION) + u'\n'
            + inLanguage(russian,
                         "Copyright (C) 2026 The mathlesson developers\n"
                         "License GPLv3+: GNU GPL version 3 or later "
                         "<https://gnu.org/licenses/gpl.html>.\n"
                         "This is free software: you are free to change and redistribute it.\n"
                         "There is NO WARRANTY, to the extent permitted by law.\n",
                         "© 2026 Разработчики mathlesson\n"
                         "Лицензия GPLv3+: GNU GPL версии 3 или новее "
                         "<https://gnu.org/licenses/gpl.html>.\n"
                         "Это свободная программа: вы можете изменять и распространять её.\n"
                         "НИКАКИХ ГАРАНТИЙ не предоставляется в той мере, в какой это "
                         "допускает закон.\n");
    }
    // Filled whatever the action is, so they can be consulted for help and errors too; empty when
    // not given. Both names must stay in qtValueOptions, since the parser looks up only options it
    // was told of.
    line.platform = parser.value(QStringLiteral("platform"));
    line.display = parser.value(QStringLiteral("display"));
    return line;
}

} // namespace formkit
