#pragma once
// Turns the interface elements of a frame into one triangle list over the glyph atlas, so the
// whole interface is a single draw call. CPU only; fills are clipped here, not in a shader.
// Texts keep their layouts from frame to frame (see TextLayoutCache): Clear starts a frame.

#include <cstdint>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/RenderScene.h"
#include "platform/render/TextLayoutCache.h"

namespace hf {

struct UiVertex {
    Vec2 position;  // window pixels, y down
    Vec2 uv;
    std::uint8_t rgba[4];
};

class UiBatch {
public:
    /// Starts a frame: no vertices, and the texts are looked up from the first again.
    void Clear() {
        vertices_.clear();
        texts_.BeginFrame();
    }
    /// Sprite UVs are moved this far along u, so the shader tells them from glyph UVs and one
    /// draw serves both atlases.
    static constexpr float kSpriteUvShift = 2.0f;
    /// Picture UVs are moved further, for the third atlas.
    static constexpr float kPictureUvShift = 4.0f;

    /// Appends one element. Plain rects use the glyph atlas's solid texel, sprites their cell of
    /// the sprite atlas (fills clip the sprite, they never squeeze it); a fill amount outside
    /// 0..1 is clamped and NaN counts as 0. The rounded button box is nine-sliced, so its
    /// corners stay round at any aspect.
    void Add(const UiElement& element, const FontAtlas& font, const SpriteAtlas* sprites = nullptr,
             const PictureAtlas* pictures = nullptr);
    /// A solid rectangle.
    void AddRect(Vec2 min, Vec2 max, Vec4 color, Vec2 whiteUv);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    /// The layouts of the texts added since Clear, in the order they were added.
    const TextLayoutCache& texts() const { return texts_; }
    TextLayoutCache& texts() { return texts_; }

private:
    /// The share of the sprite cell each corner of a nine-sliced rounded box takes.
    static constexpr float kNineSliceCorner = 0.25f;

    void AddFilledRect(const UiElement& e);
    void AddNineSlice(const UiElement& e);
    void AddGlyphs(const std::vector<PlacedGlyph>& glyphs, Vec2 offset, const std::uint8_t rgba[4]);
    void AddRadial(const UiElement& e, float amount);
    void AddPicture(const UiElement& e, const PictureAtlas& pictures);
    void Quad(Vec2 min, Vec2 max, const std::uint8_t rgba[4]);
    void Triangle(Vec2 a, Vec2 b, Vec2 c, const std::uint8_t rgba[4]);
    /// The UV of a point of the current element's rectangle.
    Vec2 UvAt(Vec2 p) const;

    // The current element's rectangle and the UV box it maps to (a single texel for plain rects).
    Vec2 rectMin_{0.0f}, rectSize_{1.0f}, uvMin_{0.0f}, uvMax_{0.0f};

    std::vector<UiVertex> vertices_;
    TextLayoutCache texts_;
};

}  // namespace hf
