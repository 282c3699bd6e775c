// Translated patterns for the code that keeps its texts as std::u16string.
#pragma once

#include <QString>

#include <string>

// `pattern` with its %1, %2... filled by `args` in one pass, so that a file name holding "%1"
// stays as it is.
template <typename... Args> std::u16string Filled(const QString& pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0)
        return pattern.toStdU16String();
    else
        return pattern.arg(QString::fromStdU16String(std::u16string(args))...).toStdU16String();
}
