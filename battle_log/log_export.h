// The battle's log as a file the game master keeps with the session's notes: plain text, one
// line a step, or a Markdown table. Nothing here shows a window.
#pragma once

#include "roster/battle_log.h"

#include <cstdint>
#include <optional>
#include <string>

enum class LogFormat { PlainText, Markdown };

// Markdown for a name ending in ".md" or ".markdown", plain text for any other.
LogFormat LogFormatFor(const std::u16string& path);

// The clock time of an entry as the log shows it, in the local time zone: "14:32:05".
std::u16string LogTime(std::int64_t msecsSinceEpoch);

// The whole file, in UTF-8, every line ending in "\n".
std::string LogText(const BattleLog& log, LogFormat format);

// Writes the file whole through a new file that replaces the named one only once it is
// complete. Nothing when it was written, else the reason, a phrase that completes
// "Cannot export the battle log to "NAME": ...".
std::optional<std::u16string> WriteLogFile(const std::u16string& path, const BattleLog& log);
