/*
 * Bakes a TrueType font into a one-channel pixel atlas with stb_truetype and lays out UTF-8 text
 * as textured quads from it. Loading fills the pixels, the vertical metrics and a glyph list
 * sorted by codepoint, all at one bake size; later sizes are scaled from that. Fit splits a text
 * into lines and finds a size, wrapping or cut that suits a box, and Place turns its result into
 * quads. Place relies on the line widths Fit measured, so a fitted text belongs to the atlas state
 * that produced it. Without a loaded font the atlas still holds a solid block for untextured
 * quads, and texts yield no glyphs.
 */
#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace hf {

namespace {

// A position in this list is also the index of the packed glyph, so the two must stay in step. The
// list has 95 + 96 + 15 = 206 distinct entries and is not sorted: 0x2026 comes before 0x2013.
std::vector<int> BakedCodepoints() {
    std::vector<int> out;
    for (int c = 32; c <= 126; ++c) out.push_back(c);
    for (int c = 0xA0; c <= 0xFF; ++c) out.push_back(c);  // Latin-1: Ç Ö Ü ç ö ü and friends
    for (int c : {0x011E, 0x011F, 0x0130, 0x0131, 0x015E, 0x015F,  // Ğ ğ İ ı Ş ş
                  0x2026, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x20BA, 0xFFFD}) {
        out.push_back(c);
    }
    return out;
}

constexpr int kReservedRows = 4;  // the solid block for untextured quads lives here

// One counter serves all atlases, so no two bakes in a run share a number. The first is 1, which
// leaves 0 free.
std::uint64_t NextBake() {
    static std::atomic<std::uint64_t> bakes{0};
    return ++bakes;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // Each codepoint uses up at least one byte, so the byte count is always room enough.
    out.reserve(s.size());
    DecodeUtf8(s, out);
    return out;
}

// Replaces the contents of `out`. A malformed sequence yields one U+FFFD and moves on by a single
// byte, so the next valid character is found again: the bytes E2 82 41 give two U+FFFD and then an
// A.
void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1Fu;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0Fu;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07u;
        } else {
            // Continuation bytes without a lead byte end up here, as do bytes from F8 up.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Checked before any following byte is read, so a sequence cut off by the end of the text
        // is malformed rather than read past the end.
        bool ok = i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
            } else {
                // Each continuation byte adds six bits. Ğ is C4 9E: the lead leaves 4, and 4 * 64
                // + 0x1E is 0x11E.
                cp = (cp << 6) | (b & 0x3Fu);
            }
        }
        // Overlong forms and surrogates are malformed too.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the number of continuation bytes. C1 81 would decode to 0x41, below
        // the 0x80 that two bytes must reach, so it is rejected.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// Starts every load and also serves a missing file. Dropping the glyphs together with the pixels
// keeps old texture coordinates from pointing into an empty image.
void FontAtlas::ResetPixels() {
    bake_ = NextBake();
    glyphs_.clear();
    pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
    ResetSolidBlock();
}

// Fills the top left 2 x 2 pixels, inside the reserved rows. The pixels must be allocated first.
void FontAtlas::ResetSolidBlock() {
    for (std::size_t y = 0; y < 2; ++y) {
        for (std::size_t x = 0; x < 2; ++x) pixels_[y * kWidth + x] = 255;
    }
}

bool FontAtlas::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Renderer: cannot read font ", path, "; texts will not show");
        // Even without a font the solid block has to exist, or untextured quads would have nothing
        // to sample.
        ResetPixels();
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    return LoadMemory(bytes);
}

