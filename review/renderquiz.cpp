// Renders the programs' windows, in the states worth reviewing, to PNG files.
//   renderwindows OUTDIR [SCALE]     SCALE as in 1.5 renders as a desktop at 150 % shows them
#include "memo.h"
#include "questionwindow.h"
#include "startup.h"
#include "unit1.h"
#include "unit10.h"
#include "unit2.h"
#include "unit3.h"
#include "unit4.h"
#include "unit5.h"
#include "unit6.h"
#include "unit7.h"
#include "unit8.h"
#include "unit9.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdio>

namespace {

QDir out;

void save(QWidget *window, const QString &name)
{
    window->show();
    QCoreApplication::processEvents();
    const QString path = out.filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: renderwindows OUTDIR [SCALE]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3)
        qputenv("QT_SCALE_FACTOR", argv[2]);
    QApplication application(argc, argv);
    out = QDir(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("."));

    initQuizApplication();
    QuizWindows windows;
    save(Form1, QStringLiteral("quizdeck-chooser-fresh"));

    QuestionWindow *const questionWindows[] = {Form2, Form3, Form4, Form5, Form6, Form7, Form10, Form8, Form9};
    for (QuestionWindow *window : questionWindows) {
        for (int k = 1; k <= 2; ++k) {
            window->showQuestion(k);
            save(window, QStringLiteral("quizdeck-%1-question%2").arg(window->objectName()).arg(k));
        }
        window->hide();
    }

    // Topic 1 half used, topic 4 finished, topic 7 picked but not opened.
    Form1->RadioButton2->click();
    Form1->Button2->click();
    Form1->RadioButton11->click();
    Form1->Button5->click();
    Form1->RadioButton12->click();
    Form1->Button5->click();
    Form1->RadioButton17->click();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != Form1)
            w->hide();
    }
    save(Form1, QStringLiteral("quizdeck-chooser-used"));
    return 0;
}
