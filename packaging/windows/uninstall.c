// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Uninstall.exe, the uninstaller that waits. An NSIS uninstaller started as it is returns at
// once: it runs a copy of itself from TEMP (so that it can delete its own file) and leaves that
// copy's folder there. This program runs the real uninstaller, uninstall-core.exe beside it,
// from a copy in a folder of its own in TEMP, waits for it, removes that folder and ends with
// the uninstaller's exit code. Its own file, which no running program can delete, it renames
// out of the install folder first (a running program's file can be renamed), so that the
// folders go before it returns and whatever is installed there next is left alone; a cmd.exe
// without a window deletes the renamed file a moment after this program has ended.
// pack.py builds it with MinGW-w64.
#include <windows.h>

#include <wchar.h>

#define UNINSTALL_KEY L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\mathlesson"

enum { longPath = 32768 };

static wchar_t self[longPath], folder[longPath], core[longPath], scratch[longPath], copy[longPath];
static wchar_t command[longPath], created[longPath], location[longPath], renamed[longPath],
    cleanup[longPath];

static void append(wchar_t *to, const wchar_t *text)
{
    const size_t used = wcslen(to);
    lstrcpynW(to + used, text, (int)(longPath - used));
}

// The arguments after the program's name, without any _?= (which takes the rest of the line):
// the folder is this program's own.
static const wchar_t *arguments(void)
{
    static wchar_t line[longPath];
    const wchar_t *p = GetCommandLineW();
    if (*p == L'"') {
        for (++p; *p && *p != L'"'; ++p) { }
        if (*p)
            ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t')
            ++p;
    }
    lstrcpynW(line, p, longPath);
    wchar_t *folderOption = wcsstr(line, L"_?=");
    if (folderOption)
        *folderOption = 0;
    return line;
}

static BOOL readValue(HKEY root, const wchar_t *name, wchar_t *out)
{
    DWORD size = longPath * sizeof(wchar_t);
    out[0] = 0;
    return RegGetValueW(root, UNINSTALL_KEY, name, RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, NULL, out,
                        &size)
           == ERROR_SUCCESS;
}

static HANDLE start(wchar_t *line, DWORD flags)
{
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, line, NULL, NULL, FALSE, flags, NULL, NULL, &startup, &process))
        return NULL;
    CloseHandle(process.hThread);
    return process.hProcess;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR line, int show)
{
    (void)instance;
    (void)previous;
    (void)line;
    (void)show;
    GetModuleFileNameW(NULL, self, longPath);
    lstrcpynW(folder, self, longPath);
    wchar_t *slash = wcsrchr(folder, L'\\');
    if (slash)
        *slash = 0;
    lstrcpynW(core, folder, longPath);
    append(core, L"\\uninstall-core.exe");

    // The folders the install made (deepest first, each ending in "|"), read before the
    // uninstaller removes its entry.
    if (!readValue(HKEY_LOCAL_MACHINE, L"InstallLocation", location)
        || lstrcmpiW(location, folder) != 0
        || !readValue(HKEY_LOCAL_MACHINE, L"CreatedFolders", created))
        readValue(HKEY_CURRENT_USER, L"CreatedFolders", created);

    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    for (unsigned attempt = 0;; ++attempt) {
        _snwprintf(scratch, longPath, L"%smathlesson-uninstall-%lu-%u", temp, GetCurrentProcessId(),
                   attempt);
        if (CreateDirectoryW(scratch, NULL))
            break;
        if (GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100) {
            MessageBoxW(NULL,
                        L"Не удалось создать временную папку для удаления программы.\n"
                        L"Could not make a temporary folder for the uninstaller.",
                        L"Урок математики", MB_OK | MB_ICONSTOP);
            return 2;
        }
    }
    lstrcpynW(copy, scratch, longPath);
    append(copy, L"\\Uninstall.exe");
    if (!CopyFileW(core, copy, FALSE)) {
        RemoveDirectoryW(scratch);
        MessageBoxW(NULL,
                    L"Не найдена программа удаления uninstall-core.exe.\n"
                    L"The uninstaller uninstall-core.exe is missing.",
                    L"Урок математики", MB_OK | MB_ICONSTOP);
        return 2;
    }

    _snwprintf(command, longPath, L"\"%s\" ", copy);
    append(command, arguments());
    append(command, L" _?=");
    append(command, folder);
    DWORD status = 2;
    HANDLE process = start(command, 0);
    if (process) {
        WaitForSingleObject(process, INFINITE);
        GetExitCodeProcess(process, &status);
        CloseHandle(process);
    }
    // The uninstaller's file may stay locked for a moment after it has ended.
    for (int i = 0;
         i < 50 && !DeleteFileW(copy) && GetFileAttributesW(copy) != INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(100);
    RemoveDirectoryW(scratch);

    // Cancelled, the uninstaller leaves everything, its own file too.
    if (GetFileAttributesW(core) != INVALID_FILE_ATTRIBUTES)
        return (int)status;

    // Into TEMP where it is on the same drive, else beside, under a name no install uses.
    _snwprintf(renamed, longPath, L"%smathlesson-uninstall-%lu.exe", temp, GetCurrentProcessId());
    if (!MoveFileExW(self, renamed, MOVEFILE_REPLACE_EXISTING)) {
        _snwprintf(renamed, longPath, L"%s\\mathlesson-uninstall-%lu.tmp", folder,
                   GetCurrentProcessId());
        if (!MoveFileExW(self, renamed, MOVEFILE_REPLACE_EXISTING))
            lstrcpynW(renamed, self, longPath);
    }
    RemoveDirectoryW(folder);
    // cmd.exe from the system folder, not from wherever the search path would find one.
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    _snwprintf(cleanup, longPath,
               L"\"%s\\cmd.exe\" /d /q /c \"ping -n 3 127.0.0.1 >nul & del /f /q \"%s\" & "
               L"ping -n 4 127.0.0.1 >nul & del /f /q \"%s\" & rmdir \"%s\"",
               system, renamed, renamed, folder);
    for (wchar_t *from = created; *from;) {
        wchar_t *end = wcschr(from, L'|');
        if (!end)
            break;
        *end = 0;
        if (lstrcmpiW(from, folder) != 0) {
            RemoveDirectoryW(from);
            append(cleanup, L" & rmdir \"");
            append(cleanup, from);
            append(cleanup, L"\"");
        }
        from = end + 1;
    }
    append(cleanup, L" 2>nul\"");
    HANDLE cleaner = start(cleanup, CREATE_NO_WINDOW);
    if (cleaner)
        CloseHandle(cleaner);
    return (int)status;
}
