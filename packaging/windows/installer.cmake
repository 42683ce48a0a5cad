# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows installer (NSIS through CPack):  cpack -G NSIS  in the build folder.
# Per-machine into Program Files, both programs in one Start-menu folder under their Russian
# names, an uninstaller in the system's list of programs, Russian by default with English
# offered, and /S for a silent install or uninstall.
find_program(MAKENSIS_PROGRAM makensis REQUIRED)

# Everything the installer holds, and nothing of the Linux install rules.
install(TARGETS quizdeck gridgame RUNTIME DESTINATION . COMPONENT windows)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${windows_dir}/LICENSE.txt COPYONLY)
install(FILES ${windows_dir}/LICENSE.txt DESTINATION . COMPONENT windows)
# The stand-in faces inside the programs keep their own licences.
install(FILES ${PROJECT_SOURCE_DIR}/formkit/fonts/README.txt
              ${PROJECT_SOURCE_DIR}/LICENSES/AGPL-3.0-only.txt
              ${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1.txt
        DESTINATION fonts COMPONENT windows)

# CMake's own NSIS script, in Unicode (for the Russian names), with Russian as its first and
# default language, English offered at start and nothing else.
set(nsis_template_dir ${windows_dir}/nsis)
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
string(REGEX REPLACE "(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+"
       "  !insertmacro MUI_LANGUAGE \"Russian\" ;the default\n  !insertmacro MUI_LANGUAGE \"English\"\n"
       nsis_template "${nsis_template}")
string(REPLACE "Function .onInit\n" "Function .onInit\n  !insertmacro MUI_LANGDLL_DISPLAY\n"
       nsis_template "${nsis_template}")
string(FIND "${nsis_template}" "MUI_LANGDLL_DISPLAY" langdll)
string(FIND "${nsis_template}" "MUI_LANGUAGE \"English\"" english)
if(langdll EQUAL -1 OR english EQUAL -1)
    message(FATAL_ERROR "CMake's NSIS template has changed; packaging/windows/installer.cmake needs a look")
endif()
# The byte order mark tells makensis that the script it is given is UTF-8; CMake's template
# starts with one, which must stay first.
string(ASCII 239 187 191 utf8_bom)
string(REPLACE "${utf8_bom}" "" nsis_template "${nsis_template}")
file(WRITE ${nsis_template_dir}/NSIS.template.in "${utf8_bom}Unicode true\n${nsis_template}")
set(CPACK_MODULE_PATH ${nsis_template_dir})

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME mathlesson)
set(CPACK_PACKAGE_VENDOR "The mathlesson developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Урок математики")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY mathlesson)
set(CPACK_RESOURCE_FILE_LICENSE ${windows_dir}/LICENSE.txt)
set(CPACK_STRIP_FILES ON)
# Only what the rules above install, in one piece.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};windows;/")
set(CPACK_PACKAGE_EXECUTABLES quizdeck "${quizdeck_name_ru}" gridgame "${gridgame_name_ru}")

set(CPACK_NSIS_PACKAGE_NAME "Урок математики")
set(CPACK_NSIS_DISPLAY_NAME "Урок математики (Math lesson) ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME quizdeck.exe)
set(CPACK_NSIS_MUI_ICON ${windows_dir}/quizdeck.ico)
set(CPACK_NSIS_MUI_UNIICON ${windows_dir}/quizdeck.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
include(CPack)

if(BUILD_TESTING)
    add_subdirectory(${PROJECT_SOURCE_DIR}/packaging/windows/tests ${CMAKE_BINARY_DIR}/packaging/windows/tests)
endif()
