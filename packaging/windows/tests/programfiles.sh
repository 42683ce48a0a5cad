#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Each program as a school PC gets it: a graphical program (no console window) that imports
# only Windows' own DLLs, at most 16 MiB once stripped, with its icon, version information in
# Russian and English, and its application manifest.
#   programfiles.sh OBJDUMP STRIP PROGRAM.exe...
set -euo pipefail
objdump=$1
strip=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for exe in "$@"; do
  name=$(basename "$exe" .exe)
  "$objdump" -p "$exe" >"$scratch/headers"
  grep -q 'Subsystem.*(Windows GUI)' "$scratch/headers" || fail "$name is not a graphical program"
  while read -r dll; do
    case ${dll,,} in
      libstdc++*|libgcc*|libwinpthread*|qt6*|libjpeg*|zlib*|libpng*|libfreetype*|libharfbuzz*|libpcre*)
        fail "$name needs $dll beside it" ;;
    esac
  done < <(awk '/DLL Name:/ {print $3}' "$scratch/headers")

  "$strip" -o "$scratch/$name.exe" "$exe"
  size=$(stat -c %s "$scratch/$name.exe")
  [ "$size" -le $((16 * 1024 * 1024)) ] || fail "$name is $size bytes stripped, more than 16 MiB"

  resources=$(wrestool -l "$exe")
  grep -q 'type=group_icon' <<<"$resources" || fail "$name has no icon"
  # The icon directory: a 6-byte header, then 14 bytes per image, its width first (0 for 256).
  icons=$(wrestool -x --raw --type=14 "$exe" | python3 -c '
import sys
d = sys.stdin.buffer.read()
print(" ".join(str(d[6 + 14 * i] or 256) for i in range(int.from_bytes(d[4:6], "little"))))')
  for w in 16 32 48 256; do
    grep -qw "$w" <<<"$icons" || fail "$name's icon lacks $w px (has: $icons)"
  done
  wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 -c | tr -d '\0' >"$scratch/version"
  for text in "ProductName" "041904B0" "040904B0" "$name.exe" "1.0.0"; do
    grep -qa "$text" "$scratch/version" || fail "$name's version information lacks $text"
  done
  wrestool -x --raw --type=24 "$exe" >"$scratch/manifest" || fail "$name has no manifest"
  for text in "PerMonitorV2" "Microsoft.Windows.Common-Controls" 'level="asInvoker"' \
              "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"; do
    grep -qF "$text" "$scratch/manifest" || fail "$name's manifest lacks $text"
  done
  echo "$name: $size bytes stripped; icon of $icons px; imports: $(awk '/DLL Name:/ {printf "%s ", $3}' "$scratch/headers")"
done
