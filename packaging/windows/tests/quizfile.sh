#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A teacher's quiz under Wine, with real X input (xdotool): a Windows-1251 file in a folder with
# a Cyrillic name checked from the command line, the program started with it and one of its
# questions opened, a broken file reported in its box with the built-in quiz kept, and a
# question's answer shown and hidden by a presenter's keys, read back through the clipboard.
#   quizfile.sh QUIZDECK.exe WINERUN SESSION_DIR
set -euo pipefail
quizdeck=$1
winerun=$2
session=$3
source "$(dirname "$0")/winetest.sh"

eval "$(bash "$winerun" "$session" --env)"

folder="$scratch/Уроки"
mkdir -p "$folder"
# As Notepad on a Russian Windows saved it before 2019: Windows-1251, CRLF.
printf '%s\r\n' "# Урок 12" "Тема: Дроби" "Окно: Сокращение дробей" "№1" "Сократите дробь 12/18." \
  "№2" "    {3/4}" "Тема: Степени" "№1" "Вычислите 2^{10}." "№2" "Найдите a_1." \
  | iconv -f UTF-8 -t CP1251 >"$folder/Дроби.quiz"
printf '%s\r\n' "Тема: Дроби" "№1" "Сократите дробь 12/18." >"$folder/Сломанный.quiz"
good=$(winepath -w "$folder/Дроби.quiz")
broken=$(winepath -w "$folder/Сломанный.quiz")

step "quizdeck --check on the Windows-1251 file, and on the broken one"
out=$(timeout -k 5 120 wine "$quizdeck" --check "$good" 2>"$scratch/check.err" | tr -d '\r') \
  || fail "--check failed on a sound file: $out $(cat "$scratch/check.err")"
[ "$out" = "Ошибок нет: 2 темы" ] || fail "--check said: $out"
status=0
out=$(timeout -k 5 120 wine "$quizdeck" --check "$broken" 2>/dev/null | tr -d '\r') || status=$?
[ $status -eq 1 ] || fail "--check on the broken file ended with $status"
[[ "$out" == *"№2"* ]] || fail "--check did not say what the broken file lacks: $out"

step "started with the file: its topic's question opens under its own caption"
(cd "$scratch" && exec timeout -k 5 120 wine "$quizdeck" "$good") >"$scratch/quizdeck.log" 2>&1 &
quiz=$!; pids+=("$quiz")
chooser=$(window_named "Выберите задание") || fail "the chooser did not come up: $(cat "$scratch/quizdeck.log")"
sleep 1
# Topic 1's panel sits at (32, 24).
question=$(open_question "$chooser" "${topic1_panel[@]}" 1 "Сокращение дробей") || fail "the file's question window did not open"
close_window "$question" "Сокращение дробей"

step "a fraction as drawn: numerator above its bar above its denominator, centred on it"
question=$(open_question "$chooser" "${topic1_panel[@]}" 2 "Сокращение дробей") || fail "the fraction's window did not open"
window_ready "$question" || fail "the fraction's window did not settle"
import -depth 8 -window "$question" "$scratch/fraction.ppm" || fail "cannot grab the fraction's window"
python3 - "$scratch/fraction.ppm" <<'PY' || fail "the fraction is not drawn as one"
import sys
data = open(sys.argv[1], "rb").read()
# Binary PPM: the magic, width, height and maximum, then the pixels.
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
def ink(x, y):
    r, g, b = pixels[3 * (y * width + x):3 * (y * width + x) + 3]
    # Greyer than the other tests' ink: at this size the glyphs' thin strokes are grey edges.
    return (r * 299 + g * 587 + b * 114) // 1000 < 176
# Inside the memo's border, right of the caret at the text's start.
left, top, right, bottom = 8 + 3 + 8, 8 + 3, 8 + 545 - 3, 8 + 249 - 3
bands, inside = [], False
for y in range(top, bottom):
    xs = [x for x in range(left, right) if ink(x, y)]
    if xs and not inside:
        bands.append([y, y, min(xs), max(xs)])
    elif xs:
        band = bands[-1]
        band[1], band[2], band[3] = y, min(band[2], min(xs)), max(band[3], max(xs))
    inside = bool(xs)
if len(bands) != 3:
    sys.exit(f"{len(bands)} bands of ink, not numerator, bar and denominator: {bands}")
numerator, bar, denominator = bands
if bar[1] - bar[0] > 4:
    sys.exit(f"a bar {bar[1] - bar[0] + 1} px thick")
