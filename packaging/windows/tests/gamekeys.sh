#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# gridgame under Wine played at the keyboard with real X keys (xdotool): the digits of the
# number row and of the keypad, the arrows with Space, Ctrl+Z, and the line drawn through a won
# game's three cells, read from the screen (xwd) while the win box shows and after it.
#   gamekeys.sh GRIDGAME.exe WINERUN SESSION_DIR
set -euo pipefail
gridgame=$1
winerun=$2
session=$3
source "$(dirname "$0")/winetest.sh"

eval "$(bash "$winerun" "$session" --env)"

title="Крестики/Нолики"
win="Победа!!!"

# Pixels of the winning line's dark blue in a part of the window: window x y width height.
line_pixels() {
  xwd -silent -id "$1" | python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
header = struct.unpack(">25I", data[:100])
size, width, height, order, bits, stride, colours = (header[i] for i in (0, 4, 5, 7, 11, 12, 19))
if bits not in (24, 32):
    sys.exit("xwd gave %d bits a pixel" % bits)
step = bits // 8
start = size + colours * 12
x0, y0, w, h = map(int, sys.argv[1:5])
count = 0
for y in range(y0, min(y0 + h, height)):
    row = data[start + y * stride:start + (y + 1) * stride]
    for x in range(x0, min(x0 + w, width)):
        v = int.from_bytes(row[step * x:step * x + step], "little" if order == 0 else "big")
        r, g, b = (v >> 16) & 255, (v >> 8) & 255, v & 255
        count += r < 40 and g < 40 and 90 < b < 170
print(count)
' "$2" "$3" "$4" "$5"
}
# The line runs through row k and no other: at least this many of its pixels there.
line_in_row() {  # window row what
  local k pixels
  for k in 1 2 3; do
    pixels=$(line_pixels "$1" 8 "$(board_row_top $k)" 306 100)
    if [ "$k" = "$2" ]; then
      [ "$pixels" -ge 600 ] || fail "$3: only $pixels pixels of the line in row $k"
    else
      [ "$pixels" -eq 0 ] || fail "$3: $pixels pixels of a line in row $k"
    fi
  done
}

# For a look at what the room sees: MATHLESSON_SCREENGRAB names a program that writes the
# screen to the file it is given, MATHLESSON_SCREENSHOTS the folder.
grab() {
  [ -n "${MATHLESSON_SCREENGRAB:-}" ] || return 0
  mkdir -p "${MATHLESSON_SCREENSHOTS:-.}"
  QT_QPA_PLATFORM=xcb "$MATHLESSON_SCREENGRAB" "${MATHLESSON_SCREENSHOTS:-.}/$1.png" || true
}

start_game() {
  (cd "$scratch" && exec timeout -k 5 120 wine "$gridgame") >"$scratch/gridgame.log" 2>&1 &
  game_pid=$!; pids+=("$game_pid")
  board=$(window_named "$title") || fail "the game window did not come up: $(cat "$scratch/gridgame.log")"
  sleep 1
}
# Keys that make a win bring up the box; the line is checked with it and after Return closes it.
win_by_keys() {  # row what keys...
  local row=$1 what=$2 box
  shift 2
  press "$board" "$@"
  box=$(window_named "$win" 60) || fail "$what: no win box"
  sleep 0.5
  [ "$(line_pixels "$board" 8 "$(board_row_top "$row")" 306 100)" -gt 0 ] || fail "$what: no line while the box shows"
  grab "wine-line-$row-with-box"
  press "$box" Return
  gone "$win" || fail "$what: the win box did not close"
  sleep 0.5
  line_in_row "$board" "$row" "$what"
  grab "wine-line-$row"
}
end_game() {
  click "$board" "${door_button[@]}"
  ended "$game_pid" || fail "the door button did not end gridgame"
}

step "the number row: 1 4 2 5 3 win the top row for noughts; a new game takes the line away"
start_game
[ "$(line_pixels "$board" 0 0 321 347)" -eq 0 ] || fail "a line on a fresh board"
win_by_keys 1 "the number row" 1 4 2 5 3
click "$board" "${new_game_button[@]}"
[ "$(line_pixels "$board" 0 0 321 347)" -eq 0 ] || fail "the line stayed after a new game"
end_game

step "the keypad as it lies: 1 4 2 5 3 there are cells 7 4 8 5 9, the bottom row"
start_game
xdotool key Num_Lock
win_by_keys 3 "the keypad" KP_1 KP_4 KP_2 KP_5 KP_3
xdotool key Num_Lock
end_game

step "the arrows from cell 1 with Space: stopped at the edges, over the board as it lies"
start_game
win_by_keys 1 "the arrows" Up Left space Down space Right Up space Down space Right Up space
end_game

step "Ctrl+Z back to the start, then noughts take the middle row; a won game is not taken back"
start_game
win_by_keys 2 "Ctrl+Z" 1 2 ctrl+z ctrl+z ctrl+z 4 1 5 2 6
# Were the last nought taken back, 6 would put it there again and win a second time.
press "$board" ctrl+z 6
sleep 2
! xdotool search --onlyvisible --name "^$win\$" >/dev/null 2>&1 || fail "Ctrl+Z took back a move of a won game"
line_in_row "$board" 2 "after Ctrl+Z on the won game"
end_game
echo "PASS in ${SECONDS}s"
