#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The three Windows packages and the installed programs under Wine, as a school's administrator
# and a teacher meet them, under a Russian and an English locale:
# - NSIS: an older version installed silently; the new one clicked through by hand (the language
#   dialog, the question whether to replace it, the Russian pages), cancelled half-way, which
#   must leave the old copy working; then clicked through to the end; both programs used with
#   real input; the uninstaller, started under English, speaking the Russian chosen at install;
#   silent installs for the current user alone and into a new folder of its own, each uninstalled
#   without a trace; silently over 1.0.0's installer (CPack's), in its folder and in another,
#   leaving one entry and, once uninstalled, nothing of either. The installer's own version
#   information.
# - MSI: installed with msiexec /qn, its files, shortcuts, association and entry, a program
#   started, replaced by a newer version, uninstalled without a trace; refused over CPack's 1.0.0.
# - The portable zip: its names and files, and a program started from it.
#   systemtest.sh BUILD_DIR WINERUN SESSION_DIR PACK_PY WINTEXT.exe
set -euo pipefail
build=$1
winerun=$2
session=$3
pack=$4
wintext=$5
source "$(dirname "$0")/winetest.sh"

# --- The packages, from the build's own files, and an older version of the same -------------
step "staging and packing"
stage_and_pack
info=$build/windows/pack.json
stage_and_pack old --version 0.9.0 --only nsis,msi &
old_packing=$!
# 1.0.0's installer, as CPack made it (cpack1/).
(cmake -S "$(dirname "$0")/cpack1" -B "$scratch/cpack1" -DROOT="$scratch/root" -DPACK_JSON="$build/windows/pack.json" \
   && cpack --config "$scratch/cpack1/CPackConfig.cmake" -B "$scratch/cpack1/out") >"$scratch/cpack1.log" 2>&1 &
cpack_packing=$!
stage_and_pack new
wait "$old_packing" || fail "packing 0.9.0 failed"
wait "$cpack_packing" || { cat "$scratch/cpack1.log"; fail "CPack's 1.0.0 installer failed"; }
cpack_exe=$scratch/cpack1/out/mathlesson-1.0.0-win64.exe
version=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["version"])' "$info")
new_exe=$scratch/new/mathlesson-$version-win64.exe
new_msi=$scratch/new/mathlesson-$version-x64.msi
zip=$scratch/new/mathlesson-$version-portable.zip
old_exe=$scratch/old/mathlesson-0.9.0-win64.exe
old_msi=$scratch/old/mathlesson-0.9.0-x64.msi

step "the installer's version information, in Russian and English"
# NSIS writes one block for each language.
version_text() { wrestool -x --raw --type=16 --language="$1" "$new_exe" | iconv -f UTF-16LE -t UTF-8 -c | tr -d '\0'; }
version_text 1049 >"$scratch/version-ru"
version_text 1033 >"$scratch/version-en"
for text in "ProductName" "Урок математики" "CompanyName" "Разработчики mathlesson" "LegalCopyright" "$version"; do
  grep -qa "$text" "$scratch/version-ru" || fail "the installer's Russian version information lacks $text"
done
for text in "ProductName" "Maths Lesson" "CompanyName" "The mathlesson developers" "LegalCopyright" "$version"; do
  grep -qa "$text" "$scratch/version-en" || fail "the installer's English version information lacks $text"
done

# --- The session, and what it takes to look at it and click in it ---------------------------
eval "$(bash "$winerun" "$session" --env)"
mkdir -p "$scratch/locale"
localedef -i ru_RU -f UTF-8 "$scratch/locale/ru_RU.UTF-8" 2>/dev/null || [ -e "$scratch/locale/ru_RU.UTF-8" ] \
  || fail "cannot make the Russian locale (package locales)"
