#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer and both installed programs under Wine, driven by real X input (xdotool):
# a silent install, a question picked and opened, the warning box, a won game, each program
# ended by closing it, and a silent uninstall that leaves nothing behind.
#   systemtest.sh BUILD_DIR WINERUN SESSION_DIR
set -euo pipefail
build=$1
winerun=$2
session=$3
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- [${SECONDS}s] $*"; }

step "packing the installer"
cpack -G NSIS --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log"; fail "cpack -G NSIS failed"; }
installers=("$scratch"/mathlesson-*-win64.exe)
[ -f "${installers[0]}" ] || fail "no installer in $scratch: $(ls "$scratch")"
installer=${installers[0]}

# The session's X display and Wine prefix, started if need be.
eval "$(bash "$winerun" "$session" --env)"
wine_() { timeout -k 5 "$1" wine "${@:2}"; }
appdir_unix="$WINEPREFIX/drive_c/Program Files/Урок математики"
appdir='C:\Program Files\Урок математики'
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Урок математики"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\mathlesson'

# Waits for a visible window with exactly this title and prints its id, once the id has stayed
# the same for half a second (Qt may replace a window's native window while it comes up).
window_named() {
  local id last=
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | sort -n | tail -n1) || true
    if [ -n "$id" ] && [ "$id" = "$last" ]; then
      echo "$id"
      return 0
    fi
    last=$id
    sleep 0.25
  done
  return 1
}
gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
click() {  # window x y: a real click in the window's client area
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click 1
  sleep 0.3
}
press() {  # window keys: real key presses, with the window active first
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus "$1" >/dev/null 2>&1 || true
  sleep 0.3
  xdotool key "${@:2}"
  sleep 0.3
}
ended() {  # pid: the process ends within 20 s
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

step "installing silently"
wine_ 120 "$installer" /S || fail "the silent install failed"
for _ in $(seq 100); do [ -f "$appdir_unix/gridgame.exe" ] && break; sleep 0.2; done
for f in quizdeck.exe gridgame.exe LICENSE.txt Uninstall.exe fonts/README.txt fonts/OFL-1.1.txt fonts/AGPL-3.0-only.txt; do
  [ -f "$appdir_unix/$f" ] || fail "the install lacks $f"
done
for f in "Викторина.lnk" "Крестики-нолики.lnk"; do
  [ -f "$menu/$f" ] || fail "the Start menu lacks $f: $(ls "$menu" 2>&1)"
done
wine_ 30 reg query "$uninstall_key" /v DisplayName >"$scratch/reg.txt" 2>&1 \
  || fail "no uninstaller in the list of programs: $(cat "$scratch/reg.txt")"

step "quizdeck: a question picked and opened, the warning box, closing ends the program"
(cd "$scratch" && exec timeout -k 5 120 wine "$appdir\\quizdeck.exe") >"$scratch/quizdeck.log" 2>&1 &
quiz=$!; pids+=("$quiz")
chooser=$(window_named "Выберите задание") || fail "the chooser did not come up: $(cat "$scratch/quizdeck.log")"
sleep 1
# Topic 3's panel sits at (592, 24); its №2 at (152, 128, 65 x 17), its button at (72, 160, 121 x 25).
click "$chooser" $((592 + 152 + 20)) $((24 + 128 + 8))
click "$chooser" $((592 + 132)) $((24 + 172))
question=$(window_named "Да или нет") || fail "topic 3's question window did not open"
press "$question" alt+F4
gone "Да или нет" || fail "the question window did not close"
# Topic 1's button with no number picked brings up the warning.
click "$chooser" $((32 + 132)) $((24 + 172))
box=$(window_named "Внимательно!") || fail "the warning box did not come up"
press "$box" Return
gone "Внимательно!" || fail "the warning box did not close"
press "$chooser" alt+F4
ended "$quiz" || fail "closing the chooser did not end quizdeck"

step "gridgame: noughts win, the box announces it, the door ends the program"
(cd "$scratch" && exec timeout -k 5 120 wine "$appdir\\gridgame.exe") >"$scratch/gridgame.log" 2>&1 &
game=$!; pids+=("$game")
board=$(window_named "Крестики/Нолики") || fail "the game window did not come up: $(cat "$scratch/gridgame.log")"
sleep 1
cell() { echo $(( (8 + ($1 - 1) % 3 * 103) + 50 )) $(( (38 + ($1 - 1) / 3 * 103) + 50 )); }
for n in 1 4 2 5 3; do
  # shellcheck disable=SC2046
  click "$board" $(cell $n)
done
box=$(window_named "Победа!!!") || fail "no win box after noughts completed the top row"
press "$box" Return
gone "Победа!!!" || fail "the win box did not close"
# The door is the third toolbar button (160, 2, 80 x 25).
click "$board" 200 14
ended "$game" || fail "the door button did not end gridgame"

step "uninstalling silently"
# The uninstaller copies itself away and returns at once; wait for it to finish.
wine_ 60 "$appdir\\Uninstall.exe" /S || fail "the silent uninstall failed"
for _ in $(seq 150); do [ -e "$appdir_unix" ] || break; sleep 0.2; done
[ ! -e "$appdir_unix" ] || fail "the uninstall left $(cd "$appdir_unix" && find . | tr '\n' ' ')"
[ ! -e "$menu" ] || fail "the uninstall left the Start-menu folder"
if wine_ 30 reg query "$uninstall_key" >/dev/null 2>&1; then
  fail "the uninstall left its entry in the list of programs"
fi
echo "PASS in ${SECONDS}s"
