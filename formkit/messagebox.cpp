#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace formkit {

namespace {

// Qt sizes a box by its text; a short text under a longer caption would leave the caption cut
// off in the title bar, between the window manager's icon and buttons.
class PlainBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        const int needed = fontMetrics().horizontalAdvance(windowTitle()) + titleBarExtras;
        if (width() < needed)
            setFixedWidth(needed);
    }

private:
    static constexpr int titleBarExtras = 160;
};

} // namespace

void ShowMessageBox(const QString &text, const QString &caption)
{
    // Centred over the window the user is working in, like the platform's own boxes.
    QWidget *owner = QApplication::activeWindow();
    PlainBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace formkit
