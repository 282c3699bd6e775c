"""Drives the real program with real key presses while Orca runs, and checks what Orca says, read
from the speech lines of its debug log. Runs inside the private session orca_test.sh makes."""

import json
import os
import struct
import zlib
import re
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

from atspi_client import fail, find, rows, wait_for

WORK = os.environ["WORK"]
ORCA_LOG = os.path.join(WORK, "orca-debug.log")
SENTENCE = (r"[^,']+, initiative -?\d+, damage \d+( of \d+)?(, (acting now|next|dead))*"
            r"(, Stunned \d rounds?)?")
# What Orca writes to its debug log for each string it sends to the speech server.
# The text is followed by the voice, if not the default, and the voice's settings.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?(?:\{.*\})?$")

processes = []


def orca_version():
    from orca import orca_platform
    return tuple(int(part) for part in re.findall(r"\d+", orca_platform.version)[:2])


# What Orca says of its own accord changes between versions: Debian 12 has Orca 43, Debian 13
# Orca 48. The program's own words are the same for both.
ORCA = orca_version()


def start(command, log, **options):
    process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, **options)
    processes.append(process)
    return process


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    processes.remove(process)


def stop_all():
    for process in reversed(list(processes)):
        stop(process)


def said():
    """Everything Orca has said so far, in order."""
    with open(ORCA_LOG, encoding="utf-8", errors="replace") as log:
        return [m.group(1) for m in map(SPOKEN.search, log) if m]


def hear(pattern, since, timeout=15):
    """Waits until Orca says, after the `since`-th thing it said, a text matching `pattern`, and
    answers that text."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for text in said()[since:]:
            if re.search(pattern, text):
                return text
        time.sleep(0.05)
    fail("Orca did not say %r; after the keys it said:\n    %s"
         % (pattern, "\n    ".join(said()[since:]) or "(nothing)"))


def hear_notification(pattern, since):
    """Waits until Orca says a sentence the program announces, matching `pattern`: with Qt 6.4 and
    Orca 43 (Debian 12) as a notification shown, with Qt 6.8 and Orca 48 (Debian 13) as Qt's
    announcement, which Orca says as it stands."""
    return hear((r"^notification " if ORCA < (48,) else "^") + pattern, since)


def keys(*names):
    """Presses keys as a user does, through the X server, which is where Orca listens."""
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=20)


def settle(quiet=0.5, timeout=5):
    """Waits until Orca has written nothing to its log for `quiet` seconds: it has dealt with
    all it was told, or is stuck waiting on a program that does not answer."""
    end = time.monotonic() + timeout
    size, since = -1, time.monotonic()
    while time.monotonic() < end:
        now = os.path.getsize(ORCA_LOG)
        if now != size:
            size, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return
        time.sleep(0.05)


def chord(modifier, key):
    """Presses `key` with `modifier` held, as a hand does: Orca tells a word move from a
    character move by the modifiers of the last key event it has seen when the caret moves, so
    the modifier goes up only once Orca has dealt with the key."""
    for step in (["keydown", modifier], ["key", key], ["keyup", modifier]):
        settle()
        subprocess.run(["xdotool"] + step, check=True, timeout=20)


def start_orca():
    start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
          open(os.path.join(WORK, "bus.log"), "w"))
    os.makedirs(os.path.join(WORK, "speechd"))
    start(["speech-dispatcher", "--run-single", "--timeout", "0", "--log-dir",
           os.path.join(WORK, "speechd")], open(os.path.join(WORK, "speechd.log"), "w"))
    start(["/usr/bin/python3", os.environ["ORCA_LAUNCHER"], "--user-prefs",
           os.path.join(WORK, "orca-settings"), "--debug-file", ORCA_LOG],
          open(os.path.join(WORK, "orca.log"), "w"))
    # Orca listens for events and keys from here on: it says so in Orca 43's words or Orca 48's.
    wait_for("Orca started", lambda: os.path.exists(ORCA_LOG)
             and re.search(r"ORCA: Starting (registry|Atspi main event loop)",
                           open(ORCA_LOG, errors="replace").read()))
    hear(r"^Screen reader on\.$", 0, timeout=30)


def png_file(name, width=4, height=5):
    """A small green picture in a PNG file of the test's own."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\x00" + b"\x20\xa0\x40" * width for _ in range(height))
    path = os.path.join(WORK, name)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                                                   0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    return path


