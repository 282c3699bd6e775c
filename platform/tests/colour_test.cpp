// Contrast as WCAG 2 measures it, and colours moved in lightness until they reach it.
#include "platform/colour.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kLightFace = Rgb(240, 240, 240);
constexpr Colour kDarkFace = Rgb(53, 53, 53);

// The unusual figures follow from relative luminance, (lighter + 0.05) / (darker + 0.05). Pure red
// has luminance 0.2126, so white over red gives 1.05 / 0.2626, about 3.998. Grey 53 has about
// 0.0356, so it stands against black at 0.0856 / 0.05, about 1.712.
TEST(Contrast, MatchesWcagsFigures) {
    const struct {
        const char* what;
        Colour a, b;
        double ratio;
    } rows[] = {
        {"black on white, the most there is", kBlack, kWhite, 21.0},
        {"a colour on itself", kDarkFace, kDarkFace, 1.0},
        {"either way round", kWhite, kBlack, 21.0},
        {"pure red on white", kRed, kWhite, 3.998},
        {"black on a dark face, what the board showed", kBlack, kDarkFace, 1.712},
        {"mid grey on black, the channel curve's far side", Rgb(119, 119, 119), kBlack, 4.69},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(ContrastRatio(row.a, row.b), row.ratio, 0.01) << row.what;
}

TEST(Contrast, WithContrastKeepsTheHueAndMovesNoFurtherThanNeeded) {
    const struct {
        const char* what;
        Colour colour, background;
        double ratio;
        bool lighter;
    } rows[] = {
        {"red on a dark face grows lighter", kRed, kDarkFace, 4.5, true},
        {"red on black", kRed, kBlack, 7.0, true},
        {"a dull blue on a dark face", Rgb(40, 60, 120), kDarkFace, 4.5, true},
        {"black on a dark face turns grey", kBlack, kDarkFace, 4.5, true},
        {"red on a light face grows darker", kRed, kLightFace, 4.5, false},
        {"yellow on white", Rgb(255, 220, 0), kWhite, 4.5, false},
    };
    for (const auto& row : rows) {
        const Colour moved = WithContrast(row.colour, row.background, row.ratio);
        EXPECT_GE(ContrastRatio(moved, row.background), row.ratio) << row.what;
        // A Colour has the byte order of a QRgb with a zero top byte, and fromRgb ignores alpha,
        // so it can be passed as it is.
        const QColor before = QColor::fromRgb(row.colour);
        const QColor after = QColor::fromRgb(moved);
        // A grey has no hue and QColor reports -1 for it, so the black row passes only if the
        // result is still a pure grey.
        EXPECT_EQ(after.hslHue(), before.hslHue()) << row.what;
        EXPECT_EQ(after.lightness() > before.lightness(), row.lighter) << row.what;
        // One step of lightness less would not do.
        const int back = row.lighter ? -1 : 1;
        // Rebuilds the moved colour one lightness step back towards the original. rgb() sets alpha
        // to 255, and the mask drops it because a Colour keeps its top byte at zero.
        const Colour oneLess = QColor::fromHslF(after.hslHueF(), after.hslSaturationF(),
                                                (after.lightness() + back) / 255.0f)
                                   .rgb() &
                               0xFFFFFFu;
        // The rebuilt colour is rounded to whole channel values again, so the bound allows 0.05
        // for that.
        EXPECT_LT(ContrastRatio(oneLess, row.background), row.ratio + 0.05) << row.what;
    }
}

TEST(Contrast, ReadableOnMovesColoursOnlyOnDarkBackgrounds) {
    const struct {
        const char* what;
        Colour colour, background;
        bool kept;
    } rows[] = {
        {"the design's red on the light face stays, though under 4.5:1", kRed, kLightFace, true},
        {"black on the light face stays", kBlack, kLightFace, true},
        {"white on a dark face already reads", kWhite, kDarkFace, true},
        {"red on a dark face moves", kRed, kDarkFace, false},
        {"black on black moves", kBlack, kBlack, false},
    };
    for (const auto& row : rows) {
        const Colour shown = ReadableOn(row.colour, row.background);
        EXPECT_EQ(shown == row.colour, row.kept) << row.what;
        // The contrast is required on dark backgrounds only: red on the light face is kept
        // although it reaches just about 3.51:1.
        if (IsDark(row.background)) {
            EXPECT_GE(ContrastRatio(shown, row.background), kReadableContrast) << row.what;
        }
    }
    // Grey 128 gives about 5.3:1 with black and 3.9:1 with white, so it counts as light.
    EXPECT_FALSE(IsDark(Rgb(128, 128, 128))) << "black reads better on mid grey than white";
    // Grey 100 gives about 3.6:1 with black and 5.9:1 with white, so it counts as dark. The two
    // checks hold the switch between these greys.
    EXPECT_TRUE(IsDark(Rgb(100, 100, 100)));
}

} // namespace
