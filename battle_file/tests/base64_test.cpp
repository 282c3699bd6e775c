/*
 * Runs each text through both DecodeBase64 and Qt's strict decoder and demands the same verdict
 * and, where the text is accepted, the same bytes.
 */
#include "battle_file/base64.h"

#include <gtest/gtest.h>

namespace {

// Qt's decoder is the reference: every file it read before must read the same now.
TEST(Base64, AcceptsAndDecodesExactlyWhatQtDoes) {
    // 770 bytes. As 7 is odd, i * 7 takes every byte value once in each run of 256, and three runs
    // put each value at all three places of a 3-byte group. The 2 bytes left over make the padded
    // and unpadded forms differ.
    QByteArray everyByte;
    for (int i = 0; i < 3 * 256 + 2; ++i)
        everyByte.append(static_cast<char>(i * 7));
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"every byte value, padded", everyByte.toBase64()},
        {"every byte value, unpadded", everyByte.toBase64(QByteArray::OmitTrailingEquals)},
        {"nothing", ""},
        {"one byte, padded", "QQ=="},
        {"two bytes, padded", "QUI="},
        {"three bytes", "QUJD"},
        {"two characters left over", "QUJDQQ"},
        {"three characters left over", "QUJDQUI"},
        {"one character left over", "QUJDQ"},
        {"bits beyond the last byte that are not zero", "QR=="},
        {"a lone pad", "="},
        {"only pads", "===="},
        {"three pads", "Q==="},
        {"a pad in the middle", "QQ==QUJD"},
        {"a pad before a digit at the end", "QU=D"},
        {"a pad where the length is no multiple of four", "QUI=Q="},
        {"two pads where the length is no multiple of four", "QUJ=="},
        {"a line break", "QUJD\nQUJD"},
        {"a space", "QUJD QUJD"},
        {"the URL-safe alphabet", "-_-_"},
        {"a byte above ASCII", "QUJ\xC3"},
        {"a nul character", QByteArray("QU\0D", 4)},
    };
    for (const auto& c : cases) {
        // Without this flag Qt skips characters it does not know and still succeeds, so it could
        // not serve as a reference for what to refuse.
        const QByteArray::FromBase64Result qt =
            QByteArray::fromBase64Encoding(c.text, QByteArray::AbortOnBase64DecodingErrors);
        const std::optional<QByteArray> ours = DecodeBase64(c.text);
        ASSERT_EQ(ours.has_value(), static_cast<bool>(qt)) << c.what;
        if (ours) {
            EXPECT_EQ(*ours, qt.decoded) << c.what;
        }
    }
}

} // namespace
