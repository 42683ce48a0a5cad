#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The NSIS installer and the MSI as an administrator may mix them, in a Wine prefix of the
# test's own set to Windows 10:
# - packed twice from the same files, the MSI has the same product and package codes; from other
#   files of the same version, others; its summary information is Russian, in code page 1251;
# - the MSI over the NSIS installer's copy, and the NSIS installer over the MSI's (silently, for
#   the current user, and in the wizard), refuse with a Russian message and leave the copy there
#   whole, with one entry in the list of programs;
# - Uninstall.exe /S returns once it is done and leaves nothing in TEMP;
# - the MSI's entry names its folder and a help link; an MSI of the same version made of other
#   files replaces the installed one, leaving one entry and working links.
#   twoinstallers.sh BUILD_DIR WINERUN SESSION_DIR PACK_PY WINTEXT.exe
set -euo pipefail
build=$1
winerun=$2
session=$3
pack=$4
wintext=$5
source "$(dirname "$0")/winetest.sh"

step "staging and packing, twice from the same files and once from others"
stage_and_pack
cp -r "$scratch/root" "$scratch/other"
printf '\r\n' >>"$scratch/other/fonts/README.txt"
info=$build/windows/pack.json
stage_and_pack out --only nsis,msi
stage_and_pack again --only msi
stage_and_pack rebuilt --from "$scratch/other" --only msi
exe=("$scratch"/out/*-win64.exe)
msi=("$scratch"/out/*-x64.msi)
again=("$scratch"/again/*-x64.msi)
rebuilt=("$scratch"/rebuilt/*-x64.msi)
version=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["version"])' "$info")

codes() {  # msi: its product code and package code
  { msiinfo export "$1" Property | awk -F'\t' '$1 == "ProductCode" { print $2 }'
    msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p'; } | tr -d '\r'
}
[ "$(codes "${msi[0]}")" = "$(codes "${again[0]}")" ] \
  || fail "the same files packed twice give other codes: $(codes "${msi[0]}") / $(codes "${again[0]}")"
[ "$(codes "${msi[0]}" | sort -u | wc -l)" -eq 2 ] || fail "the product and package codes are missing or the same"
codes "${rebuilt[0]}" | grep -qxFf <(codes "${msi[0]}") && fail "other files of the same version kept a code"
# msiinfo prints the summary's bytes as they are: Windows reads them in code page 1251.
msiinfo suminfo "${msi[0]}" | iconv -f CP1251 -t UTF-8 >"$scratch/summary"
for line in "Title: Пакет установщика Windows" "Subject: Урок математики $version" \
            "Author: Разработчики mathlesson" "Template: x64;1049"; do
  grep -qxF "$line" "$scratch/summary" || fail "the MSI's summary lacks \"$line\": $(cat "$scratch/summary")"
done
grep -q "^Comments: Этот пакет устанавливает программы «Викторина» и «Крестики-нолики»" "$scratch/summary" \
  || fail "the MSI's comments are not Russian: $(cat "$scratch/summary")"

source "$(dirname "$0")/wizard.sh"
wine_ 60 winecfg /v win10 >/dev/null 2>&1 || fail "winecfg /v win10 failed"
mkdir -p "$scratch/locale"
localedef -i ru_RU -f UTF-8 "$scratch/locale/ru_RU.UTF-8" 2>/dev/null || [ -e "$scratch/locale/ru_RU.UTF-8" ] \
  || fail "cannot make the Russian locale (package locales)"
russian=(env -u FONTCONFIG_FILE LOCPATH="$scratch/locale" LC_ALL=ru_RU.UTF-8)
windows_path() { echo "Z:${1//\//\\}"; }
in_a_box() {  # what text expected-exit-code command...: the box read and closed, the exit code
  local what=$1 text=$2 code=$3 pid status=0
  shift 3
  ("${russian[@]}" timeout -k 5 120 wine "$@") >>"$scratch/wizard.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  if [ "$(basename "$1")" != msiexec ]; then
    press_button "Язык установки / Setup language" "OK"
  fi
  await "" "$text" >/dev/null || fail "$what: no box saying \"$text\""
  press_button "" "ОК"
  ended "$pid" || fail "$what: did not end once its box was closed"
  wait "$pid" || status=$?
  [ "$(exit_code $status)" -eq "$(exit_code "$code")" ] || fail "$what: exit code $status, not $code"
}

step "the NSIS installer's copy: the MSI refuses it, silently and in its box"
wine_ 120 "${exe[0]}" /S || fail "the silent install failed"
whole_install "the NSIS install"
status=0
wine_ 180 msiexec /i "$(windows_path "${msi[0]}")" /qn || status=$?
[ "$(exit_code $status)" -eq "$(exit_code 1603)" ] || fail "msiexec /qn over the NSIS copy ended with $status, not 1603"
whole_install "the NSIS install, after msiexec /qn"
in_a_box "msiexec over the NSIS copy" "уже установлена программой установки mathlesson-" 1603 \
  msiexec /i "$(windows_path "${msi[0]}")"
whole_install "the NSIS install, after msiexec"
registry "$uninstall_key\\mathlesson" | grep -qF '"HelpLink"="https://mathlesson.org/"' || fail "the NSIS entry has no help link"

step "Uninstall.exe /S, as a script runs it: done when it returns, nothing left in TEMP"
temp="$WINEPREFIX/drive_c/users/$(id -un)/Temp"
mkdir -p "$temp"
ls -A "$temp" >"$scratch/temp-before"
wine_ 120 "$programs\\Uninstall.exe" /S || fail "the uninstall failed"
[ "$(entries)" -eq 0 ] || fail "Uninstall.exe /S returned before the entry went"
for f in quizdeck.exe gridgame.exe LICENSE.txt fonts uninstall-core.exe; do
  [ ! -e "$programs_unix/$f" ] || fail "Uninstall.exe /S returned before $f went"
done
! menu_links_in || fail "Uninstall.exe /S returned before the links went"
if registry 'HKLM\Software\Classes\.quiz' | grep -q mathlesson; then fail "Uninstall.exe /S returned before .quiz went"; fi
[ ! -e "$programs_unix" ] || fail "Uninstall.exe /S returned before its folder went: $(ls -A "$programs_unix")"
nothing_installed "after the NSIS uninstall"
# Its own file, which no running program can delete, it renamed into TEMP: gone a moment later.
for _ in $(seq 60); do ls -A "$temp" | diff -q "$scratch/temp-before" - >/dev/null && break; sleep 0.25; done
ls -A "$temp" | diff "$scratch/temp-before" - >/dev/null || fail "Uninstall.exe /S left in TEMP: $(ls -A "$temp")"

step "installed again right after Uninstall.exe /S: the new copy stays whole"
wine_ 120 "${exe[0]}" /S || fail "the silent install failed"
wine_ 120 "$programs\\Uninstall.exe" /S || fail "the uninstall failed"
wine_ 120 "${exe[0]}" /S || fail "the silent install right after the uninstall failed"
sleep 8
whole_install "the install right after the uninstall"
[ -f "$programs_unix/Uninstall.exe" ] || fail "the install right after the uninstall lost its Uninstall.exe"
wine_ 120 "$programs\\Uninstall.exe" /S || fail "the uninstall failed"
nothing_installed "after the second NSIS uninstall"

step "the MSI's copy: the NSIS installer refuses it, silently, for the user and in its box"
wine_ 180 msiexec /i "$(windows_path "${msi[0]}")" /qn || fail "msiexec /i failed"
whole_install "the MSI install"
for mode in "/S" "/S /CurrentUser"; do
  status=0
  # shellcheck disable=SC2086
  wine_ 120 "${exe[0]}" $mode || status=$?
  [ "$(exit_code $status)" -eq "$(exit_code 1638)" ] || fail "$mode over the MSI copy ended with $status, not 1638"
  whole_install "the MSI install, after the installer $mode"
done
[ ! -e "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/Урок математики" ] \
  || fail "/CurrentUser installed beside the MSI's copy"
in_a_box "the wizard over the MSI copy" "версии $version уже установлена из пакета MSI" 1638 "${exe[0]}"
whole_install "the MSI install, after the wizard"

step "the MSI's entry: its folder and help link"
entry=$(registry "$uninstall_key" | awk '/^\[/ { key = $0 } /^"DisplayName"="Урок математики"$/ { print key }')
details=$(registry "${entry//[\[\]]/}")
grep -qF '"InstallLocation"="C:\\Program Files\\Урок математики\\"' <<<"$details" \
  || fail "the MSI's entry does not name its folder: $details"
grep -qF '"HelpLink"="https://mathlesson.org/"' <<<"$details" || fail "the MSI's entry has no help link: $details"

step "an MSI of the same version made of other files replaces the installed one"
wine_ 180 msiexec /i "$(windows_path "${rebuilt[0]}")" /qn || fail "msiexec /i of the rebuilt MSI failed"
whole_install "the rebuilt MSI"
cmp -s "$scratch/other/fonts/README.txt" "$programs_unix/fonts/README.txt" || fail "the rebuilt MSI's files are not in place"
grep -qiF "$(codes "${rebuilt[0]}" | head -n1)]" <<<"$(registry "$uninstall_key")" \
  || fail "the rebuilt MSI's entry is not there: $(registry "$uninstall_key" | grep "^\[")"
wine_ 180 msiexec /x "$(windows_path "${rebuilt[0]}")" /qn || fail "msiexec /x failed"
nothing_installed "after msiexec /x"
echo "PASS in ${SECONDS}s"
