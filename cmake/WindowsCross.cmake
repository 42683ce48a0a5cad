# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a build for Windows on Linux needs before the programs' folders are read: the picture
# and icon generators built for the build machine, and Wine to run the tests (all of them
# labelled windows, see MathlessonTests.cmake).
include(ExternalProject)

# The generators run during the build, so they are built for the build machine from this same
# source tree, with the build machine's own compiler and Qt.
set(host_tools_dir ${CMAKE_BINARY_DIR}/host)
set(makebackground_tool ${host_tools_dir}/tools/makebackground)
set(makeicons_tool ${host_tools_dir}/tools/makeicons)
ExternalProject_Add(hosttools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${host_tools_dir}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
               -DCMAKE_TOOLCHAIN_FILE= -DCMAKE_PREFIX_PATH= -DQT_HOST_PATH=
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_tools_dir} --target makebackground makeicons
    BUILD_BYPRODUCTS ${makebackground_tool} ${makeicons_tool}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON
)

# Every test runs under Wine (packaging/windows/tests/winerun.sh), on an X server and Wine
# prefix of the build's own that the first test starts and the last one leaves behind.
find_program(WINE_PROGRAM wine REQUIRED)
find_program(XVFB_PROGRAM Xvfb REQUIRED)
set(MATHLESSON_WINE_SESSION ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR
    bash ${PROJECT_SOURCE_DIR}/packaging/windows/tests/winerun.sh ${MATHLESSON_WINE_SESSION}
    --qtenv ${CMAKE_BINARY_DIR}/windows/qtenv.exe)

# Lets the linker drop what the programs never call from the static Qt (built the same way).
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
