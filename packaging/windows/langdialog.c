// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The installer's language dialog, as an NSIS plugin (32-bit, Unicode): NSIS's own LangDLL
// labels its buttons in English whatever the language, so this one takes their texts too.
//   langdialog::show TITLE TEXT OK CANCEL DEFAULT COUNT NAME1 ID1 ... NAMEn IDn
// pushes the chosen language's ID, or "cancel". pack.py builds it with MinGW-w64.
#include <windows.h>

#include <stdlib.h>
#include <wchar.h>

// Shows a modal dialog for picking a language, with all input and output through NSIS's stack of
// strings. show pops the texts and the name and ID pairs into static arrays, builds the dialog
// template word by word in memory, and runs it with dialogProc. dialogProc fills the controls from
// those arrays and, on OK, copies the picked ID to chosen, which show pushes back. The arrays are
// the only link between the two, so they must be filled before the dialog starts.
typedef struct stackEntry {
    struct stackEntry *next;
    wchar_t text[1];
} stackEntry;

enum { textSize = 1024, maxLanguages = 16, idText = 100, idList = 101, idIcon = 102 };
// NSIS keeps the installer's icon as this resource.
enum { installerIcon = 103 };

static wchar_t title[textSize], prompt[textSize], okText[textSize], cancelText[textSize];
static wchar_t names[maxLanguages][textSize], ids[maxLanguages][textSize], chosen[textSize];
static int count, preselected;

// Copies at most textSize - 1 characters and frees the entry, which the taker owns. An empty stack
// gives an empty string.
static void pop(stackEntry **stack, wchar_t *out)
{
    out[0] = 0;
    stackEntry *top = *stack;
    if (!top)
        return;
    lstrcpynW(out, top->text, textSize);
    *stack = top->next;
    GlobalFree(top);
}

static void push(stackEntry **stack, int stringSize, const wchar_t *text)
{
    // The size on top of the struct leaves room for stringSize characters, the limit lstrcpynW
    // keeps to, terminator included.
    stackEntry *entry =
        GlobalAlloc(GPTR, sizeof(stackEntry) + (size_t)stringSize * sizeof(wchar_t));
    if (!entry)
        return;
    lstrcpynW(entry->text, text, stringSize);
    entry->next = *stack;
    *stack = entry;
}

// A dialog template in memory: each item starts on a 4-byte boundary.
typedef struct {
    WORD data[1024];
    // Counted in WORDs, not bytes: the index of the next free element of data.
    size_t used;
} Template;

static void word(Template *t, WORD value)
{
    t->data[t->used++] = value;
}

static void text(Template *t, const wchar_t *value)
{
    // The test comes after the write, so the terminator is stored too and an empty string still
    // takes one word.
    do
        word(t, *value);
    while (*value++);
}

static void align(Template *t)
{
    // Two WORDs make 4 bytes, so an odd count is half way: 39 becomes 40, while 26 stays.
    if (t->used % 2)
        word(t, 0);
}

static void item(Template *t, DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom)
{
    align(t);
    DLGITEMTEMPLATE *header = (DLGITEMTEMPLATE *)(t->data + t->used);
    header->style = style | WS_CHILD | WS_VISIBLE;
    header->dwExtendedStyle = 0;
    header->x = x;
    header->y = y;
    header->cx = cx;
    header->cy = cy;
    header->id = id;
    // The header is 18 bytes, 9 words; with the four below an item takes 13, so one begun at 26
    // ends at 39 and the next is padded to 40.
    t->used += sizeof(DLGITEMTEMPLATE) / sizeof(WORD);
    // 0xFFFF says that the class follows as an atom, not as a name.
    word(t, 0xFFFF);
    word(t, atom);
    text(t, L"");
    // No creation data follows.
    word(t, 0);
}

static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowTextW(dialog, title);
        SetDlgItemTextW(dialog, idText, prompt);
        SetDlgItemTextW(dialog, IDOK, okText);
        SetDlgItemTextW(dialog, IDCANCEL, cancelText);
        // The icon is looked up in the running installer, not in this DLL.
        HICON icon = LoadIconW(GetModuleHandleW(NULL), MAKEINTRESOURCEW(installerIcon));
        SendDlgItemMessageW(dialog, idIcon, STM_SETICON, (WPARAM)icon, 0);
        SendMessageW(dialog, WM_SETICON, ICON_BIG, (LPARAM)icon);
        // The list is not sorted, so a row's index is also its index in ids.
        for (int i = 0; i < count; ++i)
            SendDlgItemMessageW(dialog, idList, CB_ADDSTRING, 0, (LPARAM)names[i]);
        SendDlgItemMessageW(dialog, idList, CB_SETCURSEL, (WPARAM)preselected, 0);
        SetForegroundWindow(dialog);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            const LRESULT index = SendDlgItemMessageW(dialog, idList, CB_GETCURSEL, 0, 0);
            // With nothing selected the index is CB_ERR, -1, and the preselected language is
            // taken.
            lstrcpynW(chosen, ids[index >= 0 && index < count ? index : preselected], textSize);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        // Esc and the close box arrive here as well as the Cancel button.
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

__declspec(dllexport) void __cdecl show(HWND parent, int stringSize, wchar_t *variables,
                                        stackEntry **stack, void *extra)
{
    (void)variables;
    (void)extra;
    wchar_t preferred[textSize], number[textSize];
    // The pops must follow the order of the arguments, the first being on top.
    pop(stack, title);
    pop(stack, prompt);
    pop(stack, okText);
    pop(stack, cancelText);
    pop(stack, preferred);
    pop(stack, number);
    count = _wtoi(number);
    if (count > maxLanguages)
        count = maxLanguages;
    // Stays 0, the first language, when no ID equals DEFAULT; of equal IDs the last wins.
    preselected = 0;
    for (int i = 0; i < count; ++i) {
        pop(stack, names[i]);
        pop(stack, ids[i]);
        if (!lstrcmpW(ids[i], preferred))
            preselected = i;
    }

    // Laid out as LangDLL's dialog: the icon, the prompt, the list, and the two buttons.
    static Template t;
    t.used = 0;
    DLGTEMPLATE *header = (DLGTEMPLATE *)t.data;
    header->style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    header->dwExtendedStyle = 0;
    // Must equal the number of item calls below.
    header->cdit = 5;
    header->x = header->y = 0;
    header->cx = 170;
    header->cy = 75;
    t.used = sizeof(DLGTEMPLATE) / sizeof(WORD);
    // No menu, the default window class and an empty title, which dialogProc replaces.
    word(&t, 0);
    word(&t, 0);
    text(&t, L"");
    // DS_SETFONT makes the point size and the font's name part of the template.
    word(&t, 8);
    text(&t, L"MS Shell Dlg");
    item(&t, SS_ICON, 7, 7, 21, 20, idIcon, 0x0082);
    item(&t, SS_LEFT, 36, 7, 127, 20, idText, 0x0082);
    // The height of 80 includes the dropped-down list.
    item(&t, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 36, 30, 127, 80, idList, 0x0085);
    item(&t, BS_DEFPUSHBUTTON | WS_TABSTOP, 56, 54, 52, 14, IDOK, 0x0080);
    item(&t, BS_PUSHBUTTON | WS_TABSTOP, 111, 54, 52, 14, IDCANCEL, 0x0080);

    chosen[0] = 0;
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(NULL), (DLGTEMPLATE *)t.data,
                                                   parent, dialogProc, 0);
    // A dialog that could not open, or an empty ID, also ends as "cancel".
    push(stack, stringSize, result == IDOK && chosen[0] ? chosen : L"cancel");
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
