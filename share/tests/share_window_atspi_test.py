"""Reads the Share window of the running program through the accessibility bus, as a screen
reader does: Ctrl+F5 opens it; the address, Copy, the QR code, the count of browsers and Stop
Sharing are there by name; Stop Sharing ends it."""

import subprocess

import pyatspi

from atspi_client import fail, find, vornik, wait_for


def window_named(name):
    app.clearCache()
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == name:
            return window
    return None


app = wait_for("Vornik on the accessibility bus", vornik)
main = wait_for("main window", lambda: find(app, pyatspi.ROLE_FRAME, "Vornik")
                or find(app, pyatspi.ROLE_DIALOG, "Vornik"))
subprocess.run(["xdotool", "search", "--sync", "--name", "^Vornik$", "windowactivate", "--sync"],
               check=True, timeout=20)
wait_for("the main window active", lambda: main.getState().contains(pyatspi.STATE_ACTIVE))
subprocess.run(["xdotool", "key", "ctrl+F5"], check=True, timeout=20)
share = wait_for("the Share window", lambda: window_named("Vornik - Share"), timeout=20)


def address():
    for role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
        node = find(share, role)
        if node is not None:
            return node
    return None


text = wait_for("the address", address)
url = text.queryText().getText(0, -1)
if not url.startswith("http://127.0.0.1:") or len(url.rstrip("/").split("/")[-1]) != 32:
    fail("the address reads %r" % url)
if not text.getState().contains(pyatspi.STATE_FOCUSABLE):
    fail("the address cannot be reached to select it")
wait_for("the Copy button", lambda: find(share, pyatspi.ROLE_PUSH_BUTTON, "Copy"))
wait_for("the QR code by name", lambda: find(share, pyatspi.ROLE_LABEL, "QR code of the address")
         or find(share, pyatspi.ROLE_IMAGE, "QR code of the address"))
wait_for("how many are watching", lambda: find(share, pyatspi.ROLE_LABEL,
                                               "0 browsers are watching."))
stop = wait_for("Stop Sharing", lambda: find(share, pyatspi.ROLE_PUSH_BUTTON, "Stop Sharing"))
stop.queryAction().doAction(0)
wait_for("the Share window gone", lambda: not share.getState().contains(pyatspi.STATE_SHOWING))
print("ok")
