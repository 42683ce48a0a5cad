# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the Wine system tests share, sourced by them: a scratch folder and the programs they
# started, both gone when the test ends; its failure and step lines; real X input and window
# look-ups (xdotool).
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- [${SECONDS}s] $*"; }

# Waits for a visible window with exactly this title and prints its id, once the id has stayed
# the same for half a second (Qt may replace a window's native window while it comes up); for
# 75 s, or a quarter second times the second argument.
window_named() {
  local id last=
  for _ in $(seq "${2:-300}"); do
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
# Picks number k in the chooser's panel at (left, top) and presses its button (№1 at 72, 128,
# 57 x 17; №2 at 152, 128, 65 x 17; the button at 72, 160, 121 x 25), then prints the question
# window's id. width: the chooser's client width, where it is drawn smaller than the designed
# 894. On a busy machine the first clicks may come before the chooser takes input: picked and
# pressed again then, as a user would.
open_question() {  # chooser left top k title [width]
  local width=${6:-894} number id
  number=$(( $2 + ($4 == 1 ? 72 + 10 : 152 + 20) ))
  for _ in 1 2 3; do
    click "$1" $(( number * width / 894 )) $(( ($3 + 128 + 8) * width / 894 ))
    click "$1" $(( ($2 + 132) * width / 894 )) $(( ($3 + 172) * width / 894 ))
    id=$(window_named "$5" 40) && { echo "$id"; return 0; }
  done
  return 1
}
press() {  # window keys: real key presses, with the window active first
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus "$1" >/dev/null 2>&1 || true
  sleep 0.3
  xdotool key "${@:2}"
  sleep 0.3
}
ended() {  # pid: the process ends within 60 s
  for _ in $(seq 600); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}
