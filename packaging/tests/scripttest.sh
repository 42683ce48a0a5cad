# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the tests of scripts/windows and scripts/portable share, sourced first: a scratch folder
# with a folder of stub commands first on PATH (STUB_DIR is the scratch folder, for the stubs'
# own files), gone at the end with everything in the array running; fail(); stub NAME BODY, a
# command of that name that runs BODY; and the check that a stop ends the running step. $source
# is the project's tree, the test's first argument.

source=$1
scratch=$(mktemp -d)
running=()
cleanup() {
  for pid in "${running[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$scratch/bin"
export PATH=$scratch/bin:$PATH STUB_DIR=$scratch
stub() { printf '#!/usr/bin/env bash\n%s\n' "$2" >"$scratch/bin/$1"; chmod +x "$scratch/bin/$1"; }

#   stop_ends_step SIGNAL COMMAND [ARGS...]
# Starts COMMAND, whose stubbed step writes the pid of a long child to $scratch/child.pid, sends
# SIGNAL once the child runs, and fails unless the command ends with a failure and the child with
# it. The command's output is left in $scratch/out.
stop_ends_step() {
  local signal=$1 script child status
  shift
  echo "-- SIG$signal ends the running step and what it started"
  rm -f "$scratch/child.pid"
  # With job control the script gets SIGINT as from a terminal, not ignored as a background job's.
  set -m
  "$@" >"$scratch/out" 2>&1 &
  script=$!
  set +m
  running+=("$script")
  for _ in $(seq 300); do [ -s "$scratch/child.pid" ] && break; sleep 0.1; done
  [ -s "$scratch/child.pid" ] || fail "the step never started: $(cat "$scratch/out")"
  child=$(cat "$scratch/child.pid")
  running+=("$child")
  kill -"$signal" "$script"
  status=0
  wait "$script" || status=$?
  [ "$status" -ne 0 ] || fail "the script ended with 0 after SIG$signal"
  for _ in $(seq 100); do kill -0 "$child" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$child" 2>/dev/null; then fail "after SIG$signal the step's child runs on: $(cat "$scratch/out")"; fi
}
