# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The window layer's own pictures: glyphs and program icons.
qt_add_executable(tst_glyphs ${CMAKE_CURRENT_LIST_DIR}/tst_glyphs.cpp)
target_link_libraries(tst_glyphs PRIVATE formkit Qt6::Test)
add_test(NAME formkit_glyphs COMMAND tst_glyphs)
set_tests_properties(formkit_glyphs PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
