#!/usr/bin/python3
"""Lists the controls of a running program that a screen reader reaches without a name.

Usage: accessibility_tree.py PROGRAM_NAME [SECONDS]
Waits up to SECONDS (default 20) for the program to show on the AT-SPI bus, walks every window
it shows and prints one line per interactive control without a name. Exit status 1 when there
is one, 2 when the program never showed.
"""
import sys
import time

import pyatspi

INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_SCROLL_BAR,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_PAGE_TAB,
}
# Their rows are named by their text; a web page reports its own content.
NOT_WALKED = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE,
              pyatspi.ROLE_DOCUMENT_WEB}


def find_application(name, seconds):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.name == name and application.childCount > 0:
                return application
        time.sleep(0.5)
    return None


def unnamed(node, path, found, counted, depth=0):
    if node is None or depth > 60:
        return
    try:
        states = node.getState()
        role = node.getRole()
    except Exception:
        return
    if not states.contains(pyatspi.STATE_SHOWING):
        return
    here = f"{path}/{node.getRoleName()}"
    if role in INTERACTIVE:
        counted.append(here)
        if not (node.name or "").strip():
            found.append(here)
    if role in NOT_WALKED:
        return
    for index in range(node.childCount):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        unnamed(child, here, found, counted, depth + 1)


def main():
    name = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    application = find_application(name, seconds)
    if application is None:
        print(f"{name} did not show on the accessibility bus", file=sys.stderr)
        return 2
    found = []
    counted = []
    windows = 0
    for window in application:
        if window is not None and window.getState().contains(pyatspi.STATE_SHOWING):
            windows += 1
            print(f"{name}: window {window.name!r}")
            unnamed(window, window.name or "(window)", found, counted)
    for line in found:
        print("unnamed:", line)
    print(f"{name}: {windows} window(s) walked, {len(counted)} control(s), {len(found)} unnamed")
    return 1 if found else 0


sys.exit(main())
