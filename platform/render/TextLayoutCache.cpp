/*
 * Hands out slots through a cursor that BeginFrame rewinds and that Next and Skip each advance by
 * one, so one of the two must run for each text to keep slots matched from frame to frame. Next
 * compares the stored inputs in two stages: a stale fit forces a new placing, while a stale
 * placing leaves the fit alone.
 */
#include "platform/render/TextLayoutCache.h"

namespace hf {

namespace {

const std::vector<PlacedGlyph> kNoGlyphs;

}  // namespace

void TextLayoutCache::BeginFrame() {
    used_ = 0;
    work_ = {};
}

const std::vector<PlacedGlyph>& TextLayoutCache::Next(const UiElement& e, const FontAtlas& font) {
    // Growing slots_ may move the slots, so a reference returned by an earlier Next must not be
    // held across this call or Skip.
    if (used_ == slots_.size()) slots_.emplace_back();
    Slot& slot = slots_[used_++];
    slot.shown = true;
    // The box's size exactly as Place is later given it, so a fit is reused only for the very
    // box it was made for.
    const Vec2 boxSize = e.max - e.min;
    if (slot.bake != font.bake() || slot.text != e.text || slot.fontSize != e.fontSize ||
        slot.minFontSize != e.minFontSize || slot.boxSize != boxSize) {
        slot.text = e.text;
        slot.fontSize = e.fontSize;
        slot.minFontSize = e.minFontSize;
        slot.boxSize = boxSize;
        slot.bake = font.bake();
        font.Fit(e.text, e.fontSize, boxSize, e.minFontSize, slot.fitted);
        // The old glyphs belong to the previous fit; without this, an unmoved box would keep
        // showing them.
        slot.placed = false;
        ++work_.fitted;
    }
    if (!slot.placed || slot.min != e.min || slot.max != e.max || slot.anchor != e.anchor) {
        slot.min = e.min;
        slot.max = e.max;
        slot.anchor = e.anchor;
        font.Place(slot.fitted, e.min, e.max, e.anchor, slot.glyphs);
        slot.placed = true;
        ++work_.placed;
    }
    return slot.glyphs;
}

void TextLayoutCache::Skip() {
    if (used_ == slots_.size()) slots_.emplace_back();
    slots_[used_++].shown = false;
}

const std::vector<PlacedGlyph>& TextLayoutCache::Glyphs(std::size_t n) const {
    return n < used_ && slots_[n].shown ? slots_[n].glyphs : kNoGlyphs;
}

void TextLayoutCache::Invalidate() {
    for (Slot& slot : slots_) slot.bake = 0;
}

}  // namespace hf
