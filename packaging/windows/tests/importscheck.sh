#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# imports.sh itself: a program that imports a function of Windows 10 build 20348 and a DLL that
# no Windows 10 1809 has must fail it, each named; one that imports only old functions passes.
#   importscheck.sh OBJDUMP CXX DLLTOOL
set -euo pipefail
objdump=$1
cxx=$2
dlltool=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
cd "$scratch"

printf 'LIBRARY KERNEL32.dll\nEXPORTS\nGetTempPath2W\n' >newer.def
printf 'LIBRARY api-ms-win-core-future-l1-1-0.dll\nEXPORTS\nFutureFunction\n' >future.def
"$dlltool" -d newer.def -l libnewer.a
"$dlltool" -d future.def -l libfuture.a
cat >newer.cpp <<'END'
extern "C" __declspec(dllimport) unsigned long GetTempPath2W(unsigned long size, wchar_t *path);
extern "C" __declspec(dllimport) int FutureFunction();
int main()
{
    wchar_t path[260];
    return (int)GetTempPath2W(260, path) + FutureFunction();
}
END
printf '#include <windows.h>\nint main() { return int(GetTickCount()); }\n' >old.cpp
"$cxx" -static -o newer.exe newer.cpp -L. -lnewer -lfuture
"$cxx" -static -o old.exe old.cpp

if bash "$here/imports.sh" "$objdump" newer.exe >out.txt 2>&1; then
  cat out.txt
  fail "imports.sh passed a program that needs a newer Windows"
fi
grep -q 'FAIL: newer.exe imports KERNEL32.dll!GetTempPath2W, which came with Windows 10 build 20348' out.txt \
  || { cat out.txt; fail "imports.sh did not name GetTempPath2W"; }
grep -q 'FAIL: newer.exe imports api-ms-win-core-future-l1-1-0.dll, not known to be in Windows 10 1809' out.txt \
  || { cat out.txt; fail "imports.sh did not name the unknown DLL"; }
bash "$here/imports.sh" "$objdump" old.exe || fail "imports.sh refused a program with old imports only"
echo PASS
