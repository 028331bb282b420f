#!/usr/bin/python3
"""Prints the accessibility tree of the running Scriva window as a screen reader
sees it over AT-SPI, one line per element that is showing: role, name, states
and actions. Lines of elements that can take focus or be acted on without a
name are marked "!! unnamed"; the exit status is the number of such elements.

Runs inside the session of scripts/a11y-tree.sh."""
import sys
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

INTERESTING = {Atspi.StateType.FOCUSABLE, Atspi.StateType.FOCUSED, Atspi.StateType.SELECTED,
               Atspi.StateType.CHECKED, Atspi.StateType.EDITABLE}


def states(node):
    found = node.get_state_set()
    return [s.value_nick for s in INTERESTING if found.contains(s)]


def actions(node):
    try:
        action = node.get_action_iface()
    except Exception:
        return []
    if not action:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def walk(node, depth, out):
    try:
        showing = node.get_state_set().contains(Atspi.StateType.SHOWING)
        role = node.get_role_name()
        name = node.get_name() or ""
    except Exception:
        return 0
    unnamed = 0
    if showing or depth < 2:
        marks = states(node)
        acts = actions(node)
        flag = ""
        if not name.strip() and ("focusable" in marks or acts) and role not in ("filler", "panel", "scroll pane"):
            flag = "  !! unnamed"
            unnamed += 1
        out.append("%s%s \"%s\" %s %s%s" % ("  " * depth, role, name, ",".join(marks), ",".join(acts), flag))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            unnamed += walk(child, depth + 1, out)
    return unnamed


def main():
    desktop = Atspi.get_desktop(0)
    wanted = sys.argv[1] if len(sys.argv) > 1 else "scriva"
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and (app.get_name() or "").lower() == wanted.lower():
            out = []
            unnamed = walk(app, 0, out)
            print("\n".join(out))
            return min(unnamed, 100)
    names = [desktop.get_child_at_index(i).get_name() for i in range(desktop.get_child_count())]
    print("no application named %s on the accessibility bus (%s)" % (wanted, ", ".join(names)), file=sys.stderr)
    return 101


if __name__ == "__main__":
    sys.exit(main())
