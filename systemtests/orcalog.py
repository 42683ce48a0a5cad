#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs Debian's Orca with its debug log written line by line, so that a test reads what it
says as it says it. Orca opens the log with the default buffering, which holds many lines back.
Takes Orca's own arguments, --debug-file FILE among them."""

import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"

log = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open


def line_buffered_log(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered_log
sys.argv[0] = ORCA
runpy.run_path(ORCA, run_name="__main__")
