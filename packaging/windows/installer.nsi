; SPDX-FileCopyrightText: 2026 The mathlesson developers
;
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer of both programs. pack.py compiles it with makensis, defining VERSION,
; ROOT (the staged files), INSTALL_FILES and UNINSTALL_FILES (the lines pack.py made from
; ROOT), OUTFILE, ICON, LAUNCHER (Uninstall.exe, from uninstall.c), the product's names, the
; MSI's UPGRADE_CODE, HELP_LINK and PLUGINS (the folder of langdialog.dll, from langdialog.c).
;
; For all users into Program Files when the user is an administrator, otherwise for the current
; user alone; /CurrentUser asks for that. An installed copy is replaced only once the new
; files are in place, so that a cancelled wizard leaves it as it was.
Unicode true
ManifestDPIAware true
RequestExecutionLevel highest
!ifdef FAST
  SetCompressor zlib
!else
  SetCompressor /SOLID lzma
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinVer.nsh
!include x64.nsh
!addplugindir /x86-unicode "${PLUGINS}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\mathlesson"
!define PROGID "mathlesson.quiz"
!define MENU_FOLDER "${PRODUCT_RU}"
; Where 1.0.0's installer (CPack's NSIS template) kept its folder and Start-menu folder, in the
; 32-bit registry view; its entry in the list of programs is UNINSTALL_KEY in that view.
!define CPACK_VENDOR_KEY "Software\The mathlesson developers"
!define CPACK_KEY "${CPACK_VENDOR_KEY}\mathlesson"

Name "$(productName)" "$(productName)"
Caption "$(setupCaption)"
UninstallCaption "$(uninstallCaption)"
BrandingText "$(branding)"
OutFile "${OUTFILE}"
InstallDir ""
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_WELCOMEPAGE_TITLE "$(welcomeTitle)"
; The Russian title takes three lines at the wizard's width.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_WELCOMEPAGE_TEXT "$(welcomeText)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${ROOT}\LICENSE.txt"
; NSIS's own texts of these pages put the name where Russian needs another case.
!define MUI_DIRECTORYPAGE_TEXT_TOP "$(directoryText)"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "$(finishTitle)"
!define MUI_FINISHPAGE_TEXT "$(finishText)"
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(uninstallConfirmText)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

