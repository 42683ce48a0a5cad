// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program with the QT_* variables that winerun.sh passed as WINEPASS_QT_*: Wine
// keeps QT_* from Unix programs away from Windows ones.
//   qtenv.exe PROGRAM [ARGS...]   exits with the program's exit code
#include "runprogram.h"

#include <cwchar>
#include <string>

namespace {

constexpr wchar_t prefix[] = L"WINEPASS_";

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: qtenv PROGRAM [ARGS...]\n");
        return 2;
    }
    wchar_t *block = GetEnvironmentStringsW();
    for (const wchar_t *entry = block; *entry; entry += std::wcslen(entry) + 1) {
        const std::wstring variable(entry);
        const std::size_t equals = variable.find(L'=', 1);
        if (variable.rfind(prefix, 0) != 0 || equals == std::wstring::npos)
            continue;
        const std::wstring name =
            variable.substr(std::wcslen(prefix), equals - std::wcslen(prefix));
        SetEnvironmentVariableW(name.c_str(), variable.c_str() + equals + 1);
    }
    FreeEnvironmentStringsW(block);

    DWORD code = 1;
    if (!runProgram(argc - 1, argv + 1, true, &code)) {
        std::fwprintf(stderr, L"qtenv: cannot start %ls (error %lu)\n", argv[1], GetLastError());
        return 127;
    }
    return static_cast<int>(code);
}
