#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/windows --deps against stub commands and a cache folder of the test's own, building
# nothing:
# - a machine without debian.sources still gets its source entry, from the fallbacks;
# - a new cache entry removes older entries of its own only, never other folders beside them;
# - SIGTERM and SIGINT end the running step and everything it started.
#   windowsscript.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/scripttest.sh"

# A copy of the scripts, so that their logs stay in the scratch folder.
tree=$scratch/tree
mkdir -p "$tree/scripts" "$tree/cmake" "$scratch/apt"
cp "$source/scripts/windows" "$source/scripts/setup" "$tree/scripts/"
cp -r "$source/scripts/lib" "$tree/scripts/"
cp "$source/cmake/mingw-w64-x86_64.cmake" "$tree/cmake/"

stub dpkg-query 'case "$*" in *Version*) echo 1.0-stub ;; *) printf "install ok installed" ;; esac'
stub dpkg '[ "$1" = --print-foreign-architectures ] && echo i386; exit 0'
stub sudo 'exec "$@"'
stub x86_64-w64-mingw32-g++-posix 'echo 12'
stub cmake 'exit 0'
# "apt-get source" unpacks the sources, or, for the stop, starts a long child and waits.
stub apt-get '
case " $* " in
  *" source "*)
    if [ "$STUB_SOURCE" = wait ]; then
      sleep 600 &
      echo $! >"$STUB_DIR/child.pid"
      wait
    fi
    mkdir -p qt6-base-1 libjpeg-turbo-1 ;;
esac
exit 0'

export MATHLESSON_APT_SOURCES=$scratch/apt
run_script() {  # cache-dir: scripts/windows --deps with its output in $scratch/out
  MATHLESSON_WINDOWS_CACHE=$1 "$tree/scripts/windows" --deps >"$scratch/out" 2>&1
}

echo "-- no debian.sources: the fallbacks"
STUB_SOURCE=unpack run_script "$scratch/cache" || fail "the script failed without debian.sources: $(cat "$scratch/out")"
grep -qx 'URIs: http://deb.debian.org/debian' "$scratch/apt/mathlesson-deb-src.sources" \
  || fail "no source entry from the fallbacks: $(cat "$scratch/apt/mathlesson-deb-src.sources" 2>&1)"

echo "-- a new cache entry: older entries of ours go, other folders stay"
rm -rf "$scratch/cache"
mkdir -p "$scratch/cache/photos" "$scratch/cache/marked" "$scratch/cache/unmarked/prefix"
echo "a teacher's file" >"$scratch/cache/photos/class.jpg"
touch "$scratch/cache/marked/mathlesson-windows-cache" "$scratch/cache/unmarked/complete"
STUB_SOURCE=unpack run_script "$scratch/cache" || fail "the script failed: $(cat "$scratch/out")"
[ -f "$scratch/cache/photos/class.jpg" ] || fail "the clean-up removed a folder that is not the script's"
[ ! -e "$scratch/cache/marked" ] || fail "the clean-up kept an older entry with the marker"
[ ! -e "$scratch/cache/unmarked" ] || fail "the clean-up kept an older complete entry"
entries=("$scratch"/cache/*/complete)
[ ${#entries[@]} -eq 1 ] && [ -e "$(dirname "${entries[0]}")/mathlesson-windows-cache" ] \
  || fail "the new entry lacks its marker: $(ls -R "$scratch/cache")"

for signal in TERM INT; do
  rm -rf "$scratch/cache"
  stop_ends_step "$signal" env STUB_SOURCE=wait MATHLESSON_WINDOWS_CACHE="$scratch/cache" "$tree/scripts/windows" --deps
done
echo PASS
