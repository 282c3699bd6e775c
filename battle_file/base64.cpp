#include "battle_file/base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::int8_t kNotADigit = -1;

constexpr std::array<std::int8_t, 256> kDigitOf = [] {
    std::array<std::int8_t, 256> digits{};
    digits.fill(kNotADigit);
    for (int i = 0; i < 26; ++i) {
        digits[static_cast<std::size_t>('A' + i)] = static_cast<std::int8_t>(i);
        digits[static_cast<std::size_t>('a' + i)] = static_cast<std::int8_t>(26 + i);
    }
    for (int i = 0; i < 10; ++i)
        digits[static_cast<std::size_t>('0' + i)] = static_cast<std::int8_t>(52 + i);
    digits['+'] = 62;
    digits['/'] = 63;
    return digits;
}();

int DigitOf(char c) {
    return kDigitOf[static_cast<unsigned char>(c)];
}

// The length of the text without its padding, which Qt accepts only at the very end of a text
// whose length is a multiple of four. Any other '=' is left in, where it is not a digit.
qsizetype UnpaddedLength(QByteArrayView text) {
    qsizetype size = text.size();
    if (size % 4 != 0)
        return size;
    for (int pad = 0; pad < 2 && size > 0 && text[size - 1] == '='; ++pad)
        --size;
    return size;
}

} // namespace

std::optional<QByteArray> DecodeBase64(QByteArrayView text) {
    const qsizetype size = UnpaddedLength(text);
    const qsizetype groups = size / 4;
    const qsizetype rest = size % 4;
    // Each character carries six bits; a last character that completes no byte adds none.
    QByteArray bytes(groups * 3 + (rest * 6) / 8, Qt::Uninitialized);
    const char* in = text.data();
    char* out = bytes.data();
    for (qsizetype g = 0; g < groups; ++g, in += 4, out += 3) {
        const int a = DigitOf(in[0]);
        const int b = DigitOf(in[1]);
        const int c = DigitOf(in[2]);
        const int d = DigitOf(in[3]);
        if ((a | b | c | d) < 0)
            return std::nullopt;
        const std::uint32_t bits = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) |
                                   (std::uint32_t(c) << 6) | std::uint32_t(d);
        out[0] = static_cast<char>(bits >> 16);
        out[1] = static_cast<char>(bits >> 8);
        out[2] = static_cast<char>(bits);
    }
    std::uint32_t bits = 0;
    for (qsizetype i = 0; i < rest; ++i) {
        const int digit = DigitOf(in[i]);
        if (digit < 0)
            return std::nullopt;
        bits = (bits << 6) | std::uint32_t(digit);
    }
    // Two characters hold one byte and four bits to drop; three hold two bytes and two bits.
    if (rest == 2)
        out[0] = static_cast<char>(bits >> 4);
    if (rest == 3) {
        out[0] = static_cast<char>(bits >> 10);
        out[1] = static_cast<char>(bits >> 2);
    }
    return bytes;
}
