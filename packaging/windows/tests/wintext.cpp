// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader would read of the desktop under Wine: every visible top-level window
// and its visible controls, one a line, in UTF-8, with their places on the screen:
//   window<TAB>title<TAB>class<TAB>x y width height<TAB>style
//   control<TAB>text<TAB>class<TAB>x y width height<TAB>style
// (the style in hexadecimal: WS_THICKFRAME, WS_MAXIMIZEBOX and the others).
// The system test finds the installer's pages, texts and buttons with it, then clicks the
// buttons through X like a user. Controls are Win32's own, not X windows: xdotool sees none.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <iterator>
#include <string>

namespace {

std::string utf8(const std::wstring &text)
{
    std::string out(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                        nullptr, nullptr),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), int(out.size()),
                        nullptr, nullptr);
    return out;
}

std::string hex(DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(value));
    return text;
}

// One line per window; line breaks inside a text become spaces so that a line stays a line.
void print(HANDLE out, const char *kind, HWND window)
{
    wchar_t buffer[4096];
    // WM_GETTEXT rather than GetWindowText: the latter reads no text of another process's
    // controls.
    const LRESULT length =
        SendMessageTimeoutW(window, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer),
                            SMTO_ABORTIFHUNG, 2000, nullptr)
            ? std::wcslen(buffer)
            : 0;
    std::wstring text(buffer, length);
    for (wchar_t &c : text)
        if (c == L'\r' || c == L'\n' || c == L'\t')
            c = L' ';
    wchar_t className[256] = {};
    GetClassNameW(window, className, std::size(className));
    RECT r{};
    GetWindowRect(window, &r);
    const std::string line = std::string(kind) + '\t' + utf8(text) + '\t' + utf8(className) + '\t'
                             + std::to_string(r.left) + ' ' + std::to_string(r.top) + ' '
                             + std::to_string(r.right - r.left) + ' '
                             + std::to_string(r.bottom - r.top) + '\t'
                             + hex(DWORD(GetWindowLongW(window, GWL_STYLE))) + '\n';
    DWORD written = 0;
    WriteFile(out, line.data(), DWORD(line.size()), &written, nullptr);
}

BOOL CALLBACK eachControl(HWND window, LPARAM out)
{
    if (IsWindowVisible(window))
        print(reinterpret_cast<HANDLE>(out), "control", window);
    return TRUE;
}

BOOL CALLBACK eachWindow(HWND window, LPARAM out)
{
    if (!IsWindowVisible(window))
        return TRUE;
    print(reinterpret_cast<HANDLE>(out), "window", window);
    EnumChildWindows(window, eachControl, out);
    return TRUE;
}

} // namespace

int wmain()
{
    EnumWindows(eachWindow, reinterpret_cast<LPARAM>(GetStdHandle(STD_OUTPUT_HANDLE)));
    return 0;
}
