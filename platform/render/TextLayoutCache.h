#pragma once
// The interface's texts laid out once and kept until they change. A frame's texts are looked up
// in painter's order, the n-th text of a frame in the n-th slot. A slot is fitted again (measured
// against the font: shrink, wrap, cut) only when its text, size, smallest size, box size or the
// font's bake changed, and placed again (no measuring) when only its box's position or its
// alignment changed; a frame whose texts are all unchanged does no layout at all. A text that
// appears or goes away ahead of others shifts them into new slots, and they are laid out once
// again. CPU only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/RenderScene.h"

namespace hf {

class TextLayoutCache {
public:
    /// How much layout work the current frame has done so far.
    struct Work {
        int fitted = 0;  ///< texts measured against the font
        int placed = 0;  ///< texts whose glyphs were placed again
    };

    /// Starts a frame: the next text looked up takes the first slot.
    void BeginFrame();
    /// The glyphs of the frame's next text, `text` (a Text element), in window pixels.
    const std::vector<PlacedGlyph>& Next(const UiElement& text, const FontAtlas& font);
    /// The frame's next text is not drawn (fully transparent): it keeps its slot and its layout,
    /// so the texts after it keep theirs, and its glyphs read as none this frame.
    void Skip();

    /// Texts looked up this frame, and the glyphs the n-th of them got (none past the end).
    std::size_t size() const { return used_; }
    const std::vector<PlacedGlyph>& Glyphs(std::size_t n) const;
    const Work& work() const { return work_; }

    /// Forgets every layout (the memory stays), so each text is laid out again when next looked
    /// up: the yardstick the interface benchmark compares the kept layouts with.
    void Invalidate();

private:
    struct Slot {
        // What the fit was made from.
        std::string text;
        float fontSize = 0.0f;
        float minFontSize = 0.0f;
        Vec2 boxSize{0.0f};
        std::uint64_t bake = 0;  // 0: never fitted (no bake has this number)
        FittedText fitted;
        // Where the glyphs were placed; valid only with the fit above.
        bool placed = false;
        Vec2 min{0.0f}, max{0.0f};
        TextAnchor anchor = TextAnchor::MiddleCenter;
        std::vector<PlacedGlyph> glyphs;
        bool shown = false;  // looked up, not skipped, this frame
    };

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    Work work_;
};

}  // namespace hf
