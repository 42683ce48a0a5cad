#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every manual page formats without a warning from groff or man, in English and in Russian, and
# its NAME line gives the whatis database its entry.
#   manpages.sh PAGE...
set -euo pipefail
status=0
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$page:"
        echo "$warnings"
        status=1
    fi
    name=$(basename "$page")
    whatis=$(lexgrog "$page" 2>&1) || true
    if [[ "$whatis" != *": \"${name%.*} - "* ]]; then
        echo "$page: no whatis entry: $whatis"
        status=1
    fi
done
exit $status
