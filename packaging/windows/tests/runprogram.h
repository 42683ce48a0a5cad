// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Windows test helpers that start another program share.
#pragma once

#include <windows.h>

#include <string>

// Quotes one argument the way CommandLineToArgvW and the C runtime read it back.
inline std::wstring quoted(const wchar_t *argument)
{
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t *c = argument; *c; ++c) {
        if (*c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(*c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += *c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

// Starts arguments[0] with the rest as its arguments and waits for it to end. False where it
// could not start, GetLastError() saying why; inheritHandles passes the caller's handles on.
inline bool runProgram(int count, wchar_t **arguments, bool inheritHandles, DWORD *exitCode)
{
    std::wstring commandLine = quoted(arguments[0]);
    for (int i = 1; i < count; ++i)
        commandLine += L" " + quoted(arguments[i]);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, inheritHandles, 0, nullptr,
                        nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    *exitCode = 1;
    GetExitCodeProcess(process.hProcess, exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