russian=(env LOCPATH="$scratch/locale" LC_ALL=ru_RU.UTF-8)
english=(env LC_ALL=C.UTF-8)
# The wizards get this machine's fonts, as a Windows has its own: without any, Wine lays their
# dialogs out at no size at all.
with_fonts=(env -u FONTCONFIG_FILE)
programs='C:\Program Files\Урок математики'
programs_unix="$WINEPREFIX/drive_c/Program Files/Урок математики"
common_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Урок математики"
user_home="$WINEPREFIX/drive_c/users/$(id -un)"
user_menu="$user_home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Урок математики"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# CPack's installer is 32-bit and wrote its keys in that view.
cpack_uninstall_key='HKLM\Software\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall\mathlesson'

installed_files() {  # folder: what an install must hold there
  local f
  for f in quizdeck.exe gridgame.exe LICENSE.txt fonts/README.txt fonts/OFL-1.1.txt fonts/AGPL-3.0-only.txt; do
    [ -f "$1/$f" ] || fail "the install in $1 lacks $f"
  done
  for f in "$scratch/root/Примеры"/*.quiz; do
    [ -f "$1/Примеры/${f##*/}" ] || fail "the install lacks the example ${f##*/}"
  done
}
menu_links() {  # folder
  local f
  for f in "Викторина.lnk" "Крестики-нолики.lnk" "Примеры.lnk"; do
    [ -f "$1/$f" ] || fail "the Start menu lacks $f: $(ls "$1" 2>&1)"
  done
  [ "$(ls "$1" | wc -l)" -eq 3 ] || fail "the Start menu holds more than the three links: $(ls "$1")"
}
association() {  # root key (HKLM or HKCU): .quiz opens in quizdeck and is edited in Notepad
  local classes
  classes=$(registry "$1\\Software\\Classes\\mathlesson.quiz")
  grep -qF 'quizdeck.exe\" \"%1\"' <<<"$classes" || fail ".quiz does not open in quizdeck: $classes"
  grep -qi 'notepad.exe' <<<"$classes" || fail ".quiz is not edited in Notepad: $classes"
  registry "$1\\Software\\Classes\\.quiz" | grep -qF '@="mathlesson.quiz"' || fail ".quiz is not registered"
}
# What is left of an install: its folder, links, association, entry in the list of programs,
# or keys of the installer's own.
leftovers() {  # folder
  if [ -e "$1" ]; then echo "files: $(cd "$1" && find . | tr '\n' ' ')"; fi
  if [ -e "$common_menu" ] || [ -e "$user_menu" ]; then echo "the Start-menu folder"; fi
  local root key
  for root in HKLM HKCU; do
    for key in 'Software\Classes\mathlesson.quiz' 'Software\Classes\.quiz' 'Software\The mathlesson developers' \
               'Software\WOW6432Node\The mathlesson developers'; do
      if registry "$root\\$key" | grep -q .; then echo "$root\\$key"; fi
    done
    if registry "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" | grep -qE 'Урок математики|mathlesson'; then
      echo "the entry in $root's list of programs"
    fi
  done
  if registry "$cpack_uninstall_key" | grep -q .; then echo "$cpack_uninstall_key"; fi
}
# The uninstallers return before they are done: this waits for them.
nothing_left() {  # folder
  local left
  for _ in $(seq 30); do
    left=$(leftovers "$1")
    [ -z "$left" ] && return 0
    sleep 1
  done
  fail "the uninstall left: $left"
}
entry_version() {  # the version the list of programs shows
  registry "$uninstall_key" | awk '/^"DisplayName"="Урок математики"/ { here = 1 } here && /^"DisplayVersion"/ { print; exit }'
}
run_installer() {  # locale... -- installer args...: started in the background, its pid in $installer_pid
  local environment=()
  while [ "$1" != -- ]; do environment+=("$1"); shift; done
  shift
  (cd "$scratch" && exec "${environment[@]}" "${with_fonts[@]}" timeout -k 5 240 wine "$@") >>"$scratch/installer.log" 2>&1 &
  installer_pid=$!
  pids+=("$installer_pid")
}

