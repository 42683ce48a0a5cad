# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the package tests in Wine prefixes of their own share, sourced after winetest.sh with
# $winerun, $session and $wintext set: the session, what an install leaves in its registry and
# folders, and the installers' windows read as a screen reader reads them (wintext.exe) and
# clicked through X. Every Wine process of
# the prefix ends with the test, whatever happens.
eval "$(bash "$winerun" "$session" --env)"
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT
# The wizards get this machine's fonts, as a Windows has its own: without any, Wine lays their
# dialogs out at no size at all.
with_fonts=(env -u FONTCONFIG_FILE)
programs='C:\Program Files\Урок математики'
programs_unix="$WINEPREFIX/drive_c/Program Files/Урок математики"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# How many entries the list of programs holds for the product, in HKLM and the user's HKCU.
entries() {
  { registry "$uninstall_key"; registry 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'; } \
    | grep -c '^"DisplayName"="Урок математики' || true
}
# The programs' files, the Start-menu links (Wine's msiexec puts an all-users install's into the
# user's Start menu) and the extension, as an install leaves them.
menu_links_in() {
  local menu
  for menu in "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Урок математики" \
              "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Урок математики"; do
    if [ -e "$menu/Викторина.lnk" ] && [ -e "$menu/Крестики-нолики.lnk" ] && [ -e "$menu/Примеры.lnk" ]; then
      return 0
    fi
  done
  return 1
}
whole_install() {  # what: the files, links and extension of one install are there
  local f
  for f in quizdeck.exe gridgame.exe LICENSE.txt fonts/README.txt; do
    [ -f "$programs_unix/$f" ] || fail "$1: the install lacks $f"
  done
  menu_links_in || fail "$1: the Start-menu links are missing"
  registry 'HKLM\Software\Classes\mathlesson.quiz' | grep -qF 'quizdeck.exe' || fail "$1: .quiz does not open in quizdeck"
  [ "$(entries)" -eq 1 ] || fail "$1: the list of programs holds $(entries) entries"
}
nothing_installed() {  # what
  [ ! -e "$programs_unix" ] || fail "$1: $programs_unix is there: $(find "$programs_unix" | head)"
  [ "$(entries)" -eq 0 ] || fail "$1: the list of programs holds $(entries) entries"
  ! menu_links_in || fail "$1: Start-menu links are there"
  if registry 'HKLM\Software\Classes\.quiz' | grep -q mathlesson; then fail "$1: .quiz is registered"; fi
}
# Wine hands Windows' exit codes on in 8 bits.
exit_code() { echo $(( $1 & 255 )); }
