#pragma once
// Turns the interface elements of a frame into one triangle list over the glyph atlas, so the
// whole interface is a single draw call. CPU only; fills are clipped here, not in a shader.

#include <cstdint>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/RenderScene.h"

namespace hf {

struct UiVertex {
    Vec2 position;  // window pixels, y down
    Vec2 uv;
    std::uint8_t rgba[4];
};

class UiBatch {
public:
    void Clear() { vertices_.clear(); }
    /// Appends one element. Rects use the atlas's solid texel; a fill amount outside 0..1 is
    /// clamped and NaN counts as 0.
    void Add(const UiElement& element, const FontAtlas& font);
    /// A solid rectangle.
    void AddRect(Vec2 min, Vec2 max, Vec4 color, Vec2 whiteUv);
    const std::vector<UiVertex>& vertices() const { return vertices_; }

private:
    void AddFilledRect(const UiElement& e, Vec2 whiteUv);
    void AddRadial(const UiElement& e, float amount, Vec2 whiteUv);
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Vec2 uv, const std::uint8_t rgba[4]);

    std::vector<UiVertex> vertices_;
};

}  // namespace hf
