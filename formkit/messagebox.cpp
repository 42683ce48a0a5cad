#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace formkit {

void ShowMessageBox(const QString &text, const QString &caption)
{
    // Centred over the window the user is working in, like the platform's own boxes.
    QWidget *owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace formkit
