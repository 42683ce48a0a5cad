#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# --help, --version and a wrong option of each program under Wine, in Russian: in a console
# with code page 866, as cmd.exe has it on a Russian Windows, the text itself (the programs
# write UTF-16 there); through a pipe, UTF-8.
#   console.sh WINERUN SESSION_DIR CONSOLERUN.exe PROGRAM.exe...
set -euo pipefail
winerun=$1
session=$2
consolerun=$3
source "$(dirname "$0")/winetest.sh"
shift 3

mkdir -p "$scratch/locale"
localedef -i ru_RU -f UTF-8 "$scratch/locale/ru_RU.UTF-8" 2>/dev/null || [ -e "$scratch/locale/ru_RU.UTF-8" ] \
  || fail "cannot make the Russian locale (package locales)"
eval "$(bash "$winerun" "$session" --env)"
russian=(env LOCPATH="$scratch/locale" LC_ALL=ru_RU.UTF-8 timeout -k 5 60 wine)

for program in "$@"; do
  name=$(basename "$program" .exe)
  while IFS='|' read -r option code text; do
    status=0
    "${russian[@]}" "$program" "$option" >"$scratch/out" 2>"$scratch/err" || status=$?
    [ "$status" -eq "$code" ] || fail "$name $option through a pipe ended with $status, not $code"
    cat "$scratch/out" "$scratch/err" | grep -qF "$text" \
      || fail "$name $option through a pipe lacks «$text»: $(cat "$scratch/out" "$scratch/err")"
    status=0
    # Wine's console host needs a font to measure its window by (the session hides this
    # machine's fonts).
    env -u FONTCONFIG_FILE "${russian[@]}" "$consolerun" "$program" "$option" >"$scratch/console" 2>/dev/null || status=$?
    [ "$status" -eq "$code" ] || fail "$name $option in a console ended with $status, not $code"
    grep -qF "$text" "$scratch/console" || fail "$name $option in a console shows: $(cat "$scratch/console")"
  done <<'END'
--help|0|Принимаются и стандартные параметры Qt
--version|0|Лицензия GPLv3+: GNU GPL версии 3 или новее
--bogus|2|Принимаются и стандартные параметры Qt
END
  echo "$name: right in a console and through a pipe"
done
