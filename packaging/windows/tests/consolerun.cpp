// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a program in a console of its own with the DOS code page 866, as cmd.exe on a Russian
// Windows has it, and prints what the console then shows, in UTF-8:
//   consolerun.exe PROGRAM [ARGS...]   exits with the program's exit code
// A program that writes UTF-8 bytes to the console shows mojibake there; one that writes
// UTF-16 (WriteConsoleW) shows its text.
#include "runprogram.h"

#include <string>
#include <vector>

int wmain(int argc, wchar_t **argv)
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (argc < 2)
        return 2;
    FreeConsole();
    if (!AllocConsole())
        return 125;
    SetConsoleOutputCP(866);
    SetConsoleCP(866);
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    // As cmd.exe starts a graphical program: no streams of its own, the console its parent's.
    DWORD code = 1;
    if (!runProgram(argc - 1, argv + 1, false, &code))
        return 127;

    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    std::string text;
    std::vector<wchar_t> row(info.dwSize.X);
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, row.data(), DWORD(row.size()), COORD{0, y}, &read);
        while (read > 0 && row[read - 1] == L' ')
            --read;
        std::string line(
            WideCharToMultiByte(CP_UTF8, 0, row.data(), int(read), nullptr, 0, nullptr, nullptr),
            '\0');
        WideCharToMultiByte(CP_UTF8, 0, row.data(), int(read), line.data(), int(line.size()),
                            nullptr, nullptr);
        text += line + '\n';
    }
    DWORD written = 0;
    WriteFile(out, text.data(), DWORD(text.size()), &written, nullptr);
    return int(code);
}
