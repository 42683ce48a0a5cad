// TEMPORARY STUB (not committed)
#include "quizfile.h"
#include "content.h"
#include <QFile>
namespace quiz {
Quiz builtInQuiz() {
    Quiz q;
    for (const TopicContent &t : Content) {
        TopicText text;
        for (const char *l : t.title.lines) text.title << QString::fromUtf8(l);
        text.caption = QString::fromUtf8(t.window.caption);
        for (int k = 0; k < 2; ++k) for (const char *l : t.window.questions[k].lines) text.questions[k] << QString::fromUtf8(l);
        q.topics << text;
    }
    return q;
}
// stub syntax: topics separated by lines "=", rows: title | caption | q1 ... "--" q2
QuizReading readQuiz(const QByteArray &bytes) {
    QuizReading r; Quiz q;
    const QStringList lines = QString::fromUtf8(bytes).remove(u'\r').split(u'\n');
    TopicText t; int part = -1;
    for (const QString &l : lines) {
        if (l.startsWith(QStringLiteral("Тема:"))) { if (part >= 0) q.topics << t; t = TopicText(); t.title << l.mid(5).trimmed(); t.caption = l.mid(5).trimmed(); part = 0; }
        else if (l == QStringLiteral("№1")) part = 1; else if (l == QStringLiteral("№2")) part = 2;
        else if (part >= 1) t.questions[part - 1] << l;
    }
    if (part >= 0) q.topics << t;
    if (q.topics.isEmpty()) r.errors << QStringLiteral("Строка 1: нет тем"); else r.quiz = q;
    return r;
}
QuizReading readQuizFile(const QString &path) {
    QFile f(path); if (!f.open(QIODevice::ReadOnly)) { QuizReading r; r.errors << QStringLiteral("Файл не найден"); return r; }
    return readQuiz(f.readAll());
}
QByteArray writeQuiz(const Quiz &) { return "\xEF\xBB\xBF# stub\r\n"; }
QList<MarkupRun> parseMarkup(QStringView row) {
    QList<MarkupRun> runs; MarkupRun cur;
    for (qsizetype i = 0; i < row.size(); ++i) {
        QChar c = row[i];
        if ((c == u'^' || c == u'_') && i + 1 < row.size()) {
            if (!cur.text.isEmpty()) { runs << cur; } cur = MarkupRun();
            MarkupRun m; m.shift = c == u'^' ? MarkupRun::Raised : MarkupRun::Lowered;
            if (row[i+1] == u'{') { qsizetype e = row.indexOf(u'}', i + 2); if (e < 0) e = row.size(); m.text = row.mid(i + 2, e - i - 2).toString(); i = e; }
            else { m.text = row[i+1]; ++i; }
            runs << m;
        } else cur.text += c;
    }
    if (!cur.text.isEmpty()) runs << cur;
    return runs;
}
QString plainText(QStringView markup) { QString s; for (const MarkupRun &r : parseMarkup(markup)) s += r.text; return s; }
}
