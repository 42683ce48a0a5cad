; SPDX-FileCopyrightText: 2026 The mathlesson developers
;
; SPDX-License-Identifier: GPL-3.0-or-later

; Uninstall.exe, the uninstaller that waits. An NSIS uninstaller started as it is returns at
; once: it runs a copy of itself from TEMP (so that it can delete its own file) and leaves that
; copy's folder there. This program runs the real uninstaller, uninstall-core.exe, from a copy in
; its own plugins folder, which NSIS removes as this program ends, waits for it and ends with its
; exit code. Only this program's file and its folder are left then, which no running program can
; delete: a cmd.exe without a window takes them a moment after it has ended. pack.py compiles it with
; makensis, defining OUTFILE, ICON, VERSION and the product's names.
Unicode true
ManifestDPIAware true
RequestExecutionLevel highest
SilentInstall silent
SetCompressor zlib

!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\mathlesson"

Name "${PRODUCT_RU}"
OutFile "${OUTFILE}"
Icon "${ICON}"
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT_RU}"
VIAddVersionKey /LANG=1049 "FileDescription" "Удаление программы «${PRODUCT_RU}»"
VIAddVersionKey /LANG=1049 "CompanyName" "${COMPANY_RU}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 ${COMPANY_RU}; GPL-3.0-or-later"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"

Function .onInit
  SetRegView 64
  ${GetParameters} $0
  ; The folder is this program's own, whatever _?= (which takes the rest of the line) asked for.
  StrCpy $1 0
  ${Do}
    StrCpy $2 $0 3 $1
    ${IfThen} $2 == "" ${|} ${ExitDo} ${|}
    ${If} $2 == "_?="
      StrCpy $0 $0 $1
      ${ExitDo}
    ${EndIf}
    IntOp $1 $1 + 1
  ${Loop}
  ; The folders the install made, which the uninstaller cannot take while this program's file
  ; is in the first of them.
  ReadRegStr $4 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $4 == $EXEDIR
    ReadRegStr $5 HKLM "${UNINSTALL_KEY}" "CreatedFolders"
  ${Else}
    ReadRegStr $5 HKCU "${UNINSTALL_KEY}" "CreatedFolders"
  ${EndIf}
  InitPluginsDir
  ClearErrors
  CopyFiles /SILENT "$EXEDIR\uninstall-core.exe" "$PLUGINSDIR\Uninstall.exe"
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "Не найдена программа удаления $EXEDIR\uninstall-core.exe. / The uninstaller $EXEDIR\uninstall-core.exe is missing." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  ExecWait '"$PLUGINSDIR\Uninstall.exe" $0 _?=$EXEDIR' $6
  ${If} ${Errors}
    StrCpy $6 2
  ${EndIf}
  ; Uninstalled, not cancelled: the uninstaller took its own file.
  ${IfNot} ${FileExists} "$EXEDIR\uninstall-core.exe"
    StrCpy $7 '/d /q /c "ping -n 3 127.0.0.1 >nul & del /f /q "$EXEPATH" & rmdir "$EXEDIR"'
    ; Its parents that the install made, deepest first, each removed only while empty.
    StrCpy $2 0
    StrCpy $3 0
    ${Do}
      StrCpy $8 $5 1 $3
      ${IfThen} $8 == "" ${|} ${ExitDo} ${|}
      ${If} $8 == "|"
        IntOp $9 $3 - $2
        StrCpy $8 $5 $9 $2
        ${If} $8 != $EXEDIR
          StrCpy $7 '$7 & rmdir "$8"'
        ${EndIf}
        IntOp $2 $3 + 1
      ${EndIf}
      IntOp $3 $3 + 1
    ${Loop}
    ; Without a console of its own (CREATE_NO_WINDOW): nothing shows, nothing waits for it.
    StrCpy $7 '"$SYSDIR\cmd.exe" $7 2>nul"'
    System::Call '*(i 68, &m64) p .r8'
    System::Call '*(&m16) p .r9'
    System::Call 'kernel32::CreateProcessW(p 0, w r7, p 0, p 0, i 0, i 0x08000000, p 0, p 0, p r8, p r9) i .r2'
    ${If} $2 != 0
      System::Call '*$9(p .r3, p .r4)'
      System::Call 'kernel32::CloseHandle(p r3)'
      System::Call 'kernel32::CloseHandle(p r4)'
    ${EndIf}
    System::Free $8
    System::Free $9
  ${EndIf}
  SetErrorLevel $6
  Quit
FunctionEnd

Section
SectionEnd
