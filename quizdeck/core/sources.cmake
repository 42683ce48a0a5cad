# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The quiz core's files, relative to this folder: one list for the quizcore library and for the
# fuzz target, a project of its own that cannot link the library.
set(quizcore_sources
    content.cpp content.h quiz.h
    markup.cpp markup.h
    quizfile.h quizlines.cpp quizlines_p.h quizmessages.cpp quizmessages_p.h
    quizreader.cpp quizwriter.cpp textdecoding.cpp textdecoding_p.h
    topics.cpp topics.h
)
