#pragma once
// What one frame shows, as plain data: the camera, the light, the mesh instances and the
// interface in painter's order. SceneCollector fills it from the world each frame; the renderer
// draws exactly this and nothing else, so a test can also fill it by hand.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/MeshData.h"
#include "platform/render/PictureAtlas.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/UiViewport.h"

namespace hf {

struct RenderCamera {
    Vec3 position{0.0f, 1.0f, -10.0f};
    Quat rotation = IdentityRotation();
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Vec4 background{0.19f, 0.30f, 0.47f, 1.0f};
    /// The sky's top; alpha 0 clears to the flat background instead.
    Vec4 sky{0.0f};
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    float edgeFlash = 0.0f;
};

struct RenderLight {
    /// The way the light travels (towards the lit surfaces), unit length.
    Vec3 direction = glm::normalize(Vec3(0.3f, -1.0f, 0.5f));
    Vec3 color{1.0f, 0.96f, 0.90f};
    Vec3 ambient{0.38f, 0.40f, 0.45f};
    Vec3 groundAmbient{0.30f, 0.32f, 0.36f};
    bool shadows = false;
};

/// How the pixels of a mesh are painted: a pattern in world units (see SurfacePattern), or
/// unlit in its own colour.
enum class MeshSurface : std::uint8_t { Plain, Tiles, Planks, Ripples, Grass, Snow, Boards, Unlit };

struct MeshInstance {
    MeshKind mesh = MeshKind::Box;
    Mat4 model{1.0f};
    /// The colour of the mesh's first region (all of most meshes; a figure's shirt).
    Vec4 color{1.0f};
    /// The other regions: a figure's skin, shorts and shoes; a gun's metal and grip.
    std::array<Vec4, kMeshRegions - 1> regionColors{Vec4(1.0f), Vec4(1.0f), Vec4(1.0f)};
    MeshSurface surface = MeshSurface::Plain;
    bool castsShadow = true;
    /// Figures: the index of the first of their kFigureBones matrices in RenderScene::bones
    /// (the bones' world matrices; `model` is then unused); -1 for rigid meshes.
    int firstBone = -1;
};

enum class UiFill : std::uint8_t { None, Horizontal, Vertical, Radial };

/// One interface element in window pixels (origin top left, y down).
struct UiElement {
    enum class Kind : std::uint8_t { Rect, Text };
    Kind kind = Kind::Rect;
    Vec2 min{0.0f}, max{0.0f};
    Vec4 color{1.0f};
    // Rect: how much of it shows. origin 0 = from the left / bottom / top for radial.
    UiFill fill = UiFill::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    /// Rect: the sprite's shape (its coverage times the colour); None is a plain rectangle.
    SpriteShape sprite = SpriteShape::None;
    /// Rect: the corner of a rounded box, pixels; 0 lets the box's shorter side decide.
    float corner = 0.0f;
    /// Rect: a cell of the picture atlas (see PictureAtlas.h), drawn in its own colours times
    /// `pictureColor` as the largest square centred in the box; where the atlas has no such
    /// cell the sprite shows instead, in `color`. -1 for none.
    int picture = -1;
    Vec4 pictureColor{1.0f};
    // Text.
    std::string text;
    float fontSize = 0.0f;     // window pixels
    float minFontSize = 0.0f;  // window pixels: the text may shrink to fit down to this
    TextAnchor anchor = TextAnchor::MiddleCenter;
};

struct RenderScene {
    bool hasCamera = false;
    RenderCamera camera;
    RenderLight light;
    std::vector<MeshInstance> meshes;
    std::vector<Mat4> bones;
    std::vector<UiElement> ui;
    /// Where the 9:16 game area sits in the window; everything is drawn inside it.
    UiViewport viewport;
    /// The pictures the interface's cells come from; the renderer draws them again whenever
    /// the book changed. Not owned; null for none.
    const PictureBook* pictures = nullptr;

    /// Starts a frame. The texts' strings are kept for the next frame's texts (see TextString).
    void Clear() {
        hasCamera = false;
        camera = {};
        light = {};
        meshes.clear();
        bones.clear();
        // The first text's string goes on top, so the n-th text of the next frame gets the n-th
        // one's back; strings no text took this frame stay below, in their order, for the texts
        // past this frame's last.
        for (auto e = ui.rbegin(); e != ui.rend(); ++e) {
            if (e->kind == UiElement::Kind::Text) spareTexts_.push_back(std::move(e->text));
        }
        ui.clear();
        pictures = nullptr;
    }
    /// A copy of `text` for the frame's next text element, made in the string the text in its
    /// place had last frame: a frame showing the texts of the last allocates nothing for them.
    std::string TextString(std::string_view text) {
        std::string s;
        if (!spareTexts_.empty()) {
            s = std::move(spareTexts_.back());
            spareTexts_.pop_back();
        }
        s.assign(text);
        return s;
    }
    void AddRect(Vec2 min, Vec2 max, Vec4 color) {
        UiElement e;
        e.min = min;
        e.max = max;
        e.color = color;
        ui.push_back(std::move(e));
    }
    void AddSprite(SpriteShape shape, Vec2 min, Vec2 max, Vec4 color) {
        AddRect(min, max, color);
        ui.back().sprite = shape;
    }
    void AddText(std::string_view text, Vec2 min, Vec2 max, float size, Vec4 color,
                 TextAnchor anchor = TextAnchor::MiddleCenter) {
        UiElement e;
        e.kind = UiElement::Kind::Text;
        e.min = min;
        e.max = max;
        e.color = color;
        e.text = TextString(text);
        e.fontSize = size;
        e.anchor = anchor;
        ui.push_back(std::move(e));
    }

private:
    std::vector<std::string> spareTexts_;
};

}  // namespace hf
