#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build tree into a scratch folder and checks that the desktop then knows a .quiz
# file as a quiz, opens it with quizdeck, and that the software centres are told so too.
#   quizfiletype.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch" >/dev/null
share=$scratch/share
type=application/x-mathlesson-quiz

update-mime-database "$share/mime"
grep -qx "50:$type:\*.quiz" "$share/mime/globs2" || { echo "*.quiz is not known as $type"; cat "$share/mime/globs2"; exit 1; }
grep -qx "$type text/plain" "$share/mime/subclasses" || { echo "$type is not a kind of text/plain"; exit 1; }

entry=$share/applications/quizdeck.desktop
grep -qx "MimeType=$type;" "$entry" || { echo "the desktop entry does not take $type"; exit 1; }
# A file handed over by the desktop reaches the program as its argument.
grep -qx 'Exec=quizdeck %f' "$entry" || { echo "the desktop entry does not pass the file on"; exit 1; }
grep -q "<mediatype>$type</mediatype>" "$share/metainfo/org.mathlesson.quizdeck.metainfo.xml" \
    || { echo "the AppStream metadata does not list $type"; exit 1; }

examples=("$share"/quizdeck/examples/*.quiz)
[ -e "${examples[0]}" ] || { echo "no example quiz is installed"; exit 1; }
for quiz in "${examples[@]}"; do
    "$build/quizdeck/quizdeck" --check "$quiz" >/dev/null || { echo "the example $quiz does not check"; exit 1; }
done
echo "$type: *.quiz, opened by quizdeck; ${#examples[@]} examples installed"
