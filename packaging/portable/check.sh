#!/bin/bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs inside a Debian 11 chroot with X client libraries and no Qt (see scripts/portable):
#   check.sh tarball FOLDER   the unpacked programs in FOLDER
#   check.sh deb PACKAGE      installs PACKAGE with apt and starts the quiz from its menu entry
# Each program runs as an ordinary user on an X server of its own with openbox and an
# accessibility bus; clicks are real X input through XTest.
set -euo pipefail

mode=$1
target=$2
user=teacher
work=$(mktemp -d)
pids=()

finish() {
  local status=$?
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
  exit $status
}
trap finish EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

as_user() {
  setpriv --reuid="$user" --regid="$user" --init-groups -- env HOME="/home/$user" "$@"
}

# Starts a program in the background as the user, its output in $work/NAME.log; $last_pid is
# the program's own (setpriv and env exec it).
start() {
  local name=$1; shift
  setpriv --reuid="$user" --regid="$user" --init-groups -- env HOME="/home/$user" "$@" \
    >"$work/$name.log" 2>&1 &
  pids+=($!)
  last_pid=$!
}

# Waits up to $2 seconds for a window titled $1 and prints its id.
wait_window() {
  local i id
  for ((i = 0; i < $2 * 5; i++)); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.2
  done
  return 1
}

# A real click at window-relative X Y, once the pointer is there.
click() {
  xdotool mousemove --sync --window "$1" "$2" "$3"
  xdotool click 1
}

# A click whose effect is a window titled $4; retried once, as a click can be lost while the
# window is still being mapped.
click_for_window() {
  local id
  click "$1" "$2" "$3"
  id=$(wait_window "$4" 10) || { click "$1" "$2" "$3"; id=$(wait_window "$4" 10); } || return 1
  echo "$id"
}

# The screen as it is now, for a person to look at, where the caller gave a folder for it.
shot() {
  if [ -d /opt/check/shots ]; then cp "$work/Xvfb_screen0" "/opt/check/shots/$mode-$1.xwd"; fi
}

# What the screen reader sees of the quiz, in $tree; false until it shows the chooser.
read_chooser() {
  local i
  for ((i = 0; i < 30; i++)); do
    tree=$(echo tree | as_user env DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
             python3 /opt/check/atspi.py quizdeck 2>&1) || true
    grep -q $'push button\tНажми меня' <<<"$tree" && return 0
    sleep 0.5
  done
  return 1
}

# No Qt of the system in this chroot, nor loaded by the program.
check_no_qt() {
  if ls /usr/lib/x86_64-linux-gnu/libQt* >/dev/null 2>&1; then fail "the chroot has a Qt library"; fi
  [ "$(readlink "/proc/$1/exe")" = "$2" ] || fail "pid $1 is $(readlink "/proc/$1/exe"), not $2"
  grep -q 'libxcb.so' "/proc/$1/maps" || fail "pid $1 has not loaded libxcb"
  if grep -i 'libqt' "/proc/$1/maps"; then fail "the program loaded a Qt library"; fi
  echo "ok: no Qt library loaded by pid $1"
}

id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"

