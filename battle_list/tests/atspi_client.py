"""What the tests that read the running program through the accessibility bus share: waiting
while the bus's events are served, finding objects by role and name, and reading the list."""

import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def pump(seconds=0.05):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(what, find, timeout=60):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # an object that went away while being read
            found = None
        if found:
            return found
        pump(0.1)
    fail("no " + what)


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def vornik():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name.lower().startswith("vornik"):
            return app
    return None


def find(root, role, name=None):
    # Read what the program says now, not what this client kept of it.
    root.clearCache()
    for node in walk(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def rows(table):
    table.clearCache()
    t = table.queryTable()
    return [t.getAccessibleAt(r, 0).name for r in range(t.nRows)]