# A run stopped half-way leaves its install in the shared prefix; it goes first.
step "what an earlier run left installed, uninstalled"
for root in HKLM HKCU; do
  registry "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" | awk '
    /^\[/ { key = $0; sub(/^.*\\/, "", key); sub(/\]$/, "", key) }
    /^"DisplayName"="Урок математики"$/ { print key }' >"$scratch/earlier"
  while read -r key; do
    if [ "$key" = mathlesson ]; then
      location=$(registry "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\mathlesson" \
                 | sed -n 's/^"InstallLocation"="\(.*\)"$/\1/p' | sed 's/\\\\/\\/g')
      wine_ 60 "$location\\Uninstall.exe" /S </dev/null || true
    else
      wine_ 180 msiexec /x "$key" /qn </dev/null || true
    fi
  done <"$scratch/earlier"
done
cpack_uninstaller=$(registry "$cpack_uninstall_key" | sed -n 's/^"UninstallString"="\\"\(.*\)\\""$/\1/p' | sed 's/\\\\/\\/g')
if [ -n "$cpack_uninstaller" ]; then wine_ 60 "$cpack_uninstaller" /S </dev/null || true; fi
for _ in $(seq 60); do
  [ -z "$(registry "$uninstall_key" | grep -F '"DisplayName"="Урок математики"')" ] && break
  sleep 0.5
done

# --- NSIS, Russian locale: an upgrade cancelled half-way, then done ---------------------------
step "NSIS: version 0.9.0 installed silently"
wine_ 120 "$old_exe" /S || fail "the silent install of 0.9.0 failed"
installed_files "$programs_unix"
entry_version | grep -q '0.9.0' || fail "0.9.0 is not in the list of programs: $(registry "$uninstall_key")"

title="Установка программы «Урок математики»"
step "NSIS, Russian: the language dialog, the question, the pages, cancelled on the folder page"
run_installer "${russian[@]}" -- "$new_exe"
await "Язык установки / Setup language" "Выберите язык / Choose a language" >/dev/null
await "Язык установки / Setup language" "Русский" >/dev/null
press_button "Язык установки / Setup language" "OK"
await "$title" "версии 0.9.0 уже установлена" >/dev/null
press_button "$title" "Да"
await "$title" "Вас приветствует мастер установки программы «Урок математики»" >/dev/null
press_button "$title" "Далее >"
await "$title" "Перед установкой программы «Урок математики» ознакомьтесь" >/dev/null
# The line at the foot of every page but the first and last.
await "$title" "Урок математики $version" >/dev/null
if screen | grep -q "Nullsoft"; then fail "a page still shows Nullsoft's name"; fi
press_button "$title" "Принимаю"
await "$title" "Выберите папку для установки программы «Урок математики»" >/dev/null
press_button "$title" "Отмена"
await "$title" "Вы действительно хотите отменить установку программы «Урок математики»?" >/dev/null
press_button "$title" "Да"
ended "$installer_pid" || fail "the installer did not end when cancelled"
installed_files "$programs_unix"
[ -f "$programs_unix/Uninstall.exe" ] || fail "the cancelled upgrade lost the uninstaller"
menu_links "$common_menu"
entry_version | grep -q '0.9.0' || fail "the cancelled upgrade changed the list of programs: $(entry_version)"

step "NSIS, Russian: the upgrade clicked through to its end"
run_installer "${russian[@]}" -- "$new_exe"
press_button "Язык установки / Setup language" "OK"
press_button "$title" "Да"
press_button "$title" "Далее >"
press_button "$title" "Принимаю"
press_button "$title" "Установить"
await "$title" "Программа «Урок математики» установлена" >/dev/null
press_button "$title" "Готово"
ended "$installer_pid" || fail "the installer did not end after Готово"
installed_files "$programs_unix"
menu_links "$common_menu"
association HKLM
entry_version | grep -qF "\"$version\"" || fail "the list of programs does not show $version: $(entry_version)"
registry "$uninstall_key\\mathlesson" | grep -qF '"Language"="1049"' || fail "the chosen language is not remembered"

