#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A manual page and its translation say the same things: the same options, variables, files,
# keys and platforms, in the same order. What a reader types or sets is left in Latin letters in
# both, so a paragraph one of them lacks shows as a name missing from it.
#   manpagepairs.sh ENGLISH RUSSIAN [ENGLISH RUSSIAN]...
set -euo pipefail

names() {
    # Headings and references to them are words of each language; "BOM" glosses a Russian term.
    grep -v -e '^\.\\"' -e '^\.SH' "$1" \
        | sed -E 's/"[A-Z ]+"//g; s/\bBOM\b//g' \
        | grep -oE '\\-\\-?[a-z][a-z-]*|\b[A-Z][A-Z0-9_]{2,}\b|\b[a-z0-9]+\([0-9]\)|/usr/[^ ]+|\b(xcb|wayland)\b|\b(Ctrl|Alt|Shift)\+[A-Za-z0-9]+|\bF[0-9]+\b' \
        || true
}

status=0
while [ $# -ge 2 ]; do
    if ! difference=$(diff <(names "$1") <(names "$2")); then
        echo "$1 and $2 name different things (< only in the first, > only in the second):"
        echo "$difference"
        status=1
    fi
    shift 2
done
exit $status
