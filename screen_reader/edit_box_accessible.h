// Edit boxes as screen readers read them, in place of the toolkit's own reading, which Qt 6.4
// and Qt 6.8 alike get wrong in two ways that cost a blind user the program:
//   - Asked for the word at the end of the text (End, then Ctrl+Left, with Orca running), it
//     loops for ever, and the program freezes.
//   - It reports the text's attributes as an empty run, and Orca then drops the last character
//     of every value ("Goblin" is read "Gobli"; a one-digit value is not read at all).
// Every edit box of the program answers through this instead once it is installed. It is a
// workaround for those Qt versions, to drop for a Qt that mends both: the screen reader tests
// ask the Qt they run on and fail once it does.
#pragma once

// Installs the reading for every edit box asked about from now on. Safe to call again.
void InstallEditBoxAccessible();
