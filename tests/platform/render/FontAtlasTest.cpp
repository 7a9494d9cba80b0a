/*
 * Exercises FontAtlas with the real font at kDefaultFontPath: which letters are baked, where
 * Layout puts glyphs, and how Fit shrinks, wraps or cuts a text for its box. The fixture loads the
 * font afresh for each of its tests and skips them where the font is not installed. The plain
 * tests need no font: they cover failed loads and DecodeUtf8. Expected positions and box sizes are
 * mostly derived from MeasureLine, so they follow the font's own widths instead of fixed pixel
 * numbers.
 */
#include "platform/render/FontAtlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace hf {
namespace {

class FontAtlasWithDejaVu : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so the bodies can
        // rely on a loaded font.
        if (!std::ifstream(FontAtlas::kDefaultFontPath)) GTEST_SKIP() << "font not installed";
        ASSERT_TRUE(font_.LoadFile(FontAtlas::kDefaultFontPath));
    }
    FontAtlas font_;
};

TEST_F(FontAtlasWithDejaVu, BakesAsciiAndTurkishLetters) {
    // The U prefix makes each letter one char32_t whatever its UTF-8 length, and the cast prints a
    // failing letter as its code point number.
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
    // The box is 400 wide, so the run's centre is known from its width: half a width in from the
    // left or right edge, or (100 + 500) / 2 = 300 in the middle.
    const float width = font_.MeasureLine("KAZANDIN", 40.0f);
    // Without a real width the doubling check at the end would pass emptily, as 0 equals 2 * 0.
    ASSERT_GT(width, 100.0f);
    const Case cases[] = {
        {TextAnchor::MiddleLeft, 100.0f + width / 2},
        {TextAnchor::MiddleCenter, 300.0f},
        {TextAnchor::MiddleRight, 500.0f - width / 2},
    };
    for (const Case& c : cases) {
        const auto glyphs = font_.Layout("KAZANDIN", 40.0f, min, max, c.anchor);
        // One glyph for each letter of KAZANDIN. It must be an ASSERT, because front() and back()
        // on an empty vector are undefined.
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
    // Y grows downwards, so the second line's top must lie below the first line's bottom. The
    // newline itself yields no glyph.
    EXPECT_GT(two[1].min.y, two[0].max.y);
    EXPECT_NEAR(font_.MeasureLine("KAZANDIN", 80.0f), 2.0f * width, 1.0f);
}

TEST_F(FontAtlasWithDejaVu, BadTextNeverBreaksLayout) {
    // Malformed UTF-8, an unknown letter, zero and NaN sizes.
    EXPECT_EQ(font_.Layout("\xC3", 40.0f, {}, {100, 100}, TextAnchor::UpperLeft).size(), 1u);
    // These three bytes are well-formed UTF-8 for U+4E00, the letter the first test shows is not
    // baked. It still takes one glyph instead of vanishing.
    EXPECT_EQ(font_.Layout("\xE4\xB8\x80", 40.0f, {}, {100, 100}, TextAnchor::UpperLeft).size(),
              1u);
    EXPECT_TRUE(font_.Layout("abc", 0.0f, {}, {100, 100}, TextAnchor::UpperLeft).empty());
    // NaN compares false with everything, so a size check written as "size <= 0" alone would let
    // it through.
    EXPECT_TRUE(font_.Layout("abc", std::nanf(""), {}, {100, 100}, TextAnchor::UpperLeft).empty());
}

TEST(FontAtlas, MissingOrBrokenFontHidesTextsWithOneErrorLine) {
    LogCapture log;
    FontAtlas font;
    EXPECT_FALSE(font.LoadFile("/nonexistent/font.ttf"));
    EXPECT_FALSE(
        font.LoadMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!', '!'}));
    // One line for each of the two failed loads, counted before Layout is called.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(font.Layout("abc", 40.0f, {}, {100, 100}, TextAnchor::UpperLeft).empty());
    EXPECT_EQ(font.pixels()[0], 255) << "the solid texel for rectangles survives";
}

TEST(DecodeUtf8, DecodesTurkishAndReplacesMalformedBytes) {
    struct Case {
        const char* utf8;
        std::u32string expected;
    };
    // Each malformed byte gives its own U+FFFD, so the three-byte surrogate becomes three of them.
    // The "a\xFF" literal is split before "b" because a hex escape takes in every hex digit that
    // follows it.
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

namespace hf {
namespace {

// Cuts each code point down to one char, which is right only for ASCII, as in the fitted texts
// below.
std::string Narrow(const std::u32string& s) { return std::string(s.begin(), s.end()); }

// A text too long for its box shrinks to its floor, then wraps, then ends in "...", and the
// glyphs Layout places always stay inside the box.
TEST_F(FontAtlasWithDejaVu, TextFitsItsBoxByShrinkingThenWrappingThenCutting) {
    // The boxes are fractions of this width at size 40. At 0.8 the text needs about size 32, above
    // the floor of 30, so shrinking is enough. At 0.6 it would need 24, so it stays at 30 and
    // wraps, or is cut when the box is only 50 high.
    const float one = font_.MeasureLine("Daily challenge", 40.0f);
    struct Case {
        const char* what;
        const char* text;
        Vec2 box;
        float minSize;
        float expectSize;  // 0: do not check
        std::vector<std::string> expectLines;
        bool truncated;
    } cases[] = {
        {"fits as it is",
         "Daily challenge",
         {one + 2.0f, 60.0f},
         30.0f,
         40.0f,
         {"Daily challenge"},
         false},
        {"shrinks, not below the floor",
         "Daily challenge",
         {one * 0.8f, 60.0f},
         30.0f,
         0.0f,
         {"Daily challenge"},
         false},
        {"wraps at the floor",
         "Daily challenge",
         {one * 0.6f, 120.0f},
         30.0f,
         30.0f,
         {"Daily", "challenge"},
         false},
        {"a line break is kept", "Day\n7", {400.0f, 200.0f}, 30.0f, 40.0f, {"Day", "7"}, false},
        {"cut with dots when nothing else helps",
         "Daily challenge",
         {one * 0.6f, 50.0f},
         30.0f,
         30.0f,
         {},
         true},
        {"one long word is cut", "Challengechallenge", {one * 0.5f, 50.0f}, 30.0f, 30.0f, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FittedText fit = font_.Fit(c.text, 40.0f, c.box, c.minSize);
        if (c.expectSize > 0.0f) {
            EXPECT_NEAR(fit.size, c.expectSize, 0.05f);
        }
        EXPECT_GE(fit.size, c.minSize - 0.01f);
        EXPECT_EQ(fit.truncated, c.truncated);
        EXPECT_FALSE(fit.overflows);
        if (!c.expectLines.empty()) {
            std::vector<std::string> lines;
            for (const auto& l : fit.lines) lines.push_back(Narrow(l));
            EXPECT_EQ(lines, c.expectLines);
        }
        if (c.truncated) {
            ASSERT_FALSE(fit.lines.empty());
            // The line must hold at least three characters: a shorter one would make the unsigned
            // subtraction wrap round and substr throw.
            EXPECT_EQ(Narrow(fit.lines.back()).substr(fit.lines.back().size() - 3), "...");
        }
        const Vec2 min{10.0f, 20.0f};
        // Layout gets the same text, size, box and floor as Fit above, so the glyphs are checked
        // against the very box that was fitted, with one pixel of slack.
        for (const PlacedGlyph& g :
             font_.Layout(c.text, 40.0f, min, min + c.box, TextAnchor::MiddleCenter, c.minSize)) {
            EXPECT_GE(g.min.x, min.x - 1.0f);
            EXPECT_LE(g.max.x, min.x + c.box.x + 1.0f);
            EXPECT_GE(g.min.y, min.y - 1.0f);
            EXPECT_LE(g.max.y, min.y + c.box.y + 1.0f);
        }
    }
    // A box lower than one line at the floor cannot hold it: said, not hidden.
    EXPECT_TRUE(font_.Fit("Shop", 40.0f, {400.0f, 10.0f}, 30.0f).overflows);
}

}  // namespace
}  // namespace hf
