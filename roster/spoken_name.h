// A unit's name as a sentence for a screen reader names it: by its first characters only.
//
// A name may run to any length, yet a listener needs no more than its start to know the unit,
// and a sentence holding a whole long name takes a screen reader minutes to say and the program
// a copy of the name for every sentence it keeps.
#pragma once

#include <cstddef>
#include <string_view>

constexpr std::size_t kSpokenNameCharacters = 100;

// The first kSpokenNameCharacters characters of `name`, a surrogate pair counting as one and
// never split; the whole name when it is no longer.
inline std::u16string_view SpokenName(std::u16string_view name) {
    const auto high = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto low = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    std::size_t end = 0;
    for (std::size_t characters = 0; end < name.size() && characters < kSpokenNameCharacters;
         ++characters)
        end += high(name[end]) && end + 1 < name.size() && low(name[end + 1]) ? 2 : 1;
    return name.substr(0, end);
}
