// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filedialogs_p.h"

#include <QDir>
#include <QWidget>

#include <algorithm>
#include <string>

#include <windows.h>
#include <commdlg.h>

namespace formkit {

namespace {

// "Name\0*.a;*.b\0...\0\0", as the common dialogs take their filters.
std::wstring windowsFilter(const QList<FileFilter> &filters)
{
    // Each filter adds two NUL-ended strings, its name and its patterns joined by semicolons; one
    // more NUL closes the list.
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
    // The strings behind the dialog's pointers must outlive the call, so each is kept in a local.
    const std::wstring filter = windowsFilter(filters);
    const std::wstring title = caption.toStdWString();
    // Holds the suggested path going in and the chosen path coming out; its zeros end whatever is
    // copied to the front.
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
    if (!folder.isEmpty())
        dialog.lpstrInitialDir = initialFolder.c_str();
    // Saving warns before overwriting, while opening insists that the file exists.
    dialog.Flags =
        OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY
        | (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    // Lives outside the condition since the dialog keeps a pointer to it. A first pattern *.txt
    // yields txt, added to names typed without an extension.
    std::wstring extension;
    if (save && !filters.isEmpty() && !filters.first().patterns.isEmpty()) {
        extension = filters.first().patterns.first().section(u'.', -1).toStdWString();
        dialog.lpstrDefExt = extension.c_str();
    }
    // The dialog runs its own loop; the program's windows take no input meanwhile.
    QWidget *window = owner ? owner->window() : nullptr;
    if (window)
        window->setEnabled(false);
    // Blocks here until the user is done; the owner's window is enabled again on either outcome.
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (window)
        window->setEnabled(true);
    // A cancelled or failed dialog returns zero, and the buffer is then ignored.
    return chosen ? QDir::fromNativeSeparators(QString::fromWCharArray(buffer.c_str())) : QString();
}
} // namespace

// When saving, the start is the suggested path and goes into the buffer. When opening, it is the
// initial folder and the file name begins empty.
QString askFile(QWidget *owner, const QString &caption, const QString &start,
                const QList<FileFilter> &filters, bool save)
{
    if (save)
        return askWindows(owner, caption, start, filters, true);
    return askWindows(owner, caption, QString(), filters, false, start);
}

} // namespace formkit
