#include "platform/render/FontAtlas.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"

namespace hf {
namespace {

class FontAtlasWithDejaVu : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::ifstream(FontAtlas::kDefaultFontPath)) GTEST_SKIP() << "font not installed";
        ASSERT_TRUE(font_.LoadFile(FontAtlas::kDefaultFontPath));
    }
    FontAtlas font_;
};

TEST_F(FontAtlasWithDejaVu, BakesAsciiAndTurkishLetters) {
    for (char32_t c : std::u32string(U"AZaz09?!Ç çĞğİıÖöŞşÜü"))
        EXPECT_TRUE(font_.HasGlyph(c)) << int(c);
    EXPECT_FALSE(font_.HasGlyph(U'\u4E00'));  // not baked
}

TEST_F(FontAtlasWithDejaVu, LayoutAlignsInsideTheRectangle) {
    const Vec2 min{100.0f, 100.0f}, max{500.0f, 300.0f};
    struct Case {
        TextAnchor anchor;
        float expectCentreX;  // of the glyph run
    };
    const float width = font_.MeasureLine("KAZANDIN", 40.0f);
    ASSERT_GT(width, 100.0f);
    const Case cases[] = {
        {TextAnchor::MiddleLeft, 100.0f + width / 2},
        {TextAnchor::MiddleCenter, 300.0f},
        {TextAnchor::MiddleRight, 500.0f - width / 2},
    };
    for (const Case& c : cases) {
        const auto glyphs = font_.Layout("KAZANDIN", 40.0f, min, max, c.anchor);
        ASSERT_EQ(glyphs.size(), 8u);
        const float centre = 0.5f * (glyphs.front().min.x + glyphs.back().max.x);
        EXPECT_NEAR(centre, c.expectCentreX, 4.0f);
        for (const PlacedGlyph& g : glyphs) {
            EXPECT_GT(g.min.y, 180.0f);  // vertically centred around y = 200
            EXPECT_LT(g.max.y, 220.0f);
        }
    }
    // Two lines stack downwards; a bigger size is wider.
    const auto two = font_.Layout("A\nA", 40.0f, min, max, TextAnchor::UpperLeft);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_GT(two[1].min.y, two[0].max.y);
    EXPECT_NEAR(font_.MeasureLine("KAZANDIN", 80.0f), 2.0f * width, 1.0f);
}

TEST_F(FontAtlasWithDejaVu, BadTextNeverBreaksLayout) {
    // Malformed UTF-8, an unknown letter, zero and NaN sizes.
    EXPECT_EQ(font_.Layout("\xC3", 40.0f, {}, {100, 100}, TextAnchor::UpperLeft).size(), 1u);
    EXPECT_EQ(font_.Layout("\xE4\xB8\x80", 40.0f, {}, {100, 100}, TextAnchor::UpperLeft).size(),
              1u);
    EXPECT_TRUE(font_.Layout("abc", 0.0f, {}, {100, 100}, TextAnchor::UpperLeft).empty());
    EXPECT_TRUE(font_.Layout("abc", std::nanf(""), {}, {100, 100}, TextAnchor::UpperLeft).empty());
}

TEST(FontAtlas, MissingOrBrokenFontHidesTextsWithOneErrorLine) {
    LogCapture log;
    FontAtlas font;
    EXPECT_FALSE(font.LoadFile("/nonexistent/font.ttf"));
    EXPECT_FALSE(
        font.LoadMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!', '!'}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(font.Layout("abc", 40.0f, {}, {100, 100}, TextAnchor::UpperLeft).empty());
    EXPECT_EQ(font.pixels()[0], 255) << "the solid texel for rectangles survives";
}

TEST(DecodeUtf8, DecodesTurkishAndReplacesMalformedBytes) {
    struct Case {
        const char* utf8;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Ğİş", U"Ğİş"},
        {"a\xFF"
         "b",
         U"a\uFFFD"
         "b"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"x\xE2\x82", U"x\uFFFD\uFFFD"},          // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.utf8), c.expected) << c.utf8;
}

}  // namespace
}  // namespace hf
