// A text that is never changed in place, so every copy shares one buffer: a unit's name, of up to
// kMaxKeptNameLength characters, sits in the roster and in every kept state of the battle for the
// memory of one. Assigning a new text gives the holder a buffer of its own.
//
// It reads as the standard string a name once was: indexing, data(), iteration, substr, the
// searches, comparisons, size and length, so code that only reads a name compiles unchanged.
#pragma once

#include <compare>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

class SharedText {
public:
    using value_type = char16_t;
    using size_type = std::u16string::size_type;
    using const_iterator = std::u16string::const_iterator;
    using const_reverse_iterator = std::u16string::const_reverse_iterator;
    static constexpr size_type npos = std::u16string::npos;

    SharedText() : m_pText(Empty()) {}
    // A text is its characters: it converts from and to the standard string without ceremony.
    SharedText(std::u16string text) // NOLINT(google-explicit-constructor)
        : m_pText(text.empty() ? Empty()
                               : std::make_shared<const std::u16string>(std::move(text))) {}
    SharedText(const char16_t* text) : SharedText(std::u16string(text)) {} // NOLINT
    operator const std::u16string&() const { return *m_pText; }            // NOLINT

    const std::u16string& Text() const { return *m_pText; }
    size_type size() const { return m_pText->size(); }
    size_type length() const { return m_pText->length(); }
    bool empty() const { return m_pText->empty(); }

    const char16_t& operator[](size_type index) const { return (*m_pText)[index]; }
    const char16_t& at(size_type index) const { return m_pText->at(index); }
    const char16_t& front() const { return m_pText->front(); }
    const char16_t& back() const { return m_pText->back(); }
    const char16_t* data() const { return m_pText->data(); }
    const char16_t* c_str() const { return m_pText->c_str(); }
    const_iterator begin() const { return m_pText->begin(); }
    const_iterator end() const { return m_pText->end(); }
    const_iterator cbegin() const { return m_pText->cbegin(); }
    const_iterator cend() const { return m_pText->cend(); }
    const_reverse_iterator rbegin() const { return m_pText->rbegin(); }
    const_reverse_iterator rend() const { return m_pText->rend(); }
    std::u16string substr(size_type position = 0, size_type count = npos) const {
        return m_pText->substr(position, count);
    }
    // The searches and comparisons take what the standard string's take.
    template <typename... Arguments> size_type find(Arguments&&... arguments) const {
        return m_pText->find(std::forward<Arguments>(arguments)...);
    }
    template <typename... Arguments> size_type rfind(Arguments&&... arguments) const {
        return m_pText->rfind(std::forward<Arguments>(arguments)...);
    }
    template <typename... Arguments> size_type find_first_of(Arguments&&... arguments) const {
        return m_pText->find_first_of(std::forward<Arguments>(arguments)...);
    }
    template <typename... Arguments> size_type find_last_of(Arguments&&... arguments) const {
        return m_pText->find_last_of(std::forward<Arguments>(arguments)...);
    }
    template <typename... Arguments> size_type find_first_not_of(Arguments&&... arguments) const {
        return m_pText->find_first_not_of(std::forward<Arguments>(arguments)...);
    }
    template <typename... Arguments> size_type find_last_not_of(Arguments&&... arguments) const {
        return m_pText->find_last_not_of(std::forward<Arguments>(arguments)...);
    }
    template <typename... Arguments> int compare(Arguments&&... arguments) const {
        return m_pText->compare(std::forward<Arguments>(arguments)...);
    }
    template <typename Prefix> bool starts_with(Prefix&& prefix) const {
        return m_pText->starts_with(std::forward<Prefix>(prefix));
    }
    template <typename Suffix> bool ends_with(Suffix&& suffix) const {
        return m_pText->ends_with(std::forward<Suffix>(suffix));
    }

    bool SharesBufferWith(const SharedText& other) const { return m_pText == other.m_pText; }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.m_pText == b.m_pText || Equal(*a.m_pText, *b.m_pText);
    }
    friend bool operator==(const SharedText& a, const std::u16string& b) {
        return Equal(*a.m_pText, b);
    }
    friend bool operator==(const SharedText& a, const char16_t* b) { return *a.m_pText == b; }
    friend std::strong_ordering operator<=>(const SharedText& a, const SharedText& b) {
        return *a.m_pText <=> *b.m_pText;
    }
    friend std::strong_ordering operator<=>(const SharedText& a, const std::u16string& b) {
        return *a.m_pText <=> b;
    }
    friend std::strong_ordering operator<=>(const SharedText& a, const char16_t* b) {
        return *a.m_pText <=> b;
    }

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
