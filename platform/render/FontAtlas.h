#pragma once
// Text glyphs baked once at start from a TrueType font into one 8-bit coverage atlas: printable
// ASCII, Latin-1 letters and the Turkish letters (Ğ ğ İ ı Ş ş; Ç Ö Ü are Latin-1). CPU only; the
// renderer uploads `pixels` as a texture. A font that cannot be read leaves the atlas empty and
// every text draws nothing (one error line), never a crash.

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
    bool HasGlyph(char32_t codepoint) const;
    /// 8-bit coverage, kWidth x kHeight, row 0 at the top. A 2x2 block at (0,0) is fully
    /// covered so untextured quads can share the atlas and the batch.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Vec2 WhiteUv() const { return {0.5f / kWidth, 0.5f / kHeight}; }

    /// Width in pixels of one line of `utf8` at `size` pixels.
    float MeasureLine(std::string_view utf8, float size) const;
    /// Lays `utf8` out inside the rectangle [min, max] at `size` pixels with the given
    /// alignment; "\n" breaks lines. Unknown characters show as '?'. Text may overflow.
    std::vector<PlacedGlyph> Layout(std::string_view utf8, float size, Vec2 min, Vec2 max,
                                    TextAnchor anchor) const;

private:
    struct Glyph {
        char32_t codepoint;
        Vec2 uvMin, uvMax;
        Vec2 offsetMin, offsetMax;  // from the pen on the baseline, at kBakeSize
        float advance;
    };
    const Glyph* Find(char32_t codepoint) const;
    void ResetPixels();
    void ResetSolidBlock();

    std::vector<Glyph> glyphs_;  // sorted by codepoint
    std::vector<std::uint8_t> pixels_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
};

/// Decodes UTF-8; a malformed byte becomes U+FFFD and decoding goes on with the next byte.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace hf