; The name stands where the language's own texts put it: in Russian after a noun, so in the
; genitive as «программы «…»».
LangString productName ${LANG_RUSSIAN} "программы «${PRODUCT_RU}»"
LangString productName ${LANG_ENGLISH} "${PRODUCT_EN}"
LangString setupCaption ${LANG_RUSSIAN} "Установка программы «${PRODUCT_RU}»"
LangString setupCaption ${LANG_ENGLISH} "${PRODUCT_EN} Setup"
LangString uninstallCaption ${LANG_RUSSIAN} "Удаление программы «${PRODUCT_RU}»"
LangString uninstallCaption ${LANG_ENGLISH} "${PRODUCT_EN} Uninstall"
LangString branding ${LANG_RUSSIAN} "${PRODUCT_RU} ${VERSION}"
LangString branding ${LANG_ENGLISH} "${PRODUCT_EN} ${VERSION}"
LangString welcomeTitle ${LANG_RUSSIAN} "Вас приветствует мастер установки программы «${PRODUCT_RU}»"
LangString welcomeTitle ${LANG_ENGLISH} "Welcome to the ${PRODUCT_EN} Setup"
LangString welcomeText ${LANG_RUSSIAN} "Мастер установит на компьютер программу «${PRODUCT_RU}» версии ${VERSION}: «${QUIZ_RU}» и «${GAME_RU}».$\r$\n$\r$\nУже установленная версия остаётся на месте, пока не будут скопированы файлы новой.$\r$\n$\r$\nНажмите кнопку «Далее», чтобы продолжить."
LangString welcomeText ${LANG_ENGLISH} "This wizard installs ${PRODUCT_EN} ${VERSION}: ${QUIZ_EN} and ${GAME_EN}.$\r$\n$\r$\nA version already installed stays in place until the new one's files have been copied.$\r$\n$\r$\nClick Next to continue."
LangString finishTitle ${LANG_RUSSIAN} "Программа «${PRODUCT_RU}» установлена"
LangString finishTitle ${LANG_ENGLISH} "${PRODUCT_EN} is installed"
LangString finishText ${LANG_RUSSIAN} "«${QUIZ_RU}» и «${GAME_RU}» можно открыть из меню «Пуск», папка «${MENU_FOLDER}».$\r$\n$\r$\nНажмите кнопку «Готово», чтобы закрыть мастер."
LangString finishText ${LANG_ENGLISH} "${QUIZ_EN} and ${GAME_EN} are in the Start menu, folder «${MENU_FOLDER}».$\r$\n$\r$\nClick Finish to close this wizard."
LangString replaceQuestion ${LANG_RUSSIAN} "Программа «${PRODUCT_RU}» версии $0 уже установлена в папку «$1».$\r$\n$\r$\nЗаменить её версией ${VERSION}? Прежняя версия будет удалена только после того, как новая будет установлена."
LangString replaceQuestion ${LANG_ENGLISH} "${PRODUCT_EN} $0 is already installed in «$1».$\r$\n$\r$\nReplace it with version ${VERSION}? The old version is removed only once the new one is in place."
LangString directoryText ${LANG_RUSSIAN} "Программы «${QUIZ_RU}» и «${GAME_RU}» будут установлены в эту папку. Чтобы выбрать другую, нажмите кнопку «Обзор». Чтобы начать установку, нажмите кнопку «Установить»."
LangString directoryText ${LANG_ENGLISH} "${QUIZ_EN} and ${GAME_EN} will be installed in this folder. To choose another one, click Browse. Click Install to start the installation."
LangString uninstallConfirmText ${LANG_RUSSIAN} "Программы «${QUIZ_RU}» и «${GAME_RU}» будут удалены из этой папки вместе с ярлыками в меню «Пуск». Файлы викторин, сохранённые в других папках, останутся. Чтобы начать удаление, нажмите кнопку «Удалить»."
LangString uninstallConfirmText ${LANG_ENGLISH} "${QUIZ_EN} and ${GAME_EN} will be removed from this folder, with their Start-menu links. Quiz files kept in other folders stay. Click Uninstall to start."
; Qt 6 runs on 64-bit Windows 10 1809 and later: on anything older the programs would not start.
LangString oldWindows ${LANG_RUSSIAN} "${OLD_WINDOWS_RU}"
LangString oldWindows ${LANG_ENGLISH} "${PRODUCT_EN} needs 64-bit Windows 10 version 1809 or later, or Windows 11. Its programs cannot run on this Windows, so nothing has been installed."
LangString msiInstalled ${LANG_RUSSIAN} "Программа «${PRODUCT_RU}» версии $2 уже установлена из пакета MSI (mathlesson-$2-x64.msi). Две установки одной программы мешали бы друг другу, поэтому эта программа установки ничего не изменит.$\r$\n$\r$\nОбновите её пакетом mathlesson-${VERSION}-x64.msi или сначала удалите её (Параметры → Приложения либо msiexec /x mathlesson-$2-x64.msi), а потом запустите эту программу установки снова."
LangString msiInstalled ${LANG_ENGLISH} "${PRODUCT_EN} $2 is already installed from its MSI package (mathlesson-$2-x64.msi). Two installs of the same programs would get in each other's way, so this Setup changes nothing.$\r$\n$\r$\nUpdate it with mathlesson-${VERSION}-x64.msi, or uninstall it first (Settings → Apps, or msiexec /x mathlesson-$2-x64.msi) and run this Setup again."
LangString quizType ${LANG_RUSSIAN} "${QUIZ_TYPE_RU}"
LangString quizType ${LANG_ENGLISH} "${QUIZ_EN} file"

VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT_RU}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка программы «${PRODUCT_RU}»"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${COMPANY_RU}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "© 2026 ${COMPANY_RU}; GPL-3.0-or-later"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT_EN}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT_EN} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${COMPANY_EN}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "© 2026 ${COMPANY_EN}; GPL-3.0-or-later"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"

Var oldDir
Var createdFolders
Var allUsers
Var cpackDir
Var cpackMenu

; All users (HKLM, Program Files, the common Start menu) for an administrator, else the
; current user (HKCU, the user's own programs folder and Start menu).
!macro chooseMode
  SetRegView 64
  UserInfo::GetAccountType
  Pop $0
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/CurrentUser" $2
  StrCpy $allUsers 0
  ${If} $0 == "Admin"
  ${AndIf} ${Errors}
    StrCpy $allUsers 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
!macroend

; Removes the folders of a CreatedFolders list (each entry ends in "|") that are empty: RMDir
; without /r takes a folder only then.
!macro removeFolders list
  StrCpy $2 0
  StrCpy $3 0
  ${Do}
    StrCpy $4 ${list} 1 $3
    ${IfThen} $4 == "" ${|} ${ExitDo} ${|}
    ${If} $4 == "|"
      IntOp $5 $3 - $2
      StrCpy $0 ${list} $5 $2
      RMDir "$0"
      IntOp $2 $3 + 1
    ${EndIf}
    IntOp $3 $3 + 1
  ${Loop}
!macroend

Function .onInit
  ; Before anything is asked: there is nothing to choose where the programs cannot run.
  ${IfNot} ${RunningX64}
  ${OrIfNot} ${AtLeastBuild} 17763
    MessageBox MB_OK|MB_ICONSTOP "$(oldWindows)" /SD IDOK
    ; ERROR_OLD_WIN_VERSION, for scripts that run it silently
    SetErrorLevel 1150
    Quit
  ${EndIf}
  ; Only /D= sets it this early (InstallDir is empty); NSIS takes /D= off the command line.
  StrCpy $R9 $INSTDIR
  !insertmacro chooseMode
  ${If} $INSTDIR == ""
    ${If} $allUsers == 1
      StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT_RU}"
    ${Else}
      GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}
      StrCmp $INSTDIR "" 0 +2
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
      StrCpy $INSTDIR "$INSTDIR\${PRODUCT_RU}"
    ${EndIf}
  ${EndIf}
  ; The language dialog speaks the language Windows speaks, which it offers first.
  ${IfNot} ${Silent}
    StrCpy $1 "Cancel"
    ${IfThen} $LANGUAGE == ${LANG_RUSSIAN} ${|} StrCpy $1 "Отмена" ${|}
    langdialog::show "Язык установки / Setup language" "Выберите язык / Choose a language" "OK" $1 \
                     $LANGUAGE 2 "Русский" ${LANG_RUSSIAN} "English" ${LANG_ENGLISH}
    Pop $0
    ${IfThen} $0 == "cancel" ${|} Abort ${|}
    StrCpy $LANGUAGE $0
  ${EndIf}
  ; The MSI's copy shares the folder, links and extension; its removal would take ours.
  System::Call 'msi::MsiEnumRelatedProductsW(w "${UPGRADE_CODE}", i 0, i 0, w .r1) i .r0'
  ${If} $0 == 0
    StrCpy $3 ${NSIS_MAX_STRLEN}
    System::Call 'msi::MsiGetProductInfoW(w r1, w "VersionString", w .r2, *i r3 r3) i .r0'
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(msiInstalled)" /SD IDOK
    ; ERROR_PRODUCT_VERSION, as msiexec says of another version installed
    SetErrorLevel 1638
    Quit
  ${EndIf}
  ReadRegStr $oldDir SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $oldDir != ""
  ${AndIfNot} ${FileExists} "$oldDir\Uninstall.exe"
    StrCpy $oldDir ""
  ${EndIf}
  ; 1.0.0 installed for all users only, so only an install for all users replaces it.
  StrCpy $cpackDir ""
  StrCpy $cpackMenu ""
  ${If} $allUsers == 1
    SetRegView 32
    ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "UninstallString"
    ${If} $2 != ""
      ReadRegStr $cpackDir HKLM "${CPACK_KEY}" ""
      ${If} $cpackDir == ""
        ; "C:\...\Uninstall.exe", quotes and all
        StrCpy $cpackDir $2 -15 1
      ${EndIf}
      ReadRegStr $cpackMenu HKLM "${UNINSTALL_KEY}" "StartMenu"
      ReadRegStr $3 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${EndIf}
    SetRegView 64
  ${EndIf}
  StrCpy $1 ""
  ${If} $oldDir != ""
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
    StrCpy $1 $oldDir
  ${ElseIf} $cpackDir != ""
    StrCpy $0 $3
    StrCpy $1 $cpackDir
  ${EndIf}
  ${If} $1 != ""
    ; A silent run replaces the old copy, as an administrator's deployment expects.
    IfSilent +3
      MessageBox MB_YESNO|MB_ICONQUESTION "$(replaceQuestion)" /SD IDYES IDYES +2
        Abort
    ${IfThen} $R9 == "" ${|} StrCpy $INSTDIR $1 ${|}
  ${EndIf}
