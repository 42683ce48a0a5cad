#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/portable --deps against stub commands and a cache folder of the test's own, building
# nothing and making no chroot:
# - Qt's options come from scripts/windows's list, and a list it cannot read stops the script;
# - a new cache entry removes older entries of its own only, never other folders beside them;
# - SIGTERM and SIGINT end the running step and everything it started.
#   portablescript.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/scripttest.sh"

# A copy of the scripts, so that their logs stay in the scratch folder.
tree=$scratch/tree
mkdir -p "$tree/scripts"
cp "$source/scripts/portable" "$source/scripts/windows" "$tree/scripts/"
cp -r "$source/scripts/lib" "$tree/scripts/"
printf '#!/usr/bin/env bash\nexit 0\n' >"$tree/scripts/setup"
chmod +x "$tree/scripts/setup"

stub dpkg-query 'echo 1.0-stub'
stub id 'echo 0'
stub patchelf 'exit 0'
# Every command "in the chroot" succeeds; the options Qt is configured with are kept.
stub unshare 'printf "%s\n" "$@" >>"$STUB_DIR/chroot.log"; exit 0'
stub apt-get 'case " $* " in *" source "*) mkdir -p qt6-base-1 qt6-wayland-1 ;; esac; exit 0'
# debootstrap makes what the script writes into a chroot, or, for the stop, starts a long
# child and waits.
stub debootstrap '
[ "$STUB_DEBOOTSTRAP" != wait ] || { sleep 600 & echo $! >"$STUB_DIR/child.pid"; wait; }
dir=${@: -2:1}
mkdir -p "$dir/etc/apt" "$dir/usr/sbin"'

run_script() {  # cache-dir: scripts/portable --deps with its output in $scratch/out
  MATHLESSON_LINUX_CACHE=$1 "$tree/scripts/portable" --deps >"$scratch/out" 2>&1
}

echo "-- Qt's options: the Windows build's list, with Linux's own"
run_script "$scratch/cache" || fail "the script failed: $(cat "$scratch/out")"
for option in -DBUILD_SHARED_LIBS=OFF -DFEATURE_xcb=ON -DFEATURE_accessibility_atspi_bridge=ON; do
  grep -qx -- "$option" "$scratch/chroot.log" || fail "Qt was configured without $option"
done
if grep -q -- '^-DQT_HOST_PATH' "$scratch/chroot.log"; then fail "the Windows build's host path reached Linux's Qt"; fi
sed -i 's/^qt_options=(/windows_options=(/' "$tree/scripts/windows"
rm -rf "$scratch/cache"
if run_script "$scratch/cache"; then fail "the script went on without the Windows build's options"; fi
grep -q "could not read qt_options from scripts/windows" "$scratch/out" \
  || fail "no word of the unread options: $(cat "$scratch/out")"
cp "$source/scripts/windows" "$tree/scripts/"

echo "-- new cache entries: older entries of ours go, other folders stay"
rm -rf "$scratch/cache"
mkdir -p "$scratch/cache/photos" "$scratch/cache/qt-old" "$scratch/cache/build-root-unmarked"
echo "a teacher's file" >"$scratch/cache/photos/class.jpg"
touch "$scratch/cache/qt-old/mathlesson-linux-cache" "$scratch/cache/build-root-unmarked/complete"
run_script "$scratch/cache" || fail "the script failed: $(cat "$scratch/out")"
[ -f "$scratch/cache/photos/class.jpg" ] || fail "the clean-up removed a folder that is not the script's"
[ -e "$scratch/cache/build-root-unmarked" ] || fail "the clean-up removed a folder without the marker"
[ ! -e "$scratch/cache/qt-old" ] || fail "the clean-up kept an older entry with the marker"
entries=("$scratch"/cache/*/complete)
[ ${#entries[@]} -eq 4 ] || fail "not the three entries of this run: $(ls "$scratch/cache")"
run_script "$scratch/cache" || fail "the second run failed: $(cat "$scratch/out")"
[ "$(grep -c '^==> reusing' "$scratch/out")" -eq 3 ] || fail "a second run did not reuse its entries: $(cat "$scratch/out")"

for signal in TERM INT; do
  rm -rf "$scratch/cache"
  stop_ends_step "$signal" env STUB_DEBOOTSTRAP=wait MATHLESSON_LINUX_CACHE="$scratch/cache" "$tree/scripts/portable" --deps
  grep -q "STOPPED: step 'build-root'" "$scratch/out" || fail "the stop named no step: $(cat "$scratch/out")"
done
echo PASS
