# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Both programs as a school PC runs them: the graphical subsystem (no console window), an icon
# from the same drawings as the Linux icons, version information and an application manifest;
# then the installer and the tests that run under Wine.
enable_language(RC)
set(windows_dir ${CMAKE_BINARY_DIR}/windows)
set(windows_source_dir ${PROJECT_SOURCE_DIR}/packaging/windows)
find_program(ICOTOOL_PROGRAM icotool REQUIRED)

set(quizdeck_name_en "Maths Quiz")
set(quizdeck_name_ru "Викторина")
set(quizdeck_description_en "Maths Quiz: a lesson's quiz questions in large type, topic by topic")
set(quizdeck_description_ru "Викторина: вопросы крупным шрифтом, по разделам")
set(gridgame_name_en "Noughts and Crosses")
set(gridgame_name_ru "Крестики-нолики")
set(gridgame_description_en "Noughts and Crosses for two players at one window")
set(gridgame_description_ru "Крестики-нолики для двух игроков за одним окном")

set(company_en "The mathlesson developers")
set(company_ru "Разработчики mathlesson")

set(windows_programs quizdeck gridgame)
foreach(program IN LISTS windows_programs)
    set(rc_program ${program})
    set(rc_name_en "${${program}_name_en}")
    set(rc_name_ru "${${program}_name_ru}")
    set(rc_description_en "${${program}_description_en}")
    set(rc_description_ru "${${program}_description_ru}")
    set(rc_icon ${windows_dir}/${program}.ico)
    set(rc_manifest ${windows_dir}/${program}.manifest)
    set(rc_file ${windows_dir}/${program}.rc)
    configure_file(${windows_source_dir}/program.manifest.in ${rc_manifest} @ONLY)
    configure_file(${windows_source_dir}/program.rc.in ${rc_file} @ONLY)

    # Every size tools/makeicons draws goes into the .ico; the sizes live in the drawing code.
    add_custom_command(
        OUTPUT ${rc_icon}
        COMMAND ${CMAKE_COMMAND} -DICOTOOL=${ICOTOOL_PROGRAM} -DICONS=${CMAKE_BINARY_DIR}/generated/icons/hicolor
                -DPROGRAM=${program} -DOUTPUT=${rc_icon} -P ${windows_source_dir}/makeico.cmake
        DEPENDS ${CMAKE_BINARY_DIR}/generated/icons/icons.stamp ${windows_source_dir}/makeico.cmake
        COMMENT "Packing ${program}'s icons into ${program}.ico"
        VERBATIM
    )
    add_custom_target(${program}_ico DEPENDS ${rc_icon})
    add_dependencies(${program}_ico programicons)
    add_dependencies(${program} ${program}_ico)
    target_sources(${program} PRIVATE ${rc_file})
    set_source_files_properties(${rc_file} TARGET_DIRECTORY ${program}
                                PROPERTIES OBJECT_DEPENDS "${rc_icon};${rc_manifest}")
    set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
    # The picture is decoded with libjpeg directly; Qt's JPEG plugin is for the tests.
    qt_import_plugins(${program} EXCLUDE Qt6::QJpegPlugin)
endforeach()

include(${windows_source_dir}/installer.cmake)
