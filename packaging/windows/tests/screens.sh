#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The quiz under Wine with the desktop scaled to 150 and 200 % (LogPixels 144 and 192) on a
# 1280 x 1024 screen, where its windows as designed are larger than the screen: the chooser and
# the largest question window come up whole on the screen, drawn proportionally smaller, and real
# clicks (xdotool) on topic 9's number and button, in the chooser's last row, open its question.
#   screens.sh QUIZDECK.exe WINERUN SESSION_DIR
set -euo pipefail
quizdeck=$1
winerun=$2
session=$3
source "$(dirname "$0")/winetest.sh"

# A window's frame on the screen as x y width height: its client area with the window
# manager's frame round it.
frame_of() {
  local info extents
  info=$(xwininfo -id "$1")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  local x y w h
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) $x $y $w $h"
}
# Fails unless the window's frame lies on the 1280 x 1024 screen.
on_screen() {  # window what
  read -r fx fy fw fh _ <<<"$(frame_of "$1")"
  [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le 1280 ] && [ $((fy + fh)) -le 1024 ] \
    || fail "$2 reaches off the screen: frame at $fx,$fy ${fw}x$fh"
}

# For a look at what the room sees: MATHLESSON_SCREENGRAB names a program that writes the
# screen to the file it is given, MATHLESSON_SCREENSHOTS the folder.
grab() {
  [ -n "${MATHLESSON_SCREENGRAB:-}" ] || return 0
  mkdir -p "${MATHLESSON_SCREENSHOTS:-.}"
  QT_QPA_PLATFORM=xcb "$MATHLESSON_SCREENGRAB" "${MATHLESSON_SCREENSHOTS:-.}/$1.png" || true
}

for dpi in 144 192; do
  # A Wine prefix of its own per scale: the tests that share the build's run beside this one.
  own=$session-dpi$dpi
  step "LogPixels $dpi"
  bash "$winerun" "$own" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 \
    || fail "could not set LogPixels"
  # Wine reads it as it starts: the session ends, and the program's starts a new one.
  WINEPREFIX=$own/prefix wineserver -k 2>/dev/null || true
  for _ in $(seq 100); do [ -e "$own/display" ] || break; sleep 0.1; done
  eval "$(bash "$winerun" "$own" --env)"
  (cd "$scratch" && exec timeout -k 5 180 wine "$quizdeck") >"$scratch/quizdeck-$dpi.log" 2>&1 &
  quiz=$!; pids+=("$quiz")
  chooser=$(window_named "Выберите задание") || fail "the chooser did not come up: $(cat "$scratch/quizdeck-$dpi.log")"
  sleep 1
  on_screen "$chooser" "the chooser at $dpi dpi"
  grab "wine-$dpi-chooser"
  read -r _ _ _ _ cx cy cw ch <<<"$(frame_of "$chooser")"
  # Proportionally smaller: the client area keeps the designed 894 x 654's shape.
  [ $(( (ch * 894 - cw * 654) * (ch * 894 - cw * 654) )) -le $(( 894 * 894 * 4 )) ] \
    || fail "the chooser's client area ${cw}x$ch lost the designed shape"
  [ "$cw" -lt $((894 * dpi / 96)) ] || fail "the chooser was not made smaller: ${cw}x$ch"
  question=$(open_question "$chooser" "${topic9_panel[@]}" 1 "Эрудит" "$cw") || fail "topic 9's question did not open at $dpi dpi"
  on_screen "$question" "topic 9's question window at $dpi dpi"
  # Closed, so that it covers none of the chooser's panels.
  close_window "$question" "Эрудит"
  # The largest question window, topic 5's in the middle row: (312, 232).
  largest=$(open_question "$chooser" 312 232 1 "Чёрный ящик" "$cw") || fail "topic 5's question did not open at $dpi dpi"
  sleep 1
  on_screen "$largest" "topic 5's question window at $dpi dpi"
  grab "wine-$dpi-largest"
  end_program "$chooser" "$quiz" quizdeck
  end_session
done
echo "PASS in ${SECONDS}s"
