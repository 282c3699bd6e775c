#include "roster/roster.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();

std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, kLowest, kHighest));
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return Saturate(std::int64_t{a} + std::int64_t{b});
}

std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b) {
    return Saturate(std::int64_t{a} - std::int64_t{b});
}

std::int32_t ParseDecimal(const std::u16string& text) {
    std::int32_t value = 0;
    for (char16_t c : text) {
        if (!IsDigit(c))
            return -1;
        value = Saturate(std::int64_t{value} * 10 + (c - u'0'));
    }
    return value;
}

void FormatDecimal(std::int32_t value, std::u16string& text) {
    // The magnitude is taken in 64 bits so that the most negative value has one too.
    std::int64_t magnitude = value < 0 ? -std::int64_t{value} : std::int64_t{value};
    char16_t digits[11];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    text.clear();
    if (value < 0)
        text.push_back(u'-');
    while (n > 0)
        text.push_back(digits[--n]);
}

std::int32_t ParseInitiativeText(const std::u16string& text) {
    // Pasted text may hold any character; each enters the sum with its code minus that of '0'.
    std::int32_t value = 0;
    for (char16_t c : text)
        value = Saturate(std::int64_t{value} * 10 + (std::int64_t{c} - u'0'));
    return value;
}

bool IncrementNameNumber(std::u16string& text) {
    std::size_t start = text.size();
    while (start > 0 && IsDigit(text[start - 1]))
        --start;
    if (start == text.size())
        return false;
    // Counting on the digits themselves keeps the width and any leading zeros, and handles a run
    // of any length exactly.
    std::size_t i = text.size();
    while (i > start && text[i - 1] == u'9') {
        text[i - 1] = u'0';
        --i;
    }
    if (i > start)
        ++text[i - 1];
    else
        text.insert(start, 1, u'1');
    return true;
}

std::u16string TakeEntryName(std::u16string& entryText) {
    if (entryText.size() > static_cast<std::size_t>(kMaxNameLength))
        entryText.resize(kMaxNameLength);
    return entryText.empty() ? std::u16string(u"NoName") : entryText;
}