// The previous font is gone as soon as this starts, so a failed load leaves no glyphs rather than
// the old ones. True means that at least one glyph can be shown.
bool FontAtlas::LoadMemory(const std::vector<unsigned char>& ttf) {
    ResetPixels();
    stbtt_fontinfo info;
    // The size test comes first because the calls after it read the file's header. For a font
    // collection, index 0 picks the first face.
    if (ttf.size() < 12 || stbtt_GetFontOffsetForIndex(ttf.data(), 0) < 0 ||
        stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) == 0) {
        Log::Error("Renderer: the font file is not a TrueType font; texts will not show");
        return false;
    }
    const std::vector<int> codepoints = BakedCodepoints();
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_context pack;
    // The packer gets only the part of the buffer below the reserved rows, so its coordinates
    // count from there. One pixel of padding keeps neighbouring glyphs from bleeding into each
    // other when sampled.
    if (stbtt_PackBegin(&pack, pixels_.data() + kReservedRows * kWidth, kWidth,
                        kHeight - kReservedRows, kWidth, 1, nullptr) == 0) {
        Log::Error("Renderer: cannot start the glyph atlas");
        return false;
    }
    // Twice the horizontal resolution keeps letters smooth at fractional pen positions; the quads
    // read back later already allow for it.
    stbtt_PackSetOversampling(&pack, 2, 1);
    stbtt_pack_range range{};
    range.font_size = kBakeSize;
    range.first_unicode_codepoint_in_range = 0;
    // With an explicit list set, the packer ignores the first codepoint above. The cast is needed
    // because the stb field is not const; the packer only reads the list.
    range.array_of_unicode_codepoints = const_cast<int*>(codepoints.data());
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    const int ok = stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1);
    stbtt_PackEnd(&pack);
    if (ok == 0) {
        // Some glyphs did not fit; the ones that did still show.
        Log::Warning("Renderer: the glyph atlas is full; some letters will be missing");
    }
    ResetSolidBlock();

    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale;
    // stb gives the descent as a negative number, below the baseline. The height of a line is
    // therefore ascent minus descent: 30 and -8 make 38.
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(lineGap) * scale;

    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        // The packer would have drawn the font's missing-glyph box for these. Leaving them out
        // lets HasGlyph answer truthfully and GlyphOrQuestion step in.
        if (stbtt_FindGlyphIndex(&info, codepoints[i]) == 0) continue;  // not in this font
        // The call below moves x on by the glyph's advance; starting from 0 leaves exactly that
        // advance in x, and the quad relative to the pen and baseline.
        float x = 0.0f, y = 0.0f;
        stbtt_aligned_quad q;
        // Packed rectangles are relative to the reserved rows; shift them back into the atlas.
        stbtt_GetPackedQuad(packed.data(), kWidth, kHeight - kReservedRows, static_cast<int>(i), &x,
                            &y, &q, 0);
        // If the atlas were 1024 rows high, the packer would see 1020: its t of 0.5 is row 510,
        // which is row 514 of the whole atlas, or 514 / 1024.
        const float vShift = static_cast<float>(kReservedRows) / kHeight;
        const float vScale = static_cast<float>(kHeight - kReservedRows) / kHeight;
        Glyph g;
        g.codepoint = static_cast<char32_t>(codepoints[i]);
        g.uvMin = {q.s0, vShift + q.t0 * vScale};
        g.uvMax = {q.s1, vShift + q.t1 * vScale};
        g.offsetMin = {q.x0, q.y0};
        g.offsetMax = {q.x1, q.y1};
        g.advance = x;
        glyphs_.push_back(g);
    }
    // Find does a binary search and depends on this order.
    std::sort(glyphs_.begin(), glyphs_.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    return !glyphs_.empty();
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                               [](const Glyph& g, char32_t c) { return g.codepoint < c; });
    return (it != glyphs_.end() && it->codepoint == codepoint) ? &*it : nullptr;
}

bool FontAtlas::HasGlyph(char32_t codepoint) const { return Find(codepoint) != nullptr; }

float FontAtlas::MeasureLine(std::string_view utf8, float size) const {
    std::u32string line = DecodeUtf8(utf8);
    // Only the text before the first line break is measured.
    if (const std::size_t end = line.find(U'\n'); end != std::u32string::npos) line.resize(end);
    return Width(line, size);
}

// May still return nullptr, when the font has no question mark either; callers then skip the
// character without moving the pen.
const FontAtlas::Glyph* FontAtlas::GlyphOrQuestion(char32_t codepoint) const {
    const Glyph* g = Find(codepoint);
    return g != nullptr ? g : Find(U'?');
}

// A plain sum of advances, without kerning. Place moves its pen by the same rule, which is why a
// line drawn is as wide as the line measured.
float FontAtlas::Width(const std::u32string& line, float size) const {
    const float s = size / kBakeSize;
    float width = 0.0f;
    for (char32_t c : line) {
        if (const Glyph* g = GlyphOrQuestion(c)) width += g->advance * s;
    }
    return width;
}