# The X session: Xvfb, openbox, a session bus and the accessibility bus.
export LANG=ru_RU.UTF-8
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -fbdir "$work" 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for ((i = 0; i < 50; i++)); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")
start openbox openbox --sm-disable
as_user dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$work/bus"
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$work/bus")
pids+=("$(sed -n 2p "$work/bus")")
start at-spi /usr/libexec/at-spi-bus-launcher --launch-immediately
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
for ((i = 0; i < 100; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start: $(cat "$work/openbox.log")"

case $mode in
tarball)
  quizdeck=$target/quizdeck
  gridgame=$target/gridgame

  # Without a display the check of a quiz file still works.
  as_user env -u DISPLAY "$quizdeck" --check "$target/examples/drobi-5-klass.quiz" >"$work/check.out" 2>&1 ||
    fail "quizdeck --check failed: $(cat "$work/check.out")"
  grep -q 'Ошибок нет' "$work/check.out" || fail "quizdeck --check said: $(cat "$work/check.out")"
  echo "ok: quizdeck --check without a display: $(grep 'Ошибок нет' "$work/check.out")"

  # The quiz: the chooser through the screen reader's eyes, then a real click opens topic 1's
  # first question.
  start quizdeck "$quizdeck"
  quiz_pid=$last_pid
  chooser=$(wait_window "Выберите задание" 30) || fail "no chooser window: $(cat "$work/quizdeck.log")"
  echo "ok: the chooser is shown"
  check_no_qt "$quiz_pid" "$quizdeck"
  read_chooser || fail "the screen reader does not see the chooser: $tree"
  grep -q $'radio button\t№1' <<<"$tree" || fail "the screen reader sees no «№1»: $tree"
  echo "ok: the screen reader reads the chooser ($(grep -c $'\t' <<<"$tree") objects)"
  click "$chooser" 132 160
  click_for_window "$chooser" 164 196 "Занимательная математика" >/dev/null ||
    fail "the click on «Нажми меня» opened no question: $(cat "$work/quizdeck.log")"
  echo "ok: a click opened topic 1's question"
  # This system has none of the designed faces nor their stand-ins: the carried ones serve.
  if grep 'none of the faces' "$work/quizdeck.log"; then fail "the carried faces were not used"; fi
  shot question

  # The game: noughts complete the top row and the win box comes up.
  start gridgame "$gridgame"
  game_pid=$last_pid
  game=$(wait_window "Крестики/Нолики" 30) || fail "no game window: $(cat "$work/gridgame.log")"
  check_no_qt "$game_pid" "$gridgame"
  for cell in "58 88" "58 191" "161 88" "161 191"; do
    # shellcheck disable=SC2086
    click "$game" $cell
    sleep 0.5
  done
  click_for_window "$game" 264 88 "Победа!!!" >/dev/null || fail "a won game showed no box: $(cat "$work/gridgame.log")"
  echo "ok: a won game shows its box"
  shot win
  kill "$quiz_pid" "$game_pid"
  wait "$quiz_pid" "$game_pid" 2>/dev/null || true

  # A native Wayland session: weston on the X server, the quiz on Qt's Wayland platform.
  runtime=/tmp/runtime-$user
  mkdir -p "$runtime" && chown "$user" "$runtime" && chmod 700 "$runtime"
  export XDG_RUNTIME_DIR=$runtime
  start weston weston --backend=x11-backend.so --use-pixman --socket=wayland-check --width=1200 --height=900
  for ((i = 0; i < 100; i++)); do [ -S "$runtime/wayland-check" ] && break; sleep 0.1; done
  [ -S "$runtime/wayland-check" ] || fail "weston did not start: $(cat "$work/weston.log")"
  start wayland env WAYLAND_DISPLAY=wayland-check QT_QPA_PLATFORM=wayland "$quizdeck"
  wayland_pid=$last_pid
  read_chooser || fail "the screen reader does not see the chooser on Wayland: $tree $(cat "$work/wayland.log")"
  kill -0 "$wayland_pid" 2>/dev/null || fail "the quiz on Wayland ended: $(cat "$work/wayland.log")"
  # Without OpenGL there is no EGL buffer to load, and Qt draws into shared memory.
  if grep -i 'failed\|not found\|could not' "$work/wayland.log" | grep -v 'client buffer integration: "wayland-egl"'; then
    fail "Qt's Wayland platform is incomplete"
  fi
  grep -q 'wayland-client' "/proc/$wayland_pid/maps" || fail "the quiz on Wayland did not use libwayland-client"
  check_no_qt "$wayland_pid" "$quizdeck"
  echo "ok: the quiz runs natively on Wayland and the screen reader reads it"
  sleep 2
  shot wayland
  ;;
deb)
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >"$work/apt.log" 2>&1 || fail "apt-get update: $(tail -n 20 "$work/apt.log")"
  apt-get install -y -q "$target" >>"$work/apt.log" 2>&1 || fail "apt-get install: $(tail -n 20 "$work/apt.log")"
  echo "ok: $(basename "$target") installed with apt"
  if dpkg-query -W -f='${Package}\n' | grep -i '^libqt'; then fail "the package brought a Qt"; fi
  entry=/usr/share/applications/quizdeck.desktop
  command=$(sed -n 's/^Exec=//p' "$entry")
  # shellcheck disable=SC2086
  start menu ${command//%f/}
  quiz_pid=$last_pid
  wait_window "Выберите задание" 30 >/dev/null || fail "the menu entry started no chooser: $(cat "$work/menu.log")"
  check_no_qt "$quiz_pid" /usr/bin/quizdeck
  echo "ok: the menu entry ($command) starts the quiz"
  sleep 1
  shot chooser
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
echo "all checks passed"
