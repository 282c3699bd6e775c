// The program's questions, each with its buttons, the one Enter chooses and the one Escape and the
// close box choose. Each is titled "Vornik"; the caller gives the sentence asked. The box itself is
// platform/message_box.h's, which knows none of them.
#pragma once

#include <string>

// Before a battle with unsaved work is left. Escape and the close box keep it.
enum class SaveChangesAnswer { Save, Discard, Cancel };
SaveChangesAnswer AskToSaveChanges(const std::u16string& question);

// A battle that an earlier run left behind. Escape and the close box decide nothing: Later.
enum class RestoreAnswer { Restore, Discard, Later };
RestoreAnswer AskToRestore(const std::u16string& question);

// Before a save overwrites a file that another program changed since it was read. Only Overwrite
// overwrites.
enum class OverwriteAnswer { Overwrite, SaveAs, Cancel };
OverwriteAnswer AskToOverwrite(const std::u16string& question);

// Before units are removed: true for Remove.
bool AskToRemove(const std::u16string& question);
