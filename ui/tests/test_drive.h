// A test hook of the real program, for tests that must run it as a process of its own (killed at
// a random moment, say). Only the program's test build, vornik_driven, has it; the program as
// shipped has none of it. It is inert unless its environment variables are set:
//   VORNIK_TEST_DRIVE=SEED     after start-up, take a random battle step every few milliseconds,
//                              as seeded, and after each one append "MS STATE" to the file
//                              VORNIK_TEST_JOURNAL names (MS: milliseconds since 1970 UTC).
//   VORNIK_TEST_ENTRY_NAME=N   with VORNIK_TEST_DRIVE, paste N letters into the Name box before
//                              the first step, as a user would.
//   VORNIK_TEST_ANSWER=restore answer every message box without showing it: Restore to the
//                              recovery question, Discard to a save question, OK to the rest.
//   VORNIK_TEST_MESSAGES=FILE  with VORNIK_TEST_ANSWER, append the text of every message box to
//                              FILE, one a line.
//   VORNIK_TEST_SAVE=N         with VORNIK_TEST_DUMP, pass the turn N times and save the battle
//                              to its file (as Ctrl+S) before the state is written.
//   VORNIK_TEST_SAVE_AFTER=GO  with VORNIK_TEST_SAVE, make the file GO.waiting once the window
//                              is up, and wait for the file GO before passing and saving.
//   VORNIK_TEST_DUMP=FILE      once started (and any recovery offered), write "STATE" to FILE and
//                              close the window the normal way.
// STATE is one line that names everything the window shows of the battle.
#pragma once

class CVornikDlg;

// Sets up the message box answers; call before the window is created.
void PrepareTestDrive();
// Starts the drive or the dump once the window is up; does nothing when neither is asked for.
void StartTestDrive(CVornikDlg& dlg);
