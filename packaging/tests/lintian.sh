#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the build tree into a .deb in a scratch folder and lets Debian's lintian judge it: no
# error and no warning, and no override anywhere.
#   lintian.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log"
    exit 1
}
debs=("$scratch"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one .deb, got: ${debs[*]}"; exit 1; }
if dpkg-deb -c "${debs[0]}" | grep -q 'usr/share/lintian/overrides'; then
    echo "the package carries lintian overrides"
    exit 1
fi
# Informational tags are listed too, for the log; only errors and warnings fail.
lintian --info --display-info --fail-on error,warning "${debs[0]}" 2>&1 | grep -v '^running with root privileges'
echo "$(basename "${debs[0]}"): lintian found no error and no warning"