// The line gap counts only between lines, not after the last. With ascent 30, descent -8 and gap 2
// at the bake size, three lines take 2 * 40 + 38 = 118.
float FontAtlas::BlockHeight(std::size_t lines, float size) const {
    if (lines == 0) return 0.0f;
    const float s = size / kBakeSize;
    return static_cast<float>(lines - 1) * (ascent_ - descent_ + lineGap_) * s +
           (ascent_ - descent_) * s;
}

namespace {

/// The lines of `utf8` into `lines`, whose strings are reused: a text of one line, the most
/// common, is decoded straight into the first and allocates nothing once it has been as long.
void SplitLines(std::string_view utf8, std::vector<std::u32string>& lines) {
    lines.resize(1);
    DecodeUtf8(utf8, lines[0]);
    if (lines[0].find_first_of(U"\r\n") == std::u32string::npos) return;
    // A copy, because the text sits in the first of the very strings that are about to be reset.
    const std::u32string text = lines[0];
    lines.assign(1, std::u32string());
    for (char32_t c : text) {
        // Windows line ends work because the carriage return is dropped. A line break at the end
        // gives an empty last line, which counts towards the height.
        if (c == U'\n') {
            lines.emplace_back();
        } else if (c != U'\r') {
            lines.back().push_back(c);
        }
    }
}

}  // namespace

FittedText FontAtlas::Fit(std::string_view utf8, float size, Vec2 box, float minSize) const {
    FittedText out;
    Fit(utf8, size, box, minSize, out);
    return out;
}

// Tries the gentlest remedy first: the text as it is, then shrunk, then wrapped at the smallest
// size, and finally cut. Each way out of these goes through measure and finish, so widths, extent
// and overflows describe the final lines.
void FontAtlas::Fit(std::string_view utf8, float size, Vec2 box, float minSize,
                    FittedText& out) const {
    out.size = size;
    out.widths.clear();
    out.truncated = false;
    out.overflows = false;
    out.extent = Vec2(0.0f);
    SplitLines(utf8, out.lines);
    // Leaves one or more lines but no widths; Place takes the mismatch as a sign to draw nothing.
    // The negated test also catches a NaN size.
    if (glyphs_.empty() || !(size > 0.0f)) return;
    // Every line is measured once per size tried; the widths of the last try are kept for Place.
    auto measure = [&] {
        out.widths.clear();
        for (const auto& line : out.lines) out.widths.push_back(Width(line, out.size));
    };
    auto widest = [&] {
        float w = 0.0f;
        for (float lineWidth : out.widths) w = std::max(w, lineWidth);
        return w;
    };
    auto fits = [&] {
        return widest() <= box.x + 0.01f &&
               BlockHeight(out.lines.size(), out.size) <= box.y + 0.01f;
    };
    // The tolerance here is wider than in fits, so half a unit of excess is not reported as
    // overflow.
    auto finish = [&] {
        out.extent = {widest(), BlockHeight(out.lines.size(), out.size)};
        out.overflows = out.extent.x > box.x + 0.5f || out.extent.y > box.y + 0.5f;
    };
    measure();
    if (fits()) {
        finish();
        return;
    }

    // Shrink: width and height scale with the size, so one ratio says how far.
    const float floor = std::clamp(minSize, 0.0f, size);
    const float w = widest();
    const float h = BlockHeight(out.lines.size(), size);
    // A text 200 x 30 in a box of 100 x 20 gives min(0.5, 0.67) = 0.5, so the width decides. An
    // empty text has no width and imposes no limit there.
    const float ratio = std::min(w > 0.0f ? box.x / w : 1.0f, h > 0.0f ? box.y / h : 1.0f);
    if (size * ratio >= floor && ratio > 0.0f) {
        // The factor 0.999 leaves a little slack, so rounding does not push the text past the edge
        // again.
        out.size = size * ratio * 0.999f;
        measure();
        finish();
        return;
    }

    // Wrap at spaces at the smallest size.
    out.size = floor > 0.0f ? floor : size * std::max(ratio, 0.01f);
    // A box with zero or negative width or height gets here even when the minimum size is 0; the
    // size is then a hundredth of the one asked for, which keeps it above zero.
    std::vector<std::u32string> wrapped;
    for (const auto& line : out.lines) {
        std::u32string current;
        std::u32string word;
        // Adds a word to the current line if it still fits, otherwise closes that line and starts
        // the next with the word. A first word is taken whatever its width, so long words are not
        // split here. Empty pieces are ignored, which folds runs of spaces into one.
        auto place = [&](const std::u32string& piece) {
            if (piece.empty()) return;
            std::u32string joined = current;
            if (!joined.empty()) joined += U' ';
            joined += piece;
            if (current.empty() || Width(joined, out.size) <= box.x) {
                current = joined;
            } else {
                wrapped.push_back(current);
                current = piece;
            }
        };
        for (char32_t c : line) {
            if (c == U' ') {
                place(word);
                word.clear();
            } else {
                word.push_back(c);
            }
        }
        // The last word has no space after it and must be placed by hand. The line is then stored
        // even when empty, so blank lines survive wrapping.
        place(word);
        wrapped.push_back(current);
    }
    out.lines = std::move(wrapped);
    measure();
    if (fits()) {
        finish();
        return;
    }

    // Cut: keep the lines that fit in height, and end the last one with "..." inside the width.
    std::size_t keep = out.lines.size();
    while (keep > 1 && BlockHeight(keep, out.size) > box.y) --keep;
    // At least one line is kept, even if it is taller than the box; finish then reports that as
    // overflow.
    const bool dropped = keep < out.lines.size();
    out.lines.resize(keep);
    std::u32string& last = out.lines.back();
    const std::u32string dots = U"...";
    if (Width(last, out.size) > box.x || dropped) {
        while (!last.empty() && Width(last + dots, out.size) > box.x) last.pop_back();
        while (!last.empty() && last.back() == U' ') last.pop_back();
        // Spaces at the end were removed first so the dots follow a letter directly. In a very
        // narrow box all letters may go and the dots stand alone.
        last += dots;
        out.truncated = true;
    }
    measure();
    finish();
}

