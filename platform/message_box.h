// Message boxes.
//
// Services:
//   - MessageBox: a modal message box over the active window (which is disabled meanwhile; runs
//     nest) with a title, a text and one set of buttons: OK alone, for a report; Save, Discard
//     and Cancel, for a question about unsaved changes; Restore and Discard, for a battle left
//     behind, with Restore as the default (Enter); or Overwrite, Save As and Cancel, for a file
//     that changed since it was read, with Cancel as the default, so Enter overwrites nothing. It
//     returns the button chosen; Escape and the close box choose Cancel (OK where OK stands
//     alone), so they never throw anything away.
//   - SetMessageBoxAnswer: a seam for tests: while set, every message box takes its answer from
//     it and shows nothing.
#pragma once

#include <functional>
#include <string>

enum class MessageBoxButtons {
    Ok,
    SaveDiscardCancel,
    RestoreDiscard,
    OverwriteSaveAsCancel,
    RemoveCancel
};
enum class MessageBoxResult { Ok, Save, Discard, Cancel, Restore, Overwrite, SaveAs, Remove };

struct MessageBoxRequest {
    std::u16string title;
    std::u16string text;
    MessageBoxButtons buttons;
};

using MessageBoxAnswer = std::function<MessageBoxResult(const MessageBoxRequest&)>;
void SetMessageBoxAnswer(MessageBoxAnswer answer);

MessageBoxResult MessageBox(const std::u16string& title, const std::u16string& text,
                            MessageBoxButtons buttons);
