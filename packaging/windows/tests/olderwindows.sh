#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer and the MSI on Wine set to Windows 7, 8.1 and 10, in a prefix of the test's own
# (the version is the prefix's): on 7 and 8.1, where the programs cannot start, both refuse
# with the Russian message that names the Windows needed, in the wizard, silently (/S, with
# ERROR_OLD_WIN_VERSION) and through msiexec (/qn, and with its own box), installing nothing;
# on 10 both install and uninstall, and the wizard's language dialog speaks Windows' language
# (cancelled, it installs nothing). The zip's «УСТАНОВКА.txt» says which Windows is needed.
#   olderwindows.sh BUILD_DIR WINERUN SESSION_DIR PACK_PY WINTEXT.exe
set -euo pipefail
build=$1
winerun=$2
session=$3
pack=$4
wintext=$5
source "$(dirname "$0")/winetest.sh"

step "staging and packing"
stage_and_pack out
python3 - "$scratch"/out/*-portable.zip <<'END' || fail "the zip's УСТАНОВКА.txt is wrong"
import sys, zipfile
text = zipfile.ZipFile(sys.argv[1]).read("Урок математики/УСТАНОВКА.txt")
# Notepad's own form on every Windows the programs run on: UTF-8 with its mark, CRLF.
assert text.startswith("\ufeff".encode()), "no UTF-8 mark"
assert b"\n" not in text.replace(b"\r\n", b""), "line ends other than CRLF"
words = text.decode("utf-8-sig").replace("\r\n", " ")
for wanted in ("64-разрядная Windows 10 версии 1809 или новее либо Windows 11", "quizdeck.exe", "gridgame.exe"):
    assert wanted in words, f"it does not say {wanted!r}: {words}"
END
exe=("$scratch"/out/*-win64.exe)
msi=("$scratch"/out/*-x64.msi)
msi_windows="Z:${msi[0]//\//\\}"

source "$(dirname "$0")/wizard.sh"
mkdir -p "$scratch/locale"
localedef -i ru_RU -f UTF-8 "$scratch/locale/ru_RU.UTF-8" 2>/dev/null || [ -e "$scratch/locale/ru_RU.UTF-8" ] \
  || fail "cannot make the Russian locale (package locales)"
russian=(env -u FONTCONFIG_FILE LOCPATH="$scratch/locale" LC_ALL=ru_RU.UTF-8)
english=(env -u FONTCONFIG_FILE LC_ALL=C.UTF-8)
needed="нужна 64-разрядная Windows 10 версии 1809 или новее либо Windows 11"

# The box that refuses, read and closed with its button; the program that showed it ends with
# the exit code wanted.
refused_in_a_box() {  # what expected-exit-code command...
  local what=$1 code=$2 pid status=0
  shift 2
  ("${russian[@]}" timeout -k 5 120 wine "$@") >>"$scratch/wizard.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  await "" "$needed" >/dev/null || fail "$what: no box saying which Windows is needed"
  press_button "" "ОК"
  ended "$pid" || fail "$what: did not end once its box was closed"
  wait "$pid" || status=$?
  [ "$(exit_code $status)" -eq "$(exit_code "$code")" ] || fail "$what: exit code $status, not $code"
}

for version in win7 win81 win10; do
  wine_ 60 winecfg /v "$version" >/dev/null 2>&1 || fail "winecfg /v $version failed"
  build_number=$(wine_ 30 reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentBuildNumber \
                 | tr -d '\r' | awk '/CurrentBuildNumber/ { print $3 }')
  step "$version (build $build_number)"
  if [ "$version" != win10 ]; then
    status=0
    wine_ 120 "${exe[0]}" /S || status=$?
    [ "$(exit_code $status)" -eq "$(exit_code 1150)" ] || fail "$version: the silent install ended with $status, not 1150"
    nothing_installed "$version, the silent install"
    status=0
    wine_ 180 msiexec /i "$msi_windows" /qn || status=$?
    [ "$(exit_code $status)" -eq "$(exit_code 1603)" ] || fail "$version: msiexec /qn ended with $status, not 1603"
    nothing_installed "$version, msiexec /qn"
    refused_in_a_box "$version, the wizard" 1150 "${exe[0]}"
    nothing_installed "$version, the wizard"
    refused_in_a_box "$version, msiexec" 1603 msiexec /i "$msi_windows"
    nothing_installed "$version, msiexec"
  else
    for language in russian english; do
      if [ $language = russian ]; then cancel=Отмена; run=("${russian[@]}"); else cancel=Cancel; run=("${english[@]}"); fi
      ("${run[@]}" timeout -k 5 120 wine "${exe[0]}") >>"$scratch/wizard.log" 2>&1 &
      pid=$!
      pids+=("$pid")
      await "Язык установки / Setup language" "OK" >/dev/null || fail "$version: no language dialog under $language"
      press_button "Язык установки / Setup language" "$cancel"
      ended "$pid" || fail "$version: cancelling the language dialog under $language did not end the installer"
      nothing_installed "$version, the language dialog cancelled under $language"
    done
    wine_ 120 "${exe[0]}" /S || fail "$version: the silent install failed"
    whole_install "$version, the silent install"
    wine_ 120 "$programs\\Uninstall.exe" /S || fail "$version: the uninstall failed"
    for _ in $(seq 60); do [ "$(entries)" -eq 0 ] && [ ! -e "$programs_unix" ] && break; sleep 0.5; done
    nothing_installed "$version, after the uninstall"
    wine_ 180 msiexec /i "$msi_windows" /qn || fail "$version: msiexec /i failed"
    whole_install "$version, msiexec /i"
    wine_ 180 msiexec /x "$msi_windows" /qn || fail "$version: msiexec /x failed"
    nothing_installed "$version, msiexec /x"
  fi
done
echo "PASS in ${SECONDS}s"
