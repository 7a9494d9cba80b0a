#pragma once
// Text glyphs baked once at start from a TrueType font into one 8-bit coverage atlas: printable
// ASCII, Latin-1 letters and the Turkish letters (Ğ ğ İ ı Ş ş; Ç Ö Ü are Latin-1). CPU only; the
// renderer uploads `pixels` as a texture. A font that cannot be read leaves the atlas empty and
// every text draws nothing (one error line), never a crash.
//
// Laying a text out is two steps: Fit measures it against the font (shrinks, wraps, cuts) and
// depends only on the text, its sizes and its box's size; Place turns the fitted lines into glyph
// quads at the box's position without measuring anything. TextLayoutCache keeps both per text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace hf {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A text fitted to its box: the size it is drawn at and its lines.
struct FittedText {
    float size = 0.0f;
    std::vector<std::u32string> lines;
    /// Each line's width at `size`, pixels (empty when the font is not loaded).
    std::vector<float> widths;
    /// Shrinking and wrapping were not enough: the last line ends in "...".
    bool truncated = false;
    /// The lines still overflow the box (a box lower than one line at the smallest size).
    bool overflows = false;
    /// The laid-out block's size, pixels.
    Vec2 extent{0.0f};
};

/// One glyph placed by TextLayout, in pixels (origin top left, y down) and atlas UVs.
struct PlacedGlyph {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
};

class FontAtlas {
public:
    /// Pixel height the glyphs are baked at; texts of other sizes are scaled from it.
    static constexpr float kBakeSize = 64.0f;
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 1024;

    static constexpr const char* kDefaultFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    FontAtlas() { ResetPixels(); }

    /// Reads and bakes the font file; false (one error line) when it cannot.
    bool LoadFile(const std::string& path);
    /// Bakes from font file bytes held by the caller for the duration of the call.
    bool LoadMemory(const std::vector<unsigned char>& ttf);

    bool loaded() const { return !glyphs_.empty(); }
    /// Which bake the glyphs come from: every load (or failed load) of any atlas gets a number
    /// no other has had, so a layout kept from an older font is known to be stale.
    std::uint64_t bake() const { return bake_; }
    bool HasGlyph(char32_t codepoint) const;
    /// 8-bit coverage, kWidth x kHeight, row 0 at the top. A 2x2 block at (0,0) is fully
    /// covered so untextured quads can share the atlas and the batch.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Vec2 WhiteUv() const { return {0.5f / kWidth, 0.5f / kHeight}; }

    /// Width in pixels of one line of `utf8` at `size` pixels.
    float MeasureLine(std::string_view utf8, float size) const;
    /// Fits `utf8` into a box of `box` pixels, starting from `size`: as it is when it fits;
    /// else shrunk, never below `minSize`; else wrapped at spaces at that size; else cut with
    /// "..." after the last line that fits. "\n" always breaks a line.
    FittedText Fit(std::string_view utf8, float size, Vec2 box, float minSize) const;
    /// The same into `out`, whose lists are reused: refitting a text of one line whose box or
    /// size moves (a label over an enemy) allocates nothing.
    void Fit(std::string_view utf8, float size, Vec2 box, float minSize, FittedText& out) const;
    /// Places the lines of `fitted` (from Fit on this bake, for a box of `max - min`) inside the
    /// rectangle [min, max] with the given alignment, into `out` (cleared first). Unknown
    /// characters show as '?'.
    void Place(const FittedText& fitted, Vec2 min, Vec2 max, TextAnchor anchor,
               std::vector<PlacedGlyph>& out) const;
    /// Fit and Place in one: `utf8` fitted from `size` down to `minSize` (0: no lower bound).
    std::vector<PlacedGlyph> Layout(std::string_view utf8, float size, Vec2 min, Vec2 max,
                                    TextAnchor anchor, float minSize = 0.0f) const;

private:
    struct Glyph {
        char32_t codepoint;
        Vec2 uvMin, uvMax;
        Vec2 offsetMin, offsetMax;  // from the pen on the baseline, at kBakeSize
        float advance;
    };
    const Glyph* Find(char32_t codepoint) const;
    /// Find, with '?' standing in for a missing glyph.
    const Glyph* GlyphOrQuestion(char32_t codepoint) const;
    float Width(const std::u32string& line, float size) const;
    float BlockHeight(std::size_t lines, float size) const;
    void ResetPixels();
    void ResetSolidBlock();

    std::vector<Glyph> glyphs_;  // sorted by codepoint
    std::vector<std::uint8_t> pixels_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    std::uint64_t bake_ = 0;
};

/// Decodes UTF-8; a malformed byte becomes U+FFFD and decoding goes on with the next byte.
std::u32string DecodeUtf8(std::string_view utf8);
/// The same into `out` (cleared first, its memory kept).
void DecodeUtf8(std::string_view utf8, std::u32string& out);

}  // namespace hf
