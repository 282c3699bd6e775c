// Message boxes.
//
// Services:
//   - MessageBox: a modal message box over the active window (which is disabled meanwhile; runs
//     nest) with a title, a text, an icon and the caller's buttons, each one of the toolkit's
//     standard buttons (with the toolkit's translated text) or a text of the caller's with its
//     role. The caller names the button Enter chooses and the one Escape and the close box choose,
//     which may be one that is not shown. It returns the index of the button chosen.
//   - MessageBoxReport: a report with OK alone, which Enter, Escape and the close box choose too.
//   - SetMessageBoxAnswer: a seam for tests: while set, every message box hands it its request,
//     takes the button it answers and shows nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class MessageBoxIcon { Warning, Question };

// The toolkit's own buttons, which carry its texts and roles.
enum class MessageBoxStandardButton { Ok, Save, Discard, Cancel };

// Where the toolkit places a button of the caller's, and how it reads it.
enum class MessageBoxButtonRole { Accept, Reject, Destructive, Action };

struct MessageBoxButton {
    // A standard button, or none for a button of the caller's with `text` and `role`.
    std::optional<MessageBoxStandardButton> standard;
    std::u16string text;
    MessageBoxButtonRole role = MessageBoxButtonRole::Accept;
    // A button that is not shown can still be the one Escape and the close box choose.
    bool shown = true;
};

MessageBoxButton StandardMessageBoxButton(MessageBoxStandardButton button);
MessageBoxButton NamedMessageBoxButton(std::u16string text, MessageBoxButtonRole role);

struct MessageBoxRequest {
    std::u16string title;
    std::u16string text;
    MessageBoxIcon icon = MessageBoxIcon::Warning;
    // In the order they are added; the toolkit lays them out by role.
    std::vector<MessageBoxButton> buttons;
    // Indices into `buttons`: what Enter chooses, and what Escape and the close box choose.
    std::size_t defaultButton = 0;
    std::size_t escapeButton = 0;
};

// The seam answers with an index into the request's buttons.
using MessageBoxAnswer = std::function<std::size_t(const MessageBoxRequest&)>;
void SetMessageBoxAnswer(MessageBoxAnswer answer);

// Returns the index of the button chosen.
std::size_t MessageBox(const MessageBoxRequest& request);

void MessageBoxReport(const std::u16string& title, const std::u16string& text);