if bar[2] > min(numerator[2], denominator[2]) or bar[3] < max(numerator[3], denominator[3]):
    sys.exit(f"the bar {bar} narrower than its parts {numerator} {denominator}")
middle = (bar[2] + bar[3]) / 2
for part in (numerator, denominator):
    if abs((part[2] + part[3]) / 2 - middle) > 2:
        sys.exit(f"a part {part} off the bar's centre {middle}")
PY
close_window "$question" "Сокращение дробей"
# Topic 3 has no topic in the file: its button takes no click.
window_ready "$chooser"
# shellcheck disable=SC2046
click "$chooser" $(topic_button "${topic3_panel[@]}")
sleep 1
! xdotool search --onlyvisible --name "^Внимательно!\$" >/dev/null 2>&1 || fail "an empty panel's button answered"
end_program "$chooser" "$quiz" quizdeck

step "started with a broken file: the box lists the problem, the built-in quiz stays"
(cd "$scratch" && exec timeout -k 5 120 wine "$quizdeck" "$broken") >"$scratch/broken.log" 2>&1 &
quiz=$!; pids+=("$quiz")
box=$(window_named "Ошибка в файле викторины") || fail "no box for the broken file: $(cat "$scratch/broken.log")"
close_window "$box" "Ошибка в файле викторины" Return
chooser=$(window_named "Выберите задание") || fail "the chooser is gone"
question=$(open_question "$chooser" "${topic3_panel[@]}" 2 "Да или нет") || fail "the built-in quiz is not on the board"
close_window "$question" "Да или нет"
end_program "$chooser" "$quiz" quizdeck
step "a question's answer waits for Page Down or Space, Page Up hides it; the remote's other keys do no harm"
printf '%s\r\n' "Тема: Кощей" "№1" "Сколько лет он прожил без паспорта?" "Ответ: 916 лет" "№2" "Сколько лягушек?" \
  >"$folder/Ответы.quiz"
out=$(timeout -k 5 120 wine "$quizdeck" --check "$(winepath -w "$folder/Ответы.quiz")" 2>/dev/null | tr -d '\r') \
  || fail "--check failed on the file with an answer: $out"
[ "$out" = "Ошибок нет: 1 тема, ответов: 1" ] || fail "--check said: $out"
(cd "$scratch" && exec timeout -k 5 120 wine "$quizdeck" "$(winepath -w "$folder/Ответы.quiz")") \
  >"$scratch/answers.log" 2>&1 &
quiz=$!; pids+=("$quiz")
chooser=$(window_named "Выберите задание") || fail "the chooser did not come up: $(cat "$scratch/answers.log")"
window_ready "$chooser"
question=$(open_question "$chooser" "${topic1_panel[@]}" 1 "Кощей") || fail "the question with an answer did not open"
# What the question window holds, as Ctrl+A and Ctrl+C put it on the clipboard.
held() {
  press "$question" ctrl+a ctrl+c
  timeout 10 xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true
}
shows() {  # yes|no: whether the window holds the answer, asked a few times while Wine catches up
  local text
  for _ in 1 2 3 4 5; do
    text=$(held)
    if [[ "$text" == "Сколько лет он прожил без паспорта?"* ]]; then
      if [[ "$text" == *"916 лет"* ]]; then [ "$1" = yes ] && return 0; else [ "$1" = no ] && return 0; fi
    fi
    sleep 0.5
  done
  echo "the window holds: $text" >&2
  return 1
}
shows no || fail "the answer was shown before it was asked for"
press "$question" Next
shows yes || fail "Page Down did not show the answer"
press "$question" period b
shows yes || fail "«.» or «b» changed the question"
press "$question" Prior
shows no || fail "Page Up did not hide the answer"
press "$question" space
shows yes || fail "Space did not show the answer"
# F5 only asks; Esc is «Нет», and all stays.
press "$question" F5
ask=$(window_named "Викторина" 40) || fail "F5 asked nothing over an opened question"
press "$ask" Escape
gone "Викторина" || fail "Esc did not close the question box"
shows yes || fail "the answer was gone after F5 and Esc"
close_window "$question" "Кощей" Escape
press "$chooser" Next Prior period b Escape
sleep 1
xdotool search --onlyvisible --name "^Выберите задание\$" >/dev/null 2>&1 || fail "the remote's keys closed the chooser"
! xdotool search --onlyvisible --name "^Кощей\$" >/dev/null 2>&1 || fail "the remote's keys opened a question"
end_program "$chooser" "$quiz" quizdeck
echo "PASS in ${SECONDS}s"
