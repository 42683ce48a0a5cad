#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# reuse lint over the source tree. In a git checkout reuse leaves out what git ignores; in an
# unpacked release there is no git, so the tree is linted as a copy without the build tree and
# without what .gitignore names.
#   reuse.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1
build=$2
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    exec reuse --root "$source" lint
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
inside=$(realpath --relative-to="$source" "$build")
tar -C "$source" --exclude="./$inside" --exclude='./build*' --exclude='./.cache' --exclude='*.user' \
    -cf - . | tar -C "$scratch" -xf -
reuse --root "$scratch" lint