FunctionEnd

Section
  ; Folders this install makes, deepest first, so that the uninstaller removes exactly these
  ; (when empty). A reinstall into the same folder keeps the first install's list.
  ${If} $oldDir == $INSTDIR
    ReadRegStr $createdFolders SHCTX "${UNINSTALL_KEY}" "CreatedFolders"
  ${Else}
    StrCpy $createdFolders ""
    StrCpy $0 $INSTDIR
    ${DoUntil} ${FileExists} "$0\*.*"
      StrCpy $createdFolders "$createdFolders$0|"
      ${GetParent} $0 $1
      ${IfThen} $1 == $0 ${|} ${ExitDo} ${|}
      ${IfThen} $1 == "" ${|} ${ExitDo} ${|}
      StrCpy $0 $1
    ${Loop}
  ${EndIf}

  SetOutPath "$INSTDIR"
  !include "${INSTALL_FILES}"
  ; Uninstall.exe runs this one and waits for it (see uninstall.c).
  WriteUninstaller "$INSTDIR\uninstall-core.exe"
  File "/oname=$INSTDIR\Uninstall.exe" "${LAUNCHER}"

  ; Only now, with the new files in place, does a copy in another folder go.
  ${If} $oldDir != ""
  ${AndIf} $oldDir != $INSTDIR
    ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" "CreatedFolders"
    ${If} ${FileExists} "$oldDir\uninstall-core.exe"
      ExecWait '"$oldDir\uninstall-core.exe" /S _?=$oldDir'
      Delete "$oldDir\uninstall-core.exe"
    ${Else}
      ExecWait '"$oldDir\Uninstall.exe" /S _?=$oldDir'
    ${EndIf}
    ; Run in place, the old uninstaller cannot take itself, nor so the folders around it.
    Delete "$oldDir\Uninstall.exe"
    RMDir "$oldDir"
    !insertmacro removeFolders $R0
  ${EndIf}

  ; So too 1.0.0's copy. In another folder its own uninstaller takes it; in this one its files
  ; are now ours (it had none that this version lacks) and ours replaced its uninstaller, so
  ; what else it wrote goes here. Either way it goes before our links take the same names.
  ${If} $cpackDir != ""
    ; Short names, so that no other spelling of this folder passes for another one.
    GetFullPathName /SHORT $0 $cpackDir
    GetFullPathName /SHORT $1 $INSTDIR
    ${If} $0 != $1
      ${If} ${FileExists} "$cpackDir\Uninstall.exe"
        ExecWait '"$cpackDir\Uninstall.exe" /S _?=$cpackDir'
      ${EndIf}
      Delete "$cpackDir\quizdeck.exe"
      Delete "$cpackDir\gridgame.exe"
      Delete "$cpackDir\LICENSE.txt"
      Delete "$cpackDir\fonts\README.txt"
      Delete "$cpackDir\fonts\AGPL-3.0-only.txt"
      Delete "$cpackDir\fonts\OFL-1.1.txt"
      RMDir "$cpackDir\fonts"
      Delete "$cpackDir\Uninstall.exe"
      RMDir "$cpackDir"
    ${EndIf}
    ${If} $cpackMenu != ""
      Delete "$SMPROGRAMS\$cpackMenu\Uninstall.lnk"
      Delete "$SMPROGRAMS\$cpackMenu\${QUIZ_RU}.lnk"
      Delete "$SMPROGRAMS\$cpackMenu\${GAME_RU}.lnk"
      RMDir "$SMPROGRAMS\$cpackMenu"
    ${EndIf}
    SetRegView 32
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "${CPACK_KEY}"
    SetRegView 64
  ${EndIf}
  ; 1.0.0's uninstaller left its vendor key behind, empty.
  ${If} $allUsers == 1
    SetRegView 32
    DeleteRegKey /ifempty HKLM "${CPACK_VENDOR_KEY}"
    SetRegView 64
  ${EndIf}

  CreateDirectory "$SMPROGRAMS\${MENU_FOLDER}"
  CreateShortCut "$SMPROGRAMS\${MENU_FOLDER}\${QUIZ_RU}.lnk" "$INSTDIR\quizdeck.exe"
  CreateShortCut "$SMPROGRAMS\${MENU_FOLDER}\${GAME_RU}.lnk" "$INSTDIR\gridgame.exe"
  CreateShortCut "$SMPROGRAMS\${MENU_FOLDER}\${EXAMPLES}.lnk" "$INSTDIR\${EXAMPLES}"

  WriteRegStr SHCTX "Software\Classes\.quiz" "" "${PROGID}"
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "$(quizType)"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" '"$INSTDIR\quizdeck.exe",0'
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell" "" "open"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\quizdeck.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\edit\command" "" '"$SYSDIR\notepad.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_RU}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${COMPANY_RU}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\quizdeck.exe",0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${HELP_LINK}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HELP_LINK}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Language" "$LANGUAGE"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "CreatedFolders" "$createdFolders"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  SetRegView 64
  ; The copy in HKLM is this one when it names this folder; otherwise it is the user's own.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "Language"
  ${If} $0 != ""
    StrCpy $LANGUAGE $0
  ${EndIf}
FunctionEnd

Section Uninstall
  !include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\uninstall-core.exe"
  ; Started by it, Uninstall.exe is still running and takes itself once it ends.
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${MENU_FOLDER}\${QUIZ_RU}.lnk"
  Delete "$SMPROGRAMS\${MENU_FOLDER}\${GAME_RU}.lnk"
  Delete "$SMPROGRAMS\${MENU_FOLDER}\${EXAMPLES}.lnk"
  RMDir "$SMPROGRAMS\${MENU_FOLDER}"

  ; The extension stays with whatever program took it over since.
  ReadRegStr $0 SHCTX "Software\Classes\.quiz" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue SHCTX "Software\Classes\.quiz" ""
  ${EndIf}
  DeleteRegKey /ifempty SHCTX "Software\Classes\.quiz"
  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  ReadRegStr $createdFolders SHCTX "${UNINSTALL_KEY}" "CreatedFolders"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; Should anything have left 1.0.0's empty vendor key since.
  SetRegView 32
  DeleteRegKey /ifempty HKLM "${CPACK_VENDOR_KEY}"
  SetRegView 64
  !insertmacro removeFolders $createdFolders
SectionEnd