def battle_file(count):
    path = os.path.join(WORK, "battle-%d.vornik" % count)
    units = [{"name": "Goblin" if i == 0 else "Goblin %d" % (i + 1), "damage": i,
              "maxDamage": 7, "dead": 0, "baseIni": 2, "d20": 10 + 2 * (count - i),
              "ini": 12 + 2 * (count - i), "tieRank": 0, "pc": 0} for i in range(count)]
    # The first unit is stunned until its first turn starts.
    units[0]["conditions"] = [{"name": "Stunned", "rounds": 1, "timing": "start", "timer": 0}]
    with open(path, "w") as f:
        json.dump({"format": "vornik-battle", "version": 1, "units": units,
                   "initiativeOrder": list(range(count)), "current": -1, "portraits": []}, f)
    return path


class Program:
    """The real program, started on a battle of `count` units and given the keyboard; `since`
    counts what Orca had said before it started."""

    def __init__(self, count):
        log = open(os.path.join(WORK, "vornik.log"), "a")
        # A folder of its own for what it keeps to recover a battle: a program ended with
        # unsaved changes would have the next one start with the offer to recover them.
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_STATE_HOME=tempfile.mkdtemp(dir=WORK))
        self.since = since = len(said())
        self.process = start([os.environ["VORNIK"], battle_file(count)], log, env=env)
        self.app = wait_for("Vornik on the accessibility bus", lambda: next(
            (a for a in pyatspi.Registry.getDesktop(0)
             if a is not None and a.get_process_id() == self.process.pid), None))
        # Its caption names the battle's file: "battle-3.vornik - Vornik".
        self.main = wait_for("the main window", lambda: self.window(r".+ - Vornik"))
        wait_for("%d cards on the board" % count,
                 lambda: find(self.main, pyatspi.ROLE_LIST, "Board").childCount == count)
        subprocess.run(["xdotool", "search", "--sync", "--name", "^%s$" % re.escape(self.main.name),
                        "windowactivate", "--sync"], check=True, timeout=20)
        wait_for("the main window active",
                 lambda: self.main.getState().contains(pyatspi.STATE_ACTIVE))
        # Orca has taken the window in when it has said its caption.
        hear("^" + re.escape(self.main.name), since)

    def window(self, caption):
        """The program's window whose whole caption matches `caption`, if it is shown."""
        self.app.clearCache()
        return next((w for w in self.app if re.fullmatch(caption, w.name)), None)

    def answers(self, timeout=5):
        """Whether the program still tells a new client of the accessibility bus its windows
        within `timeout` seconds. A program that is busy for good answers each question only when
        the bus has given up waiting, so a client that asks several takes many times as long."""
        try:
            probe = subprocess.run(
                ["/usr/bin/python3", "-c", "import pyatspi\n"
                 "for app in pyatspi.Registry.getDesktop(0):\n"
                 "    if app is not None and app.get_process_id() == %d:\n"
                 "        print('\\n'.join(w.name for w in app))" % self.process.pid],
                capture_output=True, text=True, timeout=timeout, check=False)
        except subprocess.TimeoutExpired:
            return False
        return self.main.name in probe.stdout.splitlines()

    def battle_list(self):
        window = wait_for("the battle list", lambda: self.window(r"Vornik - Battle List"))
        return wait_for("the list of units", lambda: find(window, pyatspi.ROLE_TABLE, "Units"))

    def close(self):
        # A hung program takes no polite request: stop() ends it for good after a while.
        stop(self.process)