// Works with y pointing down and replaces the contents of `out`. Nothing is clipped: a text that
// overflows is placed past the box's edges.
void FontAtlas::Place(const FittedText& fitted, Vec2 min, Vec2 max, TextAnchor anchor,
                      std::vector<PlacedGlyph>& out) const {
    out.clear();
    const std::vector<std::u32string>& lines = fitted.lines;
    if (glyphs_.empty() || !(fitted.size > 0.0f) || fitted.widths.size() != lines.size()) return;
    const float s = fitted.size / kBakeSize;
    const float lineHeight = (ascent_ - descent_ + lineGap_) * s;
    const float blockHeight = BlockHeight(lines.size(), fitted.size);
    // Reads the anchor as a cell of a 3 x 3 grid, row by row from the top left, so 5 means row 1,
    // column 2: middle right. The enum's order must not change.
    const int row = static_cast<int>(anchor) / 3;
    const int column = static_cast<int>(anchor) % 3;
    float top = min.y;
    if (row == 1) top = 0.5f * (min.y + max.y - blockHeight);
    if (row == 2) top = max.y - blockHeight;

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const float width = fitted.widths[l];
        float pen = min.x;
        if (column == 1) pen = 0.5f * (min.x + max.x - width);
        if (column == 2) pen = max.x - width;
        // The first baseline lies one ascent below the top of the block. Glyph offsets are
        // relative to the baseline, so parts above it have negative y.
        const float baseline = top + ascent_ * s + static_cast<float>(l) * lineHeight;
        for (char32_t c : lines[l]) {
            const Glyph* g = GlyphOrQuestion(c);
            if (g == nullptr) continue;
            if (g->offsetMax.x > g->offsetMin.x) {  // spaces have no quad
                out.push_back({{pen + g->offsetMin.x * s, baseline + g->offsetMin.y * s},
                               {pen + g->offsetMax.x * s, baseline + g->offsetMax.y * s},
                               g->uvMin,
                               g->uvMax});
            }
            // Outside the test for a visible quad, because a space must move the pen too.
            pen += g->advance * s;
        }
    }
}

std::vector<PlacedGlyph> FontAtlas::Layout(std::string_view utf8, float size, Vec2 min, Vec2 max,
                                           TextAnchor anchor, float minSize) const {
    std::vector<PlacedGlyph> out;
    if (glyphs_.empty() || !(size > 0.0f)) return out;
    // The box handed to Fit is the size of the same rectangle that Place aligns in.
    Place(Fit(utf8, size, max - min, minSize), min, max, anchor, out);
    return out;
}

}  // namespace hf
