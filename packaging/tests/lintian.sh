#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the build tree into a .deb in a scratch folder and lets Debian's lintian judge it: no
# error and no warning, and no override anywhere.
#   lintian.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/packdeb.sh"
pack_deb "$build"
if dpkg-deb -c "$deb" | grep -q 'usr/share/lintian/overrides'; then
    echo "the package carries lintian overrides"
    exit 1
fi
# Informational tags are listed too, for the log; only errors and warnings fail.
lintian --info --display-info --fail-on error,warning "$deb" 2>&1 | { grep -v '^running with root privileges' || true; }
echo "$(basename "$deb"): lintian found no error and no warning"
