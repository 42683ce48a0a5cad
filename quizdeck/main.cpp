#include "startup.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    initQuizApplication();
    QuizWindows windows;
    Form1->show();
    return application.exec();
}
