"""Drives the running program through the accessibility bus, as a screen reader does: adds units
with the Add button, opens the battle list with Ctrl+L, reads the rows and the board's cards,
passes the turn with the Next Step button and hears whose turn it is."""

import re
import subprocess

import pyatspi

from atspi_client import fail, find, pump, rows, vornik, wait_for

SENTENCE = re.compile(r"^.+, initiative -?\d+, damage \d+( of \d+)?(, (acting now|next|dead))*$")
heard = []


def press(button):
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def on_name(event):
    heard.append(event.source.name)


app = wait_for("Vornik on the accessibility bus", vornik)
main = wait_for("main window", lambda: find(app, pyatspi.ROLE_FRAME, "Vornik")
                or find(app, pyatspi.ROLE_DIALOG, "Vornik"))
add = wait_for("Add button", lambda: find(main, pyatspi.ROLE_PUSH_BUTTON, "Add"))
board = wait_for("the board", lambda: find(main, pyatspi.ROLE_LIST, "Board"))


def cards_on(board, count):
    board.clearCache()
    return board if board.childCount == count else None


# A pressed button shows itself pressed for a moment and takes no second press meanwhile.
for count in (1, 2, 3):
    press(add)
    wait_for("a board of %d cards" % count, lambda: cards_on(board, count))
cards = [board.getChildAtIndex(i) for i in range(board.childCount)]
for card in cards:
    if card.getRole() != pyatspi.ROLE_LIST_ITEM or not SENTENCE.match(card.name):
        fail("a card reads %r as %s" % (card.name, card.getRoleName()))
    extents = card.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if extents.width <= 0 or extents.height <= 0:
        fail("a card on the page has no place on the screen")

# Ctrl+L in the main window opens the list with the keyboard.
subprocess.run(["xdotool", "search", "--sync", "--name", "^Vornik$", "windowactivate", "--sync"],
               check=True, timeout=20)
wait_for("the main window active", lambda: main.getState().contains(pyatspi.STATE_ACTIVE))
subprocess.run(["xdotool", "key", "ctrl+l"], check=True, timeout=20)
list_window = wait_for("the battle list", lambda: find(app, pyatspi.ROLE_FRAME,
                                                       "Vornik - Battle List"))
table = wait_for("the list of units", lambda: find(list_window, pyatspi.ROLE_TABLE, "Units"))
before = wait_for("three rows", lambda: (lambda r: r if len(r) == 3 else None)(rows(table)))
for sentence in before:
    if not SENTENCE.match(sentence):
        fail("a row reads %r" % sentence)
if sorted(before) != sorted(card.name for card in cards):
    fail("the list %r and the board %r read differently" % (before, [c.name for c in cards]))
if not before[0].endswith(", next"):
    fail("before the first turn the first row is next: %r" % before[0])

# The turn passes through the main window's button; the list and its status line follow.
pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
pump(0.5)
press(wait_for("Next Step button", lambda: find(main, pyatspi.ROLE_PUSH_BUTTON, "Next Step")))
wait_for("the first row acting now",
         lambda: rows(table)[0].endswith(", acting now"))
acting = rows(table)[0].split(",")[0]
wait_for("the turn told", lambda: any(acting + " acts now" in text for text in heard))
print("PASS: heard", len(heard), "name changes; the list reads", rows(table))
