// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "console.h"

#include <QByteArray>

#include <windows.h>

namespace formkit {

namespace {

bool writeAll(HANDLE handle, const char *data, qsizetype size)
{
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(handle, data, DWORD(qMin<qsizetype>(size, 1 << 20)), &written, nullptr))
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool writeConsole(HANDLE console, const QString &text)
{
    const auto *data = reinterpret_cast<const wchar_t *>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        DWORD written = 0;
        // Consoles take a limited amount a call.
        if (!WriteConsoleW(console, data, DWORD(qMin<qsizetype>(left, 8192)), &written, nullptr))
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

bool writeText(const QString &text, bool toStandardError)
{
    const DWORD which = toStandardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
        if (GetConsoleMode(handle, &mode))
            return writeConsole(handle, text);
        // A redirected stream is a pipe or a file, which gets UTF-8 as on Linux.
        const QByteArray bytes = text.toUtf8();
        if (writeAll(handle, bytes.constData(), bytes.size()))
            return true;
    }
    // A graphical program started from a command line gets no streams; that command line's
    // console is its parent's.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return false;
    handle = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool written = writeConsole(handle, text);
    CloseHandle(handle);
    return written;
}

void tell(FILE *stream, const QString &text, const char *program)
{
    if (writeText(text, stream == stderr))
        return;
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(boxText(text).utf16()),
                reinterpret_cast<const wchar_t *>(QString::fromUtf8(program).utf16()),
                stream == stderr ? MB_ICONERROR : MB_ICONINFORMATION);
}

} // namespace formkit
