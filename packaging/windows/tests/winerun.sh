#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one Windows program under Wine, time-limited, on the build's own headless session:
#   winerun.sh SESSION_DIR [--qtenv QTENV.exe] PROGRAM.exe [ARGS...]
# Wine hands no QT_* variable to Windows programs, so with --qtenv they travel as WINEPASS_QT_*
# and qtenv.exe sets them again before it starts the program.
# The first caller starts Xvfb (on a display it picks itself), openbox and a Wine prefix in
# SESSION_DIR; later callers share them. The session ends by itself a minute after its last
# program, when the Wine server does. Wine sees none of the build machine's fonts, as on a
# Windows that lacks the designed faces.
#   MATHLESSON_WINE_TIMEOUT   seconds before the program is killed (default 180, within the
#                             5 minutes CTest gives a test under Wine)
#   winerun.sh SESSION_DIR --env  prints the session's variables for a shell to eval
set -euo pipefail
session=$1; shift
qtenv=
if [ "${1:-}" = --qtenv ]; then
  qtenv=$2; shift 2
fi
mkdir -p "$session"
session=$(cd "$session" && pwd)

export WINEPREFIX=$session/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe,mscoree,mshtml="
export FONTCONFIG_FILE=$session/fonts.conf
export LC_ALL=C.UTF-8

start_session() {
  printf '%s\n' '<?xml version="1.0"?>' '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">' \
    '<fontconfig><cachedir>'"$session"'/fontcache</cachedir></fontconfig>' >"$FONTCONFIG_FILE"
  rm -f "$session/display"
  # -displayfd: Xvfb picks a free display itself, as others run Xvfb on this machine too.
  # -fbdir: its screen in a file (Xvfb_screen0) the tests read for pictures of it.
  # Nothing started here may keep the lock (fd 9) once this caller lets it go.
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -fbdir "$session" -nolisten tcp 3>"$session/display" \
    >"$session/xvfb.log" 2>&1 </dev/null 9>&- &
  echo $! >"$session/xvfb.pid"
  for _ in $(seq 100); do [ -s "$session/display" ] && break; sleep 0.1; done
  [ -s "$session/display" ] || { echo "winerun: Xvfb did not start (see $session/xvfb.log)" >&2; exit 1; }
  export DISPLAY=:$(tr -d '\n' <"$session/display")
  setsid openbox --sm-disable >"$session/openbox.log" 2>&1 </dev/null 9>&- &
  echo $! >"$session/openbox.pid"
  if [ ! -e "$session/prefix.ready" ]; then
    # A set-up that was cut short (a full disk, a stopped run) leaves a prefix Wine cannot start
    # in: only one that was finished is used again.
    rm -rf "$WINEPREFIX"
    timeout -k 10 240 wineboot -i >"$session/wineboot.log" 2>&1 9>&- \
      || { echo "winerun: could not set up the Wine prefix (see $session/wineboot.log)" >&2; exit 1; }
    # A crashing program must end, not wait behind Wine's crash dialog.
    timeout -k 10 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      >>"$session/wineboot.log" 2>&1 9>&- \
      || { echo "winerun: could not set up the Wine prefix (see $session/wineboot.log)" >&2; exit 1; }
    touch "$session/prefix.ready"
  fi
  # The server outlives each program for a minute, so the tests share one; when it ends,
  # so do the X server and the window manager, unless a caller started a new server meanwhile
  # (which it does holding the lock, as the check here does).
  wineserver -p60 >/dev/null 2>&1 </dev/null 9>&- || true
  # Wine's own background programs start with the first program; started here, they hold no
  # caller's output open (CTest waits for every holder of a test's output before it goes on).
  timeout -k 10 120 wine cmd /c exit >/dev/null 2>&1 </dev/null 9>&- || true
  setsid bash -c '
    while :; do
      wineserver -w
      exec 9>"$1/lock"
      flock 9
      # Returns at once when no server runs.
      timeout 1 wineserver -w && break
      exec 9>&-
    done
    kill "$(cat "$1/openbox.pid")" "$(cat "$1/xvfb.pid")" 2>/dev/null
    rm -f "$1/display"' _ "$session" >/dev/null 2>&1 </dev/null 9>&- &
}

exec 9>"$session/lock"
flock 9
if [ -s "$session/display" ] && kill -0 "$(cat "$session/xvfb.pid" 2>/dev/null || echo 0)" 2>/dev/null; then
  export DISPLAY=:$(tr -d '\n' <"$session/display")
  # Keeps the shared server from ending between this check and the program's start; should it
  # have ended just before, this starts a new one, and Wine's background programs with it here
  # rather than in the program, where they would hold the caller's output for a minute.
  wineserver -p60 >/dev/null 2>&1 </dev/null 9>&- || true
  timeout -k 10 120 wine cmd /c exit >/dev/null 2>&1 </dev/null 9>&- || true
else
  start_session
fi
exec 9>&-

if [ "${1:-}" = --env ]; then
  for v in WINEPREFIX WINEDEBUG WINEDLLOVERRIDES FONTCONFIG_FILE DISPLAY; do
    printf 'export %s=%q\n' "$v" "${!v}"
  done
  exit 0
fi
if [ -n "$qtenv" ]; then
  # Test output goes to the console even where Qt would send it to the debugger.
  export QT_FORCE_STDERR_LOGGING=1
  while IFS='=' read -r name _; do
    export "WINEPASS_$name=${!name}"
  done < <(env | grep -E '^QT_[A-Za-z0-9_]*=')
  set -- "$qtenv" "$@"
fi
exec timeout -k 10 "${MATHLESSON_WINE_TIMEOUT:-180}" wine "$@"
