// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Windows test helpers that start another program share.
#pragma once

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
