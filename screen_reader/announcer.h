// Sentences for screen readers that no focused control says: whose turn it is when the turn
// passes, the damage a key counted, a unit added.
//
// Qt 6.4 has no announcement event, and Orca ignores name changes of labels and of anything
// without the focus. What it does speak is an object of the notification role being shown, so
// each window that announces keeps one such object, never on screen; built with Qt 6.8 or newer,
// that object sends Qt's announcement event instead. Sentences announced within one pass of the
// event loop are spoken together, as one, once it ends: Orca speaks only the last of several
// showings of one object at once. Only the last few sentences of a pass are kept for it.
#pragma once

#include <string>

class QWidget;

// Speaks `sentence` for `window` once the keyboard has settled after this pass of the event loop;
// an empty one is nothing.
void Announce(QWidget* window, const std::u16string& sentence);
// For tests: whether the window has a sentence still to speak, and what it said last.
bool AnnouncementPending(QWidget* window);
std::u16string LastAnnouncement(QWidget* window);
