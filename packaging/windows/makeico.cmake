# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs every size of one program's icon into a Windows .ico, the 256 px one PNG-compressed as
# Windows expects:  cmake -DICOTOOL=... -DICONS=<hicolor dir> -DPROGRAM=... -DOUTPUT=... -P makeico.cmake
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${ICONS} ${ICONS}/*x*)
set(images)
foreach(folder IN LISTS folders)
    string(REGEX REPLACE "x.*" "" size ${folder})
    set(png ${ICONS}/${folder}/apps/${PROGRAM}.png)
    if(NOT EXISTS ${png})
        continue()
    endif()
    if(size GREATER_EQUAL 256)
        list(APPEND images --raw=${png})
    else()
        list(APPEND images ${png})
    endif()
endforeach()
if(NOT images)
    message(FATAL_ERROR "no icons of ${PROGRAM} in ${ICONS}")
endif()
execute_process(COMMAND ${ICOTOOL} -c -o ${OUTPUT} ${images} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "icotool failed for ${PROGRAM}")
endif()
