#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the build tree into a .deb in a scratch folder and checks that it holds exactly the two
# programs, their desktop entries, AppStream metadata and manual pages, the quiz files' type and
# examples, the copyright and changelog, and every icon drawn, and depends on Qt, its translations, libjpeg and the fonts.
#   debcontents.sh BUILD_DIR ICONS_DIR
set -euo pipefail
build=$1
icons=$2
source "$(dirname "$0")/packdeb.sh"
pack_deb "$build"

expected=$scratch/expected
actual=$scratch/actual
{
    for program in quizdeck gridgame; do
        echo "./usr/bin/$program"
        echo "./usr/share/applications/$program.desktop"
        echo "./usr/share/metainfo/org.mathlesson.$program.metainfo.xml"
    done
    for page in man1/quizdeck.1 man6/gridgame.6; do
        echo "./usr/share/man/$page.gz"
        echo "./usr/share/man/ru/$page.gz"
    done
    echo "./usr/share/mime/packages/org.mathlesson.quizdeck.xml"
    (cd "$(dirname "$0")/../.." && for quiz in examples/*.quiz examples/*.png; do echo "./usr/share/quizdeck/$quiz"; done)
    echo "./usr/share/doc/mathlesson/changelog.gz"
    echo "./usr/share/doc/mathlesson/copyright"
    (cd "$icons" && find . -name '*.png' | sed 's|^\./|./usr/share/icons/hicolor/|')
} | sort >"$expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$actual"
if ! diff -u "$expected" "$actual"; then
    echo "the package's files differ from the expected ones (- expected, + packed)"
    exit 1
fi
for size in 16 48 256; do
    for program in quizdeck gridgame; do
        grep -qx "./usr/share/icons/hicolor/${size}x${size}/apps/$program.png" "$actual" \
            || { echo "no ${size}x${size} icon for $program"; exit 1; }
    done
done

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libjpeg62-turbo fonts-urw-base35 fonts-liberation2 \
    qt6-translations-l10n; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || { echo "Depends lacks $package: $depends"; exit 1; }
done
# Exactly what the programs need: the libraries dpkg-shlibdeps finds, and nothing that brings
# only what they never load (qt6-qpa-plugins is Qt's VNC platform).
for package in qt6-qpa-plugins; do
    [[ ", $depends," != *", $package"[\ ,]* ]] || { echo "Depends holds $package: $depends"; exit 1; }
done
for program in quizdeck gridgame; do
    mode=$(dpkg-deb -c "$deb" | awk -v f="./usr/bin/$program" '$6 == f { print $1 }')
    [ "$mode" = "-rwxr-xr-x" ] || { echo "$program is packed as $mode"; exit 1; }
done
echo "$(basename "$deb"): $(wc -l <"$actual") files, Depends: $depends"
