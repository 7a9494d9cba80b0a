// Texts keep their layouts from frame to frame, and lay out again when what they depend on
// changes.
#include "platform/render/TextLayoutCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/UiBatch.h"

namespace hf {
namespace {

constexpr const char* kMonoFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

bool SameGlyphs(const std::vector<PlacedGlyph>& a, const std::vector<PlacedGlyph>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].min != b[i].min || a[i].max != b[i].max || a[i].uvMin != b[i].uvMin ||
            a[i].uvMax != b[i].uvMax)
            return false;
    }
    return true;
}

UiElement Label(std::string text, Vec2 min, Vec2 max, float size, float minSize = 0.0f) {
    UiElement e;
    e.kind = UiElement::Kind::Text;
    e.text = std::move(text);
    e.min = min;
    e.max = max;
    e.fontSize = size;
    e.minFontSize = minSize;
    return e;
}

class TextLayoutCacheWithDejaVu : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::ifstream(FontAtlas::kDefaultFontPath) || !std::ifstream(kMonoFontPath))
            GTEST_SKIP() << "fonts not installed";
        ASSERT_TRUE(font_.LoadFile(FontAtlas::kDefaultFontPath));
    }
    /// The glyphs a fresh layout of `e` gets.
    std::vector<PlacedGlyph> Fresh(const UiElement& e) const {
        return font_.Layout(e.text, e.fontSize, e.min, e.max, e.anchor, e.minFontSize);
    }
    FontAtlas font_;
};

// A frame of the shop's coin counter between two labels: the unchanged frame lays nothing out,
// and each change refits (or only re-places) the counter alone, exactly as a fresh layout would.
TEST_F(TextLayoutCacheWithDejaVu, AChangedTextLaysOutAgainAndAnUnchangedFrameDoesNoLayout) {
    struct Case {
        const char* what;
        std::function<void(UiElement&, FontAtlas&)> change;
        int fitted, placed;
    };
    // The counter starts shrunk to fit its box (its floor is 20).
    const Case cases[] = {
        {"the counter counts up", [](UiElement& e, FontAtlas&) { e.text = "1250"; }, 1, 1},
        {"its box grows taller", [](UiElement& e, FontAtlas&) { e.max.y += 40.0f; }, 1, 1},
        {"its box narrows", [](UiElement& e, FontAtlas&) { e.max.x -= 20.0f; }, 1, 1},
        {"its font size falls (it fits unshrunk)",
         [](UiElement& e, FontAtlas&) { e.fontSize = 24.0f; }, 1, 1},
        {"its floor rises (it is cut)", [](UiElement& e, FontAtlas&) { e.minFontSize = 38.0f; }, 1,
         1},
        {"another font is baked",
         [](UiElement&, FontAtlas& font) { ASSERT_TRUE(font.LoadFile(kMonoFontPath)); }, 3, 3},
        {"its box moves",
         [](UiElement& e, FontAtlas&) {
             e.min.x += 7.0f;
             e.max.x += 7.0f;
         },
         0, 1},
        {"its alignment changes",
         [](UiElement& e, FontAtlas&) { e.anchor = TextAnchor::UpperRight; }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(font_.LoadFile(FontAtlas::kDefaultFontPath));
        std::vector<UiElement> frame = {
            Label("Outfits", {0, 0}, {300, 60}, 40.0f),
            Label("100", {20, 100}, {80, 160}, 40.0f, 20.0f),
            Label("Random item", {0, 200}, {300, 260}, 40.0f),
        };
        TextLayoutCache cache;
        auto draw = [&] {
            cache.BeginFrame();
            std::vector<std::vector<PlacedGlyph>> out;
            for (const UiElement& e : frame) out.push_back(cache.Next(e, font_));
            return out;
        };
        const auto first = draw();
        EXPECT_EQ(cache.work().fitted, 3);
        ASSERT_TRUE(SameGlyphs(first[1], Fresh(frame[1])));
        ASSERT_LT(font_.Fit("100", 40.0f, {60.0f, 60.0f}, 20.0f).size, 39.0f) << "shrunk";
        const auto second = draw();
        EXPECT_EQ(cache.work().fitted, 0);
        EXPECT_EQ(cache.work().placed, 0);
        for (std::size_t i = 0; i < frame.size(); ++i) EXPECT_TRUE(SameGlyphs(second[i], first[i]));

        c.change(frame[1], font_);
        const auto third = draw();
        EXPECT_EQ(cache.work().fitted, c.fitted);
        EXPECT_EQ(cache.work().placed, c.placed);
        EXPECT_FALSE(SameGlyphs(third[1], first[1])) << "the case must change the counter";
        for (std::size_t i = 0; i < frame.size(); ++i) {
            EXPECT_TRUE(SameGlyphs(third[i], Fresh(frame[i]))) << i;
            EXPECT_TRUE(SameGlyphs(cache.Glyphs(i), third[i])) << i;
        }
    }
}

// A text fading in from fully transparent: while hidden it draws no glyphs and the texts after
// it keep their slots, so nothing else lays out again when it shows.
TEST_F(TextLayoutCacheWithDejaVu, AHiddenTextKeepsTheSlotsOfTheTextsAfterIt) {
    UiElement hint = Label("Hold to shoot", {0, 0}, {400, 60}, 40.0f);
    UiElement coins = Label("100", {0, 100}, {200, 160}, 40.0f);
    UiBatch batch;
    hint.color.a = 0.0f;
    for (int i = 0; i < 2; ++i) {
        batch.Clear();
        batch.Add(hint, font_);
        batch.Add(coins, font_);
    }
    EXPECT_EQ(batch.texts().work().fitted, 0);
    ASSERT_EQ(batch.texts().size(), 2u);
    EXPECT_TRUE(batch.texts().Glyphs(0).empty());
    EXPECT_TRUE(SameGlyphs(batch.texts().Glyphs(1), Fresh(coins)));
    EXPECT_TRUE(batch.texts().Glyphs(2).empty()) << "past the frame's texts";

    hint.color.a = 1.0f;
    batch.Clear();
    batch.Add(hint, font_);
    batch.Add(coins, font_);
    EXPECT_EQ(batch.texts().work().fitted, 1) << "only the hint";
    EXPECT_TRUE(SameGlyphs(batch.texts().Glyphs(0), Fresh(hint)));
}

// The batch draws a kept layout exactly as a fresh one, so pictures do not change.
TEST_F(TextLayoutCacheWithDejaVu, TheBatchDrawsKeptLayoutsAsFreshOnes) {
    const UiElement e = Label("Daily challenge", {13.3f, 7.1f}, {143.9f, 61.7f}, 40.0f, 14.0f);
    UiBatch fresh;
    fresh.Add(e, font_);
    UiBatch kept;
    for (int i = 0; i < 3; ++i) {
        kept.Clear();
        kept.Add(e, font_);
    }
    EXPECT_EQ(kept.texts().work().fitted, 0);
    ASSERT_EQ(kept.vertices().size(), fresh.vertices().size());
    ASSERT_FALSE(kept.vertices().empty());
    for (std::size_t i = 0; i < kept.vertices().size(); ++i) {
        EXPECT_EQ(kept.vertices()[i].position, fresh.vertices()[i].position) << i;
        EXPECT_EQ(kept.vertices()[i].uv, fresh.vertices()[i].uv) << i;
    }
}

}  // namespace
}  // namespace hf
