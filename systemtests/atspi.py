#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The mathlesson developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a screen reader sees of one program and what it can do, through AT-SPI.

Reads commands from stdin, one per line, and answers each on stdout, ending with a line "end":
  tree            every accessible object of the program, one per line:
                  path, role, name, states (comma-separated) and screen extents x,y,w,h,
                  separated by tabs; a path is the child indices from the application down
  state           the same without extents and without what lies inside texts: quicker
  do PATH ACTION  performs ACTION (Press, Toggle) on the object at PATH; Focus grabs the focus;
                  answers ok, refused, or noreply when the program did not answer the call
  edit PATH CALL [TEXT]
                  asks the text at PATH for a change: set (its whole text to TEXT), insert (TEXT
                  at its start), delete (its first character), cut or paste (its first
                  character); answers ok, refused with the program's reason, or noreply
  text PATH       the whole text at PATH, on one line
  rows PATH       the screen tops of the rows of the text at PATH that hold a character,
                  comma-separated, top to bottom
  interfaces PATH the AT-SPI interfaces the object at PATH lists, comma-separated
  description PATH
                  the accessible description of the object at PATH, on one line
The program is found by its application name, the first argument.
"""

import sys

import pyatspi
from gi.repository import Atspi, GLib

# How long a call may go unanswered: a screen reader hangs meanwhile. Generous for the sanitizer
# builds, and well within the caller's own wait for an answer.
ANSWER_TIMEOUT = 5000
STARTUP_TIMEOUT = 15000

STATES = {
    pyatspi.STATE_CHECKED: "checked",
    pyatspi.STATE_ENABLED: "enabled",
    pyatspi.STATE_SHOWING: "showing",
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_ACTIVE: "active",
    pyatspi.STATE_MODAL: "modal",
}


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def walk(node, path, out, extents=True):
    for index, child in enumerate(node):
        if child is None:
            continue
        child_path = path + [index]
        states = child.getState()
        names = [label for state, label in STATES.items() if states.contains(state)]
        box = "0,0,0,0"
        if extents:
            try:
                area = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                box = "%d,%d,%d,%d" % (area.x, area.y, area.width, area.height)
            except NotImplementedError:
                pass
        role = child.getRoleName()
        name = (child.name or "").replace("\t", " ").replace("\n", " ")
        out.append("%s\t%s\t%s\t%s\t%s" % (".".join(map(str, child_path)), role, name, ",".join(names), box))
        if extents or role != "text":
            walk(child, child_path, out, extents)


def find(app, path):
    node = app
    for index in path.split("."):
        node = node.getChildAtIndex(int(index))
        if node is None:
            return None
    return node


def act(node, action):
    if action == "Focus":
        return node.queryComponent().grabFocus()
    actions = node.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) == action:
            return actions.doAction(index)
    return False


EDITS = {
    "set": lambda node, text: Atspi.EditableText.set_text_contents(node, text),
    "insert": lambda node, text: Atspi.EditableText.insert_text(node, 0, text, len(text)),
    "delete": lambda node, text: Atspi.EditableText.delete_text(node, 0, 1),
    "cut": lambda node, text: Atspi.EditableText.cut_text(node, 0, 1),
    "paste": lambda node, text: Atspi.EditableText.paste_text(node, 0),
}


def edit(node, call, text):
    """The call made on the bus whether or not the object lists the interface, as a tool may."""
    try:
        return "ok" if EDITS[call](node, text) else "refused"
    except GLib.GError as error:
        if unanswered(error):
            return "noreply %s" % error.message.replace("\n", " ")
        return "refused %s" % error.message.replace("\n", " ")


def unanswered(error):
    return isinstance(error, GLib.GError) and error.domain == "atspi_error" and error.code == 1


def main():
    name = sys.argv[1]
    pyatspi.setTimeout(ANSWER_TIMEOUT, STARTUP_TIMEOUT)
    for line in sys.stdin:
        words = line.split()
        try:
            app = application(name)
            if app is None:
                print("error no application %s" % name)
            elif words and words[0] in ("tree", "state"):
                out = []
                walk(app, [], out, words[0] == "tree")
                print("\n".join(out))
            elif len(words) == 3 and words[0] == "do":
                node = find(app, words[1])
                if node is None:
                    print("error no object at %s" % words[1])
                else:
                    try:
                        print("ok" if act(node, words[2]) else "refused")
                    except GLib.GError as error:
                        if not unanswered(error):
                            raise
                        print("noreply %s" % error.message.replace("\n", " "))
            elif len(words) >= 3 and words[0] == "edit" and words[2] in EDITS:
                node = find(app, words[1])
                if node is None:
                    print("error no object at %s" % words[1])
                else:
                    print(edit(node, words[2], " ".join(words[3:])))
            elif len(words) == 2 and words[0] == "rows":
                node = find(app, words[1])
                if node is None:
                    print("error no object at %s" % words[1])
                else:
                    text = node.queryText()
                    tops = set()
                    for offset in range(text.characterCount):
                        tops.add(text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)[1])
                    print(",".join(str(top) for top in sorted(tops)))
            elif len(words) == 2 and words[0] == "interfaces":
                node = find(app, words[1])
                print("error no object at %s" % words[1] if node is None else ",".join(node.get_interfaces()))
            elif len(words) == 2 and words[0] == "description":
                node = find(app, words[1])
                print("error no object at %s" % words[1] if node is None else (node.description or "").replace("\n", " "))
            elif len(words) == 2 and words[0] == "text":
                node = find(app, words[1])
                if node is None:
                    print("error no object at %s" % words[1])
                else:
                    text = node.queryText()
                    print(text.getText(0, text.characterCount).replace("\n", "\\n"))
            else:
                print("error unknown command %s" % line.strip())
        except Exception as error:  # the program may be gone or busy; the caller decides
            print("error %s" % str(error).replace("\n", " "))
        print("end", flush=True)


if __name__ == "__main__":
    main()
