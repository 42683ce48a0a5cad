// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs.h"

#include "textrows.h"
#include "messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#include <commdlg.h>
#else
#include <QFileDialog>
#endif

namespace formkit {

// Asks the user through modal boxes and file dialogs, each call returning only once the user has
// answered. The two boxes are built on the stack under the active window, have their texts broken
// into rows that fit the screen, and run their own event loop. The two file questions first settle
// a starting place, then go to the Windows common dialogs or to QFileDialog, chosen at compile
// time. The filter list is turned into the string form each of these expects. A cancelled file
// dialog comes back as an empty path.
bool askYesNo(const QString &text, const QString &caption)
{
    // No picture, as the program's other boxes.
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // The label is found by the object name Qt gives it inside the box; were it not found, the
    // text passed to the constructor would stay as it is.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        setTextInRows(label, text, boxTextWidth(&box, boxScreen(box.parentWidget())));
    box.setObjectName(QStringLiteral("QuestionBox"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    // Some desktop styles put icons on standard buttons; an empty icon removes them.
    for (QAbstractButton *button : box.buttons())
        button->setIcon(QIcon());
    // Enter on the freshly opened box answers No, and so do Escape and the title bar's close
    // button, so yes takes a deliberate choice.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void showProblems(const QString &heading, const QStringList &problems, const QString &caption,
                  const QString &advice)
{
    QDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ProblemsBox"));
    box.setWindowTitle(caption);
    box.setWindowModality(Qt::ApplicationModal);
    // A title bar with a close button only, no minimize or maximize; the fixed-size hint gives the
    // thin border on Windows.
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                       | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(&box);
    // Stays empty for now: the heading is broken into rows only after the list's width is known.
    auto *label = new QLabel(&box);
    label->setWordWrap(true);
    // Plain text keeps signs such as < and & in the message from being read as markup.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    auto *list = new QPlainTextEdit(&box);
    list->setObjectName(QStringLiteral("Problems"));
    list->setReadOnly(true);
    list->setPlainText(problems.join(u'\n'));
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The width also sets where the rows are counted to wrap; the height of 80 is replaced by
    // setFixedHeight below.
    list->setMinimumSize(520, 80);
    // As tall as the list needs, its long problems wrapped, up to a screenful of rows; longer
    // lists scroll. The width the rows wrap at leaves room for the frame, the margins and a bar.
    const int wrapWidth = list->minimumWidth() - 2 * list->frameWidth()
        - 2 * int(std::ceil(list->document()->documentMargin())) - list->verticalScrollBar()->sizeHint().width();
    // Line breaks plus one give the rows: three problems, one of them wrapping once, hold three
    // breaks and count as 4. The width is kept at 1 or more whatever the frame and scroll bar
    // take.
    const int wrapped = int(textRows(problems.join(u'\n'), list->font(), std::max(1, wrapWidth)).count(u'\n')) + 1;
    // A single problem still gets 2 rows, and 40 rows are cut to 14, the rest reached by
    // scrolling.
    const int rows = std::clamp(wrapped, 2, 14);
    // One spare row, the frame on both sides and 8 pixels over: 4 rows at a spacing of 16 with a
    // frame of 1 make 16 * 5 + 2 + 8 = 90.
    list->setFixedHeight(list->fontMetrics().lineSpacing() * (rows + 1) + 2 * list->frameWidth() + 8);
    layout->addWidget(list);
    // As wide as the list, and within the screen.
    setTextInRows(label, heading, std::min(list->minimumWidth(), boxTextRoom(&box, boxScreen(box.parentWidget()))));
    if (!advice.isEmpty()) {
        auto *last = new QLabel(advice, &box);
        last->setObjectName(QStringLiteral("Advice"));
        last->setWordWrap(true);
        last->setTextFormat(Qt::PlainText);
        layout->addWidget(last);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    buttons->button(QDialogButtonBox::Ok)->setIcon(QIcon());
    buttons->button(QDialogButtonBox::Ok)->setText(okButtonText());
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    // The list could take the focus too; with it on OK, the keyboard closes the box at once.
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    box.exec();
}

namespace {

#ifdef Q_OS_WIN
// "Name\0*.a;*.b\0...\0\0", as the common dialogs take their filters.
std::wstring windowsFilter(const QList<FileFilter> &filters)
{
    // A filter Text with *.txt and *.md becomes Text, NUL, *.txt;*.md, NUL. The NUL added after
    // the loop ends the whole list.
    std::wstring result;
    for (const FileFilter &filter : filters) {
        result += (filter.name + u'\0' + filter.patterns.join(u';') + u'\0').toStdWString();
    }
    result += L'\0';
    return result;
}

QString askWindows(QWidget *owner, const QString &caption, const QString &suggested,
                   const QList<FileFilter> &filters, bool save, const QString &folder = QString())
{
    // The dialog structure holds bare pointers into these strings, so they are named locals that
    // live until the call returns.
    const std::wstring filter = windowsFilter(filters);
    const std::wstring title = caption.toStdWString();
    // Used both ways: it carries the suggested path in and the chosen one out. Being filled with
    // zeros, it ends the copied path without a terminator being written.
    std::wstring buffer(32768, L'\0');
    const std::wstring initial = QDir::toNativeSeparators(suggested).toStdWString();
    std::copy(initial.begin(), initial.end(), buffer.begin());
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = DWORD(buffer.size());
    dialog.lpstrTitle = title.c_str();
    const std::wstring initialFolder = QDir::toNativeSeparators(folder).toStdWString();
    // Without a folder the field stays null and Windows picks the starting place.
    if (!folder.isEmpty())
        dialog.lpstrInitialDir = initialFolder.c_str();
    // Saving asks before it overwrites an existing file; opening accepts only a file that exists.
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY
                   | (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    // Declared outside the condition because lpstrDefExt points into it during the call. From a
    // first pattern *.txt it takes txt, which Windows adds to a name typed without an extension.
    std::wstring extension;
    if (save && !filters.isEmpty() && !filters.first().patterns.isEmpty()) {
        extension = filters.first().patterns.first().section(u'.', -1).toStdWString();
        dialog.lpstrDefExt = extension.c_str();
    }
    // The dialog runs its own loop; the program's windows take no input meanwhile.
    QWidget *window = owner ? owner->window() : nullptr;
    if (window)
        window->setEnabled(false);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    // Done whether a file was chosen or not, and before the result is read.
    if (window)
        window->setEnabled(true);
    // Zero means cancelled or failed, and both give an empty path. The text is read up to the
    // first NUL, not for the whole buffer.
    return chosen ? QDir::fromNativeSeparators(QString::fromWCharArray(buffer.c_str())) : QString();
}
#else
// Joins the filters in Qt's form, for example Text (*.txt *.md);;All (*).
QString qtFilter(const QList<FileFilter> &filters)
{
    QStringList parts;
    for (const FileFilter &filter : filters)
        parts << filter.name + QStringLiteral(" (") + filter.patterns.join(u' ') + u')';
    return parts.join(QStringLiteral(";;"));
}
#endif

QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

QString askFileToOpen(QWidget *owner, const QString &caption, const QList<FileFilter> &filters,
                      const QString &folder)
{
    // A folder that no longer exists is passed over quietly for the default one.
    const QString start = !folder.isEmpty() && QDir(folder).exists() ? folder : startFolder();
#ifdef Q_OS_WIN
    return askWindows(owner, caption, QString(), filters, false, start);
#else
    return QFileDialog::getOpenFileName(owner, caption, start, qtFilter(filters));
#endif
}

QString askFileToSave(QWidget *owner, const QString &caption, const QString &suggestedName,
                      const QList<FileFilter> &filters)
{
    // The folder travels inside the suggested path, so askWindows gets no separate folder when
    // saving.
    const QString suggested = QDir(startFolder()).filePath(suggestedName);
#ifdef Q_OS_WIN
    return askWindows(owner, caption, suggested, filters, true);
#else
    return QFileDialog::getSaveFileName(owner, caption, suggested, qtFilter(filters));
#endif
}

} // namespace formkit