# --- Both installed programs, with real input ------------------------------------------------
# A window of fixed size: no sizing frame (WS_THICKFRAME) or maximize box (WS_MAXIMIZEBOX) asked
# of Windows, and so nothing for the window manager to maximize or resize.
fixed_window() {  # title X-window
  local style actions
  style=$(screen | awk -F'\t' -v t="$1" '$1 == "window" && $2 == t { print $5; exit }')
  [ -n "$style" ] || fail "wintext does not see the window \"$1\""
  (( (0x$style & 0x00050000) == 0 )) || fail "\"$1\" asks for a sizing frame or a maximize box (style $style)"
  actions=$(xprop -id "$2" _NET_WM_ALLOWED_ACTIONS)
  if grep -qE 'MAXIMIZE|RESIZE' <<<"$actions"; then fail "\"$1\" can still be maximized or resized: $actions"; fi
}
start_program() {  # windows path: started in the background, its pid in $program_pid
  (cd "$scratch" && exec timeout -k 5 120 wine "$1") >"$scratch/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}
quiz_opens_and_closes() {  # windows path of quizdeck.exe
  start_program "$1"
  local chooser
  chooser=$(window_named "Выберите задание") || fail "the chooser of $1 did not come up: $(cat "$scratch/program.log")"
  window_ready "$chooser"
  end_program "$chooser" "$program_pid" "$1"
}

step "quizdeck: a question picked and opened, the warning box, closing ends the program"
start_program "$programs\\quizdeck.exe"
chooser=$(window_named "Выберите задание") || fail "the chooser did not come up: $(cat "$scratch/program.log")"
sleep 1
fixed_window "Выберите задание" "$chooser"
question=$(open_question "$chooser" "${topic3_panel[@]}" 2 "Да или нет") || fail "topic 3's question window did not open"
close_window "$question" "Да или нет"
# Topic 1's button with no number picked brings up the warning.
# shellcheck disable=SC2046
click_until "$chooser" $(topic_button "${topic1_panel[@]}") window_named "Внимательно!" 4 >/dev/null
box=$(window_named "Внимательно!") || fail "the warning box did not come up"
close_window "$box" "Внимательно!" Return
end_program "$chooser" "$program_pid" quizdeck

step "gridgame: noughts win, the box announces it, the door ends the program"
start_program "$programs\\gridgame.exe"
board=$(window_named "Крестики/Нолики") || fail "the game window did not come up: $(cat "$scratch/program.log")"
sleep 1
fixed_window "Крестики/Нолики" "$board"
for n in 1 4 2 5; do
  # shellcheck disable=SC2046
  click_changing "$board" $(board_cell $n)
done
# The last move wins: the box comes over the board.
# shellcheck disable=SC2046
click_until "$board" $(board_cell 3 | cut -d' ' -f1,2) window_named "Победа!!!" 4 >/dev/null
box=$(window_named "Победа!!!") || fail "no win box after noughts completed the top row"
close_window "$box" "Победа!!!" Return
click_until "$board" "${door_button[@]}" not_running "$program_pid"

step "NSIS: the uninstaller, started under English, speaks the Russian chosen at install"
run_installer "${english[@]}" -- "$programs\\Uninstall.exe"
await "Удаление программы «Урок математики»" "Удаление программы «Урок математики» из компьютера" >/dev/null
press_button "Удаление программы «Урок математики»" "Удалить"
press_button "Удаление программы «Урок математики»" "Закрыть"
nothing_left "$programs_unix"

# --- NSIS, English locale ----------------------------------------------------------------------
step "NSIS, English: English offered first, its first page, cancelled"
run_installer "${english[@]}" -- "$new_exe"
await "Язык установки / Setup language" "English" >/dev/null
press_button "Язык установки / Setup language" "OK"
await "Maths Lesson Setup" "Welcome to the Maths Lesson Setup" >/dev/null
press_button "Maths Lesson Setup" "Cancel"
press_button "Maths Lesson Setup" "Yes"
ended "$installer_pid" || fail "the English installer did not end when cancelled"
[ ! -e "$programs_unix" ] || fail "a cancelled first install left $programs_unix"

step "NSIS, English: silently for the current user alone"
"${english[@]}" timeout -k 5 120 wine "$new_exe" /S /CurrentUser || fail "the per-user install failed"
user_programs="$user_home/AppData/Local/Programs/Урок математики"
installed_files "$user_programs"
menu_links "$user_menu"
association HKCU
registry 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\mathlesson' | grep -q DisplayVersion \
  || fail "no entry in the user's list of programs"
[ ! -e "$programs_unix" ] || fail "the per-user install wrote into Program Files"
wine_ 60 "$user_programs/Uninstall.exe" /S || fail "the per-user uninstall failed"
nothing_left "$user_programs"

step "NSIS: 0.9.0 silently into a new folder of its own, moved by the new version to Program Files"
# Through cmd, which hands the command line on as written (NSIS reads /D= unquoted), and
# returns at once: the install is done when its entry is written.
await_entry() {  # version
  for _ in $(seq 120); do
    if entry_version | grep -qF "\"$1\""; then return 0; fi
    sleep 0.5
  done
  fail "the list of programs never showed $1: $(entry_version)"
}
wine_ 120 cmd /c "Z:${old_exe//\//\\} /S /D=C:\\Школа\\Урок математики 2" || fail "the install into C:\\Школа failed"
await_entry 0.9.0
installed_files "$WINEPREFIX/drive_c/Школа/Урок математики 2"
wine_ 120 cmd /c "Z:${new_exe//\//\\} /S /D=$programs" || fail "the install of $version into Program Files failed"
await_entry "$version"
installed_files "$programs_unix"
# The old copy goes once the new one is in place, and with it the folders it had made.
for _ in $(seq 150); do [ -e "$WINEPREFIX/drive_c/Школа" ] || break; sleep 0.2; done
[ ! -e "$WINEPREFIX/drive_c/Школа" ] || fail "the old copy's folders stayed: $(find "$WINEPREFIX/drive_c/Школа")"
menu_links "$common_menu"
wine_ 60 "$programs\\Uninstall.exe" /S || fail "the uninstall failed"
nothing_left "$programs_unix"

# --- NSIS over 1.0.0's installer (CPack's) ----------------------------------------------------
cpack_installed() {  # folder: its files, its links and uninstaller's link, its keys
  local f
  for f in quizdeck.exe gridgame.exe LICENSE.txt fonts/README.txt Uninstall.exe; do
    [ -f "$1/$f" ] || fail "CPack's 1.0.0 did not install $f in $1"
  done
  [ -f "$common_menu/Uninstall.lnk" ] || fail "CPack's 1.0.0 made no Uninstall link: $(ls "$common_menu" 2>&1)"
  registry 'HKLM\Software\WOW6432Node\The mathlesson developers' | grep -q 'Start Menu Folder' \
    || fail "CPack's 1.0.0 wrote no key of its vendor's"
}
# Both views' entries named for the product: CPack's reads «Урок математики (Math lesson) 1.0.0».
entries() { { registry "$uninstall_key"; registry "$cpack_uninstall_key"; } | grep -c '^"DisplayName"="Урок математики'; }
replaced_cpack() {
  installed_files "$programs_unix"
  [ -f "$programs_unix/Uninstall.exe" ] || fail "no uninstaller after replacing 1.0.0"
  menu_links "$common_menu"
  [ "$(entries)" -eq 1 ] || fail "the list of programs holds $(entries) entries: $(registry "$cpack_uninstall_key")"
  entry_version | grep -qF "\"$version\"" || fail "the list of programs does not show $version: $(entry_version)"
  if registry 'HKLM\Software\WOW6432Node\The mathlesson developers' | grep -q .; then
    fail "1.0.0's vendor key stayed: $(registry 'HKLM\Software\WOW6432Node\The mathlesson developers')"
  fi
  wine_ 60 "$programs\\Uninstall.exe" /S || fail "the uninstall after replacing 1.0.0 failed"
  nothing_left "$programs_unix"
}
step "NSIS: CPack's 1.0.0 silently, replaced silently in its folder"
wine_ 120 "$cpack_exe" /S || fail "the silent install of CPack's 1.0.0 failed"
cpack_installed "$programs_unix"
# The MSI leaves that copy to the NSIS installer, as it says.
if wine_ 180 msiexec /i "Z:${new_msi//\//\\}" /qn; then fail "the MSI installed over CPack's 1.0.0"; fi
cpack_installed "$programs_unix"
[ "$(entries)" -eq 1 ] || fail "the refused MSI changed the list of programs: $(entries) entries"
wine_ 120 "$new_exe" /S || fail "the silent install over CPack's 1.0.0 failed"
replaced_cpack

step "NSIS: CPack's 1.0.0 in a folder of its own, replaced by $version in Program Files"
cpack_unix="$WINEPREFIX/drive_c/Урок математики 1"
wine_ 120 cmd /c "Z:${cpack_exe//\//\\} /S /D=C:\\Урок математики 1" || fail "CPack's 1.0.0 into C:\\ failed"
# Its last value is written once its links are.
for _ in $(seq 120); do registry "$cpack_uninstall_key" | grep -q '"StartMenu"' && break; sleep 0.5; done
cpack_installed "$cpack_unix"
wine_ 120 cmd /c "Z:${new_exe//\//\\} /S /D=$programs" || fail "the install of $version into Program Files failed"
await_entry "$version"
[ ! -e "$cpack_unix" ] || fail "1.0.0's folder stayed: $(find "$cpack_unix")"
replaced_cpack

# --- MSI -------------------------------------------------------------------------------------
msi_menu() {
  # Wine's msiexec puts an all-users install's links in the user's Start menu.
  if [ -d "$common_menu" ]; then echo "$common_menu"; else echo "$user_menu"; fi
}
step "MSI: 0.9.0 installed silently, a program started"
wine_ 180 msiexec /i "Z:${old_msi//\//\\}" /qn || fail "msiexec /i of 0.9.0 failed"
installed_files "$programs_unix"
menu_links "$(msi_menu)"
association HKLM
entry_version | grep -q '0.9.0' || fail "the MSI's 0.9.0 is not in the list of programs"
quiz_opens_and_closes "$programs\\quizdeck.exe"

step "MSI: $version replaces 0.9.0 in place"
wine_ 180 msiexec /i "Z:${new_msi//\//\\}" /qn || fail "msiexec /i of $version failed"
installed_files "$programs_unix"
menu_links "$(msi_menu)"
entry_version | grep -qF "\"$version\"" || fail "the list of programs does not show $version after the upgrade"
[ "$(registry "$uninstall_key" | grep -c '^"DisplayName"="Урок математики"')" -eq 1 ] \
  || fail "after the upgrade the list of programs holds more than one copy"

step "MSI: uninstalled silently"
wine_ 180 msiexec /x "Z:${new_msi//\//\\}" /qn || fail "msiexec /x failed"
nothing_left "$programs_unix"

# --- The portable zip --------------------------------------------------------------------------
step "zip: its names and files, and quizdeck started from the unpacked folder"
python3 - "$zip" "$scratch/root" "$WINEPREFIX/drive_c/Флешка" <<'EOF' || fail "the portable zip is wrong"
import pathlib, sys, zipfile
archive, root, target = zipfile.ZipFile(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
names = {i.filename for i in archive.infolist()}
wanted = {"Урок математики/" + str(p.relative_to(root)) for p in root.rglob("*") if p.is_file()}
assert wanted <= names, f"missing: {wanted - names}"
assert all(i.flag_bits & 0x800 for i in archive.infolist()), "names are not marked as UTF-8"
archive.extractall(target)
EOF
quiz_opens_and_closes 'C:\Флешка\Урок математики\quizdeck.exe'
rm -rf "$WINEPREFIX/drive_c/Флешка"
echo "PASS in ${SECONDS}s"
