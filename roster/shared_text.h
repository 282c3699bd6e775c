// A text that is never changed in place, so every copy shares one buffer: a unit's name, which
// has no length limit, sits in the roster and in every kept state of the battle for the memory
// of one. Assigning a new text gives the holder a buffer of its own.
#pragma once

#include <cstring>
#include <memory>
#include <string>

class SharedText {
public:
    SharedText() : m_pText(Empty()) {}
    // A text is its characters: it converts from and to the standard string without ceremony.
    SharedText(std::u16string text) // NOLINT(google-explicit-constructor)
        : m_pText(text.empty() ? Empty()
                               : std::make_shared<const std::u16string>(std::move(text))) {}
    SharedText(const char16_t* text) : SharedText(std::u16string(text)) {} // NOLINT
    operator const std::u16string&() const { return *m_pText; }            // NOLINT

    const std::u16string& Text() const { return *m_pText; }
    std::size_t size() const { return m_pText->size(); }
    bool empty() const { return m_pText->empty(); }
    bool SharesBufferWith(const SharedText& other) const { return m_pText == other.m_pText; }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.m_pText == b.m_pText || Equal(*a.m_pText, *b.m_pText);
    }
    friend bool operator==(const SharedText& a, const std::u16string& b) {
        return Equal(*a.m_pText, b);
    }
    friend bool operator==(const SharedText& a, const char16_t* b) { return *a.m_pText == b; }

private:
    // Byte for byte: the standard comparison of 16-bit characters goes one at a time, and names
    // can be long.
    static bool Equal(const std::u16string& a, const std::u16string& b) {
        return a.size() == b.size() &&
               std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    }
    static const std::shared_ptr<const std::u16string>& Empty() {
        static const auto empty = std::make_shared<const std::u16string>();
        return empty;
    }

    std::shared_ptr<const std::u16string> m_pText;
};
