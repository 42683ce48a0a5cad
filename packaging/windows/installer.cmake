# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the Windows packages hold, staged by  cmake --install <build> --component windows
# --prefix <root>, and what packaging/windows/pack.py needs to pack the staged tree as the NSIS
# installer, the MSI and the portable zip (windows/pack.json).
find_program(MAKENSIS_PROGRAM makensis REQUIRED)
find_program(WIXL_PROGRAM wixl REQUIRED)
find_program(MSIBUILD_PROGRAM msibuild REQUIRED)
# pack.py builds the installer's language dialog, a 32-bit NSIS plugin, with it.
find_program(I686_MINGW_GCC_PROGRAM i686-w64-mingw32-gcc-win32 REQUIRED)

set(examples_folder "Примеры")
install(TARGETS quizdeck gridgame RUNTIME DESTINATION . COMPONENT windows)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${windows_dir}/LICENSE.txt COPYONLY)
install(FILES ${windows_dir}/LICENSE.txt DESTINATION . COMPONENT windows)
# The stand-in faces inside the programs keep their own licences.
install(FILES ${PROJECT_SOURCE_DIR}/formkit/fonts/README.txt
              ${PROJECT_SOURCE_DIR}/LICENSES/AGPL-3.0-only.txt
              ${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1.txt
              ${PROJECT_SOURCE_DIR}/LICENSES/Bitstream-Vera.txt
        DESTINATION fonts COMPONENT windows)
# The example quizzes and their pictures beside the programs; the folder is there even while
# there are none.
file(GLOB example_quizzes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.quiz ${PROJECT_SOURCE_DIR}/examples/*.png)
install(DIRECTORY DESTINATION ${examples_folder} COMPONENT windows)
install(FILES ${example_quizzes} DESTINATION ${examples_folder} COMPONENT windows)

# Never changes: it is how a later MSI finds this product to replace it.
set(msi_upgrade_code "{6C1F4C55-3E0B-4F8A-9D7E-2B5A1C8E4F90}")
set(product_ru "Урок математики")
file(CONFIGURE OUTPUT ${windows_dir}/pack.json @ONLY CONTENT [[
{
  "version": "@PROJECT_VERSION@",
  "icon": "@windows_dir@/quizdeck.ico",
  "product_ru": "@product_ru@",
  "product_en": "Maths Lesson",
  "quiz_ru": "@quizdeck_name_ru@",
  "quiz_en": "@quizdeck_name_en@",
  "game_ru": "@gridgame_name_ru@",
  "game_en": "@gridgame_name_en@",
  "company_ru": "@company_ru@",
  "company_en": "@company_en@",
  "examples": "@examples_folder@",
  "upgrade_code": "@msi_upgrade_code@",
  "newer_installed_ru": "Уже установлена более новая версия программы «@product_ru@». Чтобы установить эту, сначала удалите ту.",
  "cpack_installed_ru": "На компьютере установлена программа «@product_ru@» версии 1.0.0. Её заменяет программа установки mathlesson-@PROJECT_VERSION@-win64.exe; этот пакет можно установить, когда она удалена.",
  "quiz_type_ru": "Файл викторины",
  "homepage": "https://mathlesson.org/",
  "old_windows_ru": "Программам «@product_ru@» нужна 64-разрядная Windows 10 версии 1809 или новее либо Windows 11. В этой Windows они не запустятся, поэтому ничего не установлено.",
  "nsis_installed_ru": "Программа «@product_ru@» уже установлена программой установки mathlesson-…-win64.exe. Две установки одной программы мешали бы друг другу, поэтому этот пакет ничего не изменит. Обновите её программой установки mathlesson-@PROJECT_VERSION@-win64.exe или сначала удалите её (в «Параметрах», раздел «Приложения», либо командой «Uninstall.exe /S» в её папке), а потом установите этот пакет снова."
}
]])

if(BUILD_TESTING)
    add_subdirectory(${PROJECT_SOURCE_DIR}/packaging/windows/tests ${CMAKE_BINARY_DIR}/packaging/windows/tests)
endif()
