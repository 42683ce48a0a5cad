#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Lists each program's static imports and fails on one that Windows 10 1809 (build 17763), the
# oldest Windows that Qt 6.4 and so the installers accept, lacks: Windows would refuse to start
# the program with no word of why.
#   imports.sh OBJDUMP PROGRAM.exe...
#
# Two lists, as Windows' own function lists are not at hand here: the DLLs and API sets that
# 1809 has and that Qt and MinGW are known to use (a DLL not on it fails, since new API sets and
# DLLs come with new Windows versions, and one that is missing is read as newer until looked up
# and added), and the functions of those DLLs that came after 1809.
set -euo pipefail
objdump=$1
shift

known_dlls=" advapi32 authz bcrypt comctl32 comdlg32 crypt32 d2d1 d3d11 d3d12 d3d9 d3dcompiler_47
  dcomp dwmapi dwrite dxgi gdi32 iphlpapi imm32 kernel32 mpr msvcrt ncrypt netapi32 ole32
  oleacc oleaut32 propsys rpcrt4 secur32 setupapi shcore shell32 shlwapi user32 userenv usp10
  uxtheme version winmm winspool.drv ws2_32 wtsapi32
  api-ms-win-core-synch-l1-2-0 api-ms-win-core-winrt-l1-1-0 api-ms-win-core-winrt-string-l1-1-0
  api-ms-win-core-path-l1-1-0 api-ms-win-shcore-scaling-l1-1-1 "
# DLL!function, each with the first Windows that has it.
newer_functions="
  kernel32!GetTempPath2A kernel32!GetTempPath2W
  kernel32!GetProcessDefaultCpuSetMasks kernel32!SetProcessDefaultCpuSetMasks
  kernel32!GetThreadSelectedCpuSetMasks kernel32!SetThreadSelectedCpuSetMasks
  user32!IsWindowArranged
  kernel32!GetMachineTypeAttributes
  kernel32!CreateFile3
  user32!SetAdditionalForegroundBoostProcesses
"
first_windows() {
  case $1 in
    *GetTempPath2*|*CpuSetMasks|*IsWindowArranged) echo "Windows 10 build 20348 / Windows 11" ;;
    *) echo "Windows 11" ;;
  esac
}

# One space between names and around them, for whole-name matches.
known_dlls=" $(echo $known_dlls) "
newer_functions=" $(echo $newer_functions) "
list=$(mktemp)
trap 'rm -f "$list"' EXIT
status=0
for exe in "$@"; do
  name=$(basename "$exe")
  # "DLL Name: X" opens a DLL's list; each of its functions is a line "vma hint name".
  "$objdump" -p "$exe" | awk '
    /DLL Name:/ { dll = $3; print dll; next }
    /^$/ { dll = "" }
    dll != "" && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ && NF >= 3 { print dll "!" $NF }' >"$list"
  dlls=$(grep -v '!' "$list" | sort -u)
  echo "$name imports $(grep -c '!' "$list") functions from $(wc -l <<<"$dlls") DLLs: $(tr '\n' ' ' <<<"$dlls")"
  while read -r dll; do
    base=${dll,,}
    if [[ $known_dlls != *" ${base%.dll} "* ]]; then
      echo "FAIL: $name imports $dll, not known to be in Windows 10 1809" >&2
      status=1
    fi
  done <<<"$dlls"
  while IFS='!' read -r dll function; do
    base=${dll,,}
    if [[ $newer_functions == *" ${base%.dll}!$function "* ]]; then
      echo "FAIL: $name imports $dll!$function, which came with $(first_windows "$function"), after Windows 10 1809" >&2
      status=1
    fi
  done < <(grep '!' "$list")
done
exit $status
