# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the Wine system tests share, sourced by them before they shift their arguments: a scratch
# folder and everything the test started, Wine session included, all gone when the test ends,
# however it ends; a time limit of its own (MATHLESSON_TIME_LIMIT seconds, set by CTest) that
# fails it with what was on the screen before CTest would kill it; its failure and step lines;
# real X input and window look-ups (xdotool), and the Win32 controls as wintext.exe reads them;
# the packages staged and packed from the build, the registry read, and the windows' layout.
# Every click waits until its control can take it and checks that it had its effect, once more if
# not: on a busy machine a click that comes too early is lost, and the test must not wait on.

# A process group of the test's own (CTest gives none), so that the test can end all it started.
if [ "$(ps -o pgid= -p $$ | tr -d ' ')" != "$$" ]; then
  exec setsid bash "$0" "$@"
fi
winetest_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
test_name=$(basename "$0" .sh)
scratch=$(mktemp -d)
pids=()
watchdog=

# Ends the Wine session of the prefix the test ran in: its programs (those that outlived the
# programs that started them too), its server, and then its screen.
end_session() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  local dir=${WINEPREFIX%/prefix} pid
  wineserver -k 2>/dev/null || true
  timeout 10 wineserver -w 2>/dev/null || true
  for pid in "$dir/openbox.pid" "$dir/xvfb.pid"; do
    [ -s "$pid" ] && kill "$(cat "$pid")" 2>/dev/null || true
  done
  rm -f "$dir/display"
}
cleanup() {
  local status=$? pid
  trap '' TERM INT
  if [ -n "$watchdog" ]; then kill "$watchdog" 2>/dev/null || true; fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  end_session
  if [ "$(ps -o pgid= -p $$ | tr -d ' ')" = "$$" ]; then
    kill -TERM -- "-$$" 2>/dev/null || true
    sleep 0.5
    for pid in $(pgrep -g $$); do [ "$pid" = $$ ] || kill -KILL "$pid" 2>/dev/null || true; done
  fi
  rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT

# What was on the screen: the windows, the controls wintext.exe reads where the test has it, and a
# picture saved under the test's folder (failures/), named in the first line.
screen_report() {
  [ -n "${DISPLAY:-}" ] || return 0
  local file=$PWD/failures/$test_name-${SECONDS}s.png id
  mkdir -p "$PWD/failures"
  if [ -n "${WINEPREFIX:-}" ] && python3 "$winetest_dir/screenpng.py" "${WINEPREFIX%/prefix}/Xvfb_screen0" "$file" 2>/dev/null; then
    echo " (the screen: $file)"
  else
    echo " (no picture of the screen)"
  fi
  echo "windows on the screen (id, place, size, title):"
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
    echo "  $id ${X:-?},${Y:-?} ${WIDTH:-?}x${HEIGHT:-?} $(xdotool getwindowname "$id" 2>/dev/null)"
  done
  if [ -n "${wintext:-}" ]; then
    echo "controls as wintext reads them:"
    screen
  fi
}
fail() { echo "FAIL: $*$(screen_report)" >&2; exit 1; }
step() { echo "-- [${SECONDS}s] $*"; }

# Fails the test once it has run MATHLESSON_TIME_LIMIT seconds, or when CTest is gone; a step
# waiting on Wine is cut short by ending the session's programs after a grace of 10 s.
if [ -n "${MATHLESSON_TIME_LIMIT:-}" ]; then
  trap 'fail "the test ran out of its ${MATHLESSON_TIME_LIMIT}s"' TERM
  (
    trap - EXIT TERM
    parent=$(ps -o ppid= -p $$ | tr -d ' ')
    for _ in $(seq "$MATHLESSON_TIME_LIMIT"); do
      kill -0 "$parent" 2>/dev/null || break
      sleep 1
    done
    kill -TERM $$ 2>/dev/null || exit 0
    sleep 10
    for pid in $(pgrep -g $$); do
      [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ] || kill -TERM "$pid" 2>/dev/null || true
    done
  ) </dev/null >/dev/null 2>&1 &
  watchdog=$!
fi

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
visible() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# True once the command succeeds, tried for SECONDS.
within() {  # seconds command...
  local deadline=$((SECONDS + $1))
  while :; do
    "${@:2}" && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
# A digest of what the window shows in the rectangle of its client area.
picture() {  # window x y w h
  local X Y
  eval "$(xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Absolute upper-left \([XY]\): *\(-\?[0-9]*\)/\1=\2/p')"
  python3 "$winetest_dir/screenpng.py" "${WINEPREFIX%/prefix}/Xvfb_screen0" --digest \
    $((X + $2)) $((Y + $3)) "$4" "$5" 2>/dev/null
}
picture_is_not() { [ "$(picture "${@:1:5}")" != "$6" ]; }
# Waits until the window is on the screen and its picture has held still for half a second:
# drawn, and so taking input.
window_ready() {  # window
  local last="" now size
  within 30 visible "$1" || fail "window $1 never came on the screen"
  for _ in $(seq 120); do
    size=$(xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *\(Width\|Height\): *//p' | tr '\n' ' ')
    # shellcheck disable=SC2086
    now=$(picture "$1" 0 0 $size)
    if [ -n "$now" ] && [ "$now" = "$last" ]; then return 0; fi
    last=$now
    sleep 0.25
  done
  fail "window $1 never stopped changing"
}
click() {  # window x y: a real click in the window's client area
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click 1
  sleep 0.3
}
# A real click at (x, y) of the window once it is ready, which must change what it shows in the
# rectangle (the pointer is there first, so that a control drawn hovered does not count); made
# once more if it did not within 10 s.
click_changing() {  # window x y  rx ry rw rh
  local before="" now
  window_ready "$1"
  xdotool mousemove --window "$1" "$2" "$3"
  # Until what the rectangle shows holds still: a control may fade into its hovered look.
  for _ in $(seq 40); do
    sleep 0.25
    now=$(picture "$1" "${@:4:4}")
    [ "$now" = "$before" ] && break
    before=$now
  done
  for _ in 1 2; do
    xdotool click 1
    within 10 picture_is_not "$1" "${@:4:4}" "$before" && return 0
    visible "$1" || fail "window $1 went away when clicked at $2,$3"
  done
  fail "two clicks at $2,$3 of window $1 changed nothing at ${*:4:4}"
}
# A real click at (x, y) of the window once it is ready, after which the command must succeed
# within 10 s; made once more if it did not.
click_until() {  # window x y command...
  window_ready "$1"
  for _ in 1 2; do
    click "$1" "$2" "$3"
    within 10 "${@:4}" && return 0
  done
  fail "two clicks at $2,$3 of window $1 had no effect: ${*:4}"
}
# The build's Windows install staged into $scratch/root, once; with OUT, also packed from it
# (or from the folder after --from) by pack.py --fast into $scratch/OUT, the options after it
# going to pack.py. Needs $build and $pack.
stage_and_pack() {  # [OUT [--from FOLDER] [pack.py options...]]
  if [ ! -d "$scratch/root" ]; then
    cmake --install "$build" --component windows --strip --prefix "$scratch/root" >"$scratch/stage.log" 2>&1 \
      || { cat "$scratch/stage.log"; fail "staging the install failed"; }
  fi
  [ $# -gt 0 ] || return 0
  local out=$1 from=$scratch/root
  shift
  if [ "${1:-}" = --from ]; then from=$2; shift 2; fi
  python3 "$pack" "$build/windows/pack.json" "$from" "$scratch/$out" --fast "$@" >"$scratch/pack-$out.log" 2>&1 \
    || { cat "$scratch/pack-$out.log"; fail "packing into $out failed"; }
}
# The Wine programs of a test, each within a time limit: wine_ SECONDS PROGRAM [ARGS...]
wine_() { timeout -k 5 "$1" wine "${@:2}"; }
# The registry below KEY as text (reg export writes UTF-16), in the 64-bit view.
registry() {
  rm -f "$scratch/export.reg"
  wine_ 30 reg export "$1" 'Z:'"${scratch//\//\\}"'\export.reg' /reg:64 /y </dev/null >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$scratch/export.reg" | tr -d '\r'
}

# The windows as designed, in client pixels, for the tests that click in them. The chooser: topic
# 1's panel at (32, 24), topic 3's at (592, 24), topic 9's in the last row at (592, 440); in a
# panel, its button (72, 160, 121 x 25).
# The game: cell n, 100 x 100, in row (n - 1) / 3 and column (n - 1) % 3 at lefts 8, 111, 214
# and tops 38, 141, 244; the toolbar's buttons 80 x 25 at top 2, New game the second and the door
# the third.
# shellcheck disable=SC2034  # used by the tests that source this
topic1_panel=(32 24) topic3_panel=(592 24) topic9_panel=(592 440)
topic_button() { echo $(($1 + 132)) $(($2 + 172)); }  # panel's left top: its button's middle
board_row_top() { echo $((38 + ($1 - 1) * 103)); }
board_cell() {  # n: the cell's middle, then the cell, x y w h
  local x=$((8 + ($1 - 1) % 3 * 103)) y=$(board_row_top $(( ($1 - 1) / 3 + 1 )))
  echo $((x + 50)) $((y + 50)) "$x" "$y" 100 100
}
# shellcheck disable=SC2034
new_game_button=(120 14) door_button=(200 14)
# Picks number k in the chooser's panel at (left, top) and presses its button (№1 at 72, 128,
# 57 x 17; №2 at 152, 128, 65 x 17; the button at 72, 160, 121 x 25), then prints the question
# window's id. width: the chooser's client width, where it is drawn smaller than the designed
# 894. On a busy machine the first clicks may come before the chooser takes input: picked and
# pressed again then, as a user would, the warning a lost pick brings up closed first.
open_question() {  # chooser left top k title [width]
  local width=${6:-894} number id x y
  number=$(( $2 + ($4 == 1 ? 72 + 10 : 152 + 20) ))
  window_ready "$1" >&2
  for _ in 1 2; do
    click "$1" $(( number * width / 894 )) $(( ($3 + 128 + 8) * width / 894 ))
    read -r x y < <(topic_button "$2" "$3")
    click "$1" $(( x * width / 894 )) $(( y * width / 894 ))
    id=$(window_named "$5" 40) && { echo "$id"; return 0; }
    if id=$(window_named "Внимательно!" 2); then close_window "$id" "Внимательно!" Return >&2; fi
  done
  return 1
}
press() {  # window keys: real key presses, with the window active first
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus "$1" >/dev/null 2>&1 || true
  sleep 0.3
  xdotool key "${@:2}"
  sleep 0.3
}
# Keys (alt+F4 unless given) pressed in the window until the window titled TITLE is gone; once
# more if it was still there after 10 s, never into another window.
close_window() {  # window title [keys...]
  local keys=("${@:3}")
  [ ${#keys[@]} -gt 0 ] || keys=(alt+F4)
  for _ in 1 2; do
    visible "$1" || break
    press "$1" "${keys[@]}"
    gone "$2" && return 0
  done
  gone "$2" || fail "\"$2\" did not close on ${keys[*]}"
}
not_running() { ! kill -0 "$1" 2>/dev/null; }
ended() {  # pid: the process ends within 60 s
  for _ in $(seq 600); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}
# Keys (alt+F4 unless given) pressed in the program's window until the program has ended; once
# more if it still ran after 10 s with its window there.
end_program() {  # window pid what [keys...]
  local keys=("${@:4}")
  [ ${#keys[@]} -gt 0 ] || keys=(alt+F4)
  for _ in 1 2; do
    visible "$1" || break
    press "$1" "${keys[@]}"
    within 10 not_running "$2" && return 0
  done
  ended "$2" || fail "$3 did not end on ${keys[*]}"
}

# --- Win32's own controls, which X does not see: the installers' pages and buttons ------------
# These need wintext (the path of wintext.exe) and a Wine session.
# Every visible window and control, as wintext.exe reads them (see there).
screen() { timeout -k 5 30 wine "$wintext" 2>/dev/null | tr -d '\r' | sed 's/&//g'; }
# The lines of the windows titled TITLE (leading and trailing spaces aside), or of every window
# where TITLE is empty, and their controls.
window_lines() {  # title
  screen | awk -F'\t' -v t="$1" '
    $1 == "window" { title = $2; gsub(/^ +| +$/, "", title); here = (t == "" || title == t) }
    here'
}
# The line of the control of window TITLE whose text contains TEXT, once there is one (for 60 s
# unless given): with enabled, once it is also enabled and the window has held still since the
# last look.
await() {  # title text [enabled] [seconds]
  local line lines last="" deadline=$((SECONDS + ${4:-60}))
  while :; do
    lines=$(window_lines "$1")
    line=$(awk -F'\t' -v x="$2" '$1 == "control" && index($2, x) { print; exit }' <<<"$lines")
    if [ -n "$line" ]; then
      # WS_DISABLED
      if [ "${3:-}" != enabled ] || { (( (0x$(cut -f5 <<<"$line") & 0x08000000) == 0 )) && [ "$lines" = "$last" ]; }; then
        echo "$line"
        return 0
      fi
    fi
    last=$lines
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.25
  done
  if [ -n "$line" ]; then fail "the control \"$2\" of \"$1\" stayed disabled or its window never held still"; fi
  fail "no control \"$2\" in a window \"$1\""
}
# A real click at the middle of the button of window TITLE that reads TEXT, once it is enabled and
# its window holds still; the click must change the window (another page, another window of that
# title, or none), or it is made once more.
press_button() {  # title text
  local line x y w h before
  for _ in 1 2; do
    line=$(await "$1" "$2" enabled) || exit 1
    before=$(window_lines "$1")
    read -r x y w h <<<"$(cut -f4 <<<"$line")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) sleep 0.2 click 1
    within 15 window_changed "$1" "$before" && return 0
  done
  fail "two clicks on \"$2\" in \"$1\" changed nothing"
}
window_changed() { [ "$(window_lines "$1")" != "$2" ]; }