def scenario_battle_list():
    """Ctrl+L opens the list; Down and Up read the row the cursor lands on."""
    program = Program(3)
    since = len(said())
    keys("ctrl+l")
    table = program.battle_list()
    hear(r"^Vornik - Battle List", since)
    if ORCA < (48,):
        # Orca 48 goes straight to the row.
        hear(r"^table with 3 rows", since)
    settle()
    print("Ctrl+L: Orca said", said()[since:])
    listed = rows(table)
    if not all(re.fullmatch(SENTENCE, row) for row in listed):
        fail("the rows read %r" % listed)
    # Opening the list reads the selected row, not only the table's size.
    hear("^" + re.escape(listed[0]) + r"\.$", since)
    for key, row in (("Down", 1), ("Up", 0)):
        since = len(said())
        keys(key)
        # Orca ends what it reads with a full stop.
        hear("^" + re.escape(listed[row]) + r"\.$", since)

    # The turn passes, and Orca says whose turn it is; then the damage a key counts, and the
    # initiative a reroll gives.
    for key, heard in (("space", r"Goblin acts now; next: Goblin 2\. Ended: Stunned on Goblin\.$"),
                       ("plus", r"Goblin, damage 1 of 7\.$"),
                       ("minus", r"Goblin, damage 0 of 7\.$"),
                       ("r", r"Goblin, initiative -?\d+, place \d of 3\.$")):
        since = len(said())
        keys(key)
        hear_notification(heard, since)
    settle()

    # A portrait from the keyboard: P, the file's path typed into the file dialog, Enter.
    picture = png_file("orc.png")
    since = len(said())
    keys("p")
    wait_for("the file dialog", lambda: any(w.getRole() == pyatspi.ROLE_DIALOG
                                            for w in program.app))
    settle()
    subprocess.run(["xdotool", "type", "--delay", "20", picture], check=True, timeout=30)
    keys("Return")
    hear_notification(r"Goblin has a new portrait\.$", since)
    settle()
    # Round 2 comes with the first unit's next turn.
    since = len(said())
    for _ in range(3):
        keys("space")
        settle()
    hear_notification(r"Round 2\. .* acts now", since)

    # Every row selected is counted aloud; an amount typed then damages all of them in one step.
    since = len(said())
    keys("ctrl+a")
    hear(r"3 units selected\.", since)
    settle()
    since = len(said())
    keys("d")
    wait_for("the amount box", lambda: any(w.getRole() == pyatspi.ROLE_DIALOG
                                           for w in program.app))
    settle()
    keys("5", "Return")
    hear(r"Goblin, damage 5 of 7\. Goblin 2, damage 6 of 7\. Goblin 3, damage 7 of 7, dead\.",
         since)
    settle()

    # Orca's own keys: Say All and Where Am I on the number pad, and Learn mode (left with
    # Escape) leave the battle as it was.
    before = rows(table)
    for key in ("KP_Add", "KP_Enter", "Insert+h", "Escape"):
        keys(key)
        settle()
    if rows(table) != before:
        fail("Orca's keys changed the battle: %r became %r" % (before, rows(table)))
    program.close()


def scenario_name_box_words():
    """The Name box, which has the keyboard when the program starts, is read whole ("NPC", which
    Qt 6.4's own reading cut to "NP"), and End then Ctrl+Left there leaves the program answering
    (Qt 6.4's own reading searched for the word before the caret without end)."""
    program = Program(1)
    since = program.since
    hear(r"^Name text\.$", since)
    hear(r"^NPC$", since)
    keys("End")
    chord("ctrl", "Left")
    time.sleep(1)
    answered = program.answers()
    print("End, Ctrl+Left: Orca said", said()[since:], "answered", answered)
    if not answered:
        program.close()
        fail("the program stopped answering after a word move in the Name box")
    # The next boxes are named in words, not as the window's labels abbreviate them.
    since = len(said())
    keys("Tab")
    hear(r"^Initiative text\.$", since)
    # Back past the Name box to the last stop of the window.
    keys("shift+Tab")
    settle()
    since = len(said())
    keys("shift+Tab")
    hear(r"^Add a d20 roll to the initiative check box", since)
    program.close()


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        start_orca()
        scenario_battle_list()
        scenario_name_box_words()
    finally:
        stop_all()
        if os.environ.get("VORNIK_ORCA_KEEP"):
            subprocess.run(["cp", "-r", WORK, os.environ["VORNIK_ORCA_KEEP"]], check=False)
    print("PASS: Orca said", len(said()), "things")


if __name__ == "__main__":
    main()
