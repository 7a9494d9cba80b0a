#pragma once
// What one picture of the gallery shows, measured from the world and the frame that was drawn:
// where the character and the current target are on screen, how much of the target's body can be
// seen, and every text with whether it fits its box. moments.json holds one of these per picture.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderScene.h"
#include "platform/render/TextLayoutCache.h"

namespace hf {
class World;
}

namespace hf::app {

/// A rectangle in window pixels: x, y (top left), width, height.
struct PixelRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

struct ShotText {
    std::string text;
    PixelRect rect;
    bool fits = true;
};

struct ShotTarget {
    /// "enemy" or "boss".
    std::string kind;
    PixelRect rect;
    /// Share (0..1) of the sample points on the target's body that are in the frame and not
    /// behind a wall or the character.
    float visible = 0.0f;
};

struct GalleryShot {
    std::string name;
    std::string scene;
    /// The PNG's file name, beside moments.json.
    std::string picture;
    std::optional<PixelRect> player;
    std::optional<ShotTarget> target;
    std::vector<ShotText> texts;
    /// Pairs of controls a tap can reach ("A / B") whose areas overlap: a tap there may go to
    /// either; and pairs where A is drawn over B's centre, hiding it. Controls covering the whole
    /// screen (a panel's outside) are not counted.
    std::vector<std::string> overlaps;
    /// The camera stands inside (or within its near clip of) a wall; the gallery fails on it.
    bool cameraInWall = false;
};

/// The window pixel a world point is drawn at (y down); nothing when it is behind the camera.
std::optional<Vec2> ProjectToWindow(const RenderScene& scene, Vec3 point);

/// Measures a frame: `scene` as collected for the picture, `drawn` the renderer's layouts of its
/// texts (Renderer::texts() right after drawing `scene`), so a text is judged as it was drawn.
GalleryShot MeasureShot(World& world, const RenderScene& scene, const TextLayoutCache& drawn);

/// The shots as the JSON list of moments.json.
std::string MomentsJson(const std::vector<GalleryShot>& shots);

}  // namespace hf::app
