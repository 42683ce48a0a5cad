# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Steps of a long build script, sourced by scripts/windows and scripts/portable: each step runs
# in a process group of its own with its output in $logs/NAME.log, so that stopping the script
# stops the step and everything the step started, and a failure names the step and its log.

step_pid=
stop() {
  trap - INT TERM
  if [ -n "$step_pid" ]; then
    kill -TERM -- "-$step_pid" 2>/dev/null || true
    wait "$step_pid" 2>/dev/null || true
    echo "STOPPED: step '$step_name'" >&2
  fi
  exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM

#   step NAME COMMAND [ARGS...]
step() {
  step_name=$1; shift
  local log=$logs/$step_name.log
  local started=$SECONDS
  echo "==> $step_name (log: $log)"
  # In the background, so that set -e still stops the step at its first failing command; the
  # build's own progress is shown every half minute meanwhile.
  # Job control only while it starts: a Ctrl+C must still reach this script, not the step.
  set -m
  "$@" >"$log" 2>&1 </dev/null &
  step_pid=$!
  set +m
  local pid=$step_pid progress next=$((started + 30))
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    if (( SECONDS >= next )); then
      progress=$(tail -c 4000 "$log" | grep -o '^\[[0-9]*/[0-9]*\]' | tail -n1) || true
      echo "    ... ${progress:-working} after $((SECONDS - started)) s"
      next=$((next + 30))
    fi
  done
  if ! wait "$pid"; then
    step_pid=
    echo "FAILED: step '$step_name'; the last lines of $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
  step_pid=
  echo "    done in $((SECONDS - started)) s"
}
