#include "application.h"

#include <QApplication>
#include <QIcon>

namespace formkit {

void initApplication(const QIcon &icon)
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(icon);
}

} // namespace formkit
