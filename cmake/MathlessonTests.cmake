# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every test's name starts with its kind, and the kind is its one label, so that `ctest -L unit`
# and `ctest -R '^unit_'` pick the same tests. Names read <kind>_<area>_<what>.
#   unit       rules, the quiz file and the generators' output: no window, a few seconds in all
#   window     windows in process on Qt's offscreen platform
#   e2e        the real programs on an X server of the test's own (Xvfb, openbox, XTest, AT-SPI)
#   storm      random input storms judged by the rules, in process and offscreen
#   xstorm     the same on X, through the screen reader's view; minutes a program
#   packaging  the Debian package, the metadata, manual pages, licensing and scripts/windows
#   windows    under Wine, in the Windows cross build, where every test carries this label alone
set(MATHLESSON_TEST_KINDS unit window e2e storm xstorm packaging windows)

# add_test(NAME name ...) with the label the name's first word gives.
function(mathlesson_add_test name)
    string(REGEX MATCH "^[a-z0-9]+" kind "${name}")
    if(NOT kind IN_LIST MATHLESSON_TEST_KINDS)
        message(FATAL_ERROR "Test ${name}: a test's name starts with its kind, one of ${MATHLESSON_TEST_KINDS}")
    endif()
    if(CMAKE_CROSSCOMPILING AND WIN32)
        set(kind windows)
    endif()
    add_test(NAME ${name} ${ARGN})
    set_tests_properties(${name} PROPERTIES LABELS ${kind})
    if(kind STREQUAL windows)
        # A hang under Wine fails in minutes, after winerun.sh's own limit for the program and
        # room for a busy machine's session start; the tests that take longer set their own.
        set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    endif()
endfunction()

# tst_NAME.cpp in this folder as the test program tst_NAME, on Qt Test and the libraries given.
function(mathlesson_test_program name)
    add_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN} Qt6::Test)
endfunction()

# A test of windows in process: the program on Qt's offscreen platform, with the variables after
# ENVIRONMENT besides. The first word after COMMAND, where it is a target, is the test's program;
# a static Qt, as the Windows build's, links that platform only into programs that ask for it.
#   mathlesson_add_window_test(name COMMAND program [args...] [ENVIRONMENT VAR=value...])
function(mathlesson_add_window_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND;ENVIRONMENT")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_COMMAND)
        message(FATAL_ERROR "Test ${name}: mathlesson_add_window_test(name COMMAND ... [ENVIRONMENT ...])")
    endif()
    mathlesson_add_test(${name} COMMAND ${arg_COMMAND})
    list(PREPEND arg_ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
    list(GET arg_COMMAND 0 program)
    if(TARGET ${program})
        get_target_property(offscreen ${program} MATHLESSON_OFFSCREEN)
        if(NOT offscreen)
            set_target_properties(${program} PROPERTIES MATHLESSON_OFFSCREEN ON)
            if(WIN32)
                qt_import_plugins(${program} INCLUDE Qt6::QOffscreenIntegrationPlugin)
            endif()
        endif()
    endif()
endfunction()

# Runs a screen test on each small screen a window must fit, at every scale: one test per screen
# and scale, named <prefix>_<screen>_at_<scale>.
function(add_screen_tests prefix executable)
    foreach(screen 800x600 1024x768 1280x720)
        foreach(scale 1 1.5 2)
            mathlesson_add_window_test(${prefix}_${screen}_at_${scale} COMMAND ${executable}
                ENVIRONMENT QT_SCALE_FACTOR=${scale} MATHLESSON_SCREEN=${screen})
        endforeach()
    endforeach()
endfunction()
