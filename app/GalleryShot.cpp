/*
 * Measures one drawn frame into a GalleryShot and turns a list of shots into JSON. MeasureShot
 * drives the work: it takes collider shapes from the world, projects their points through the
 * scene's camera into window pixels, and casts rays from the camera to find how much of the target
 * is hidden. Texts are judged from the glyph layouts the renderer kept, while overlapping controls
 * come from the live UI module. World, scene and layouts therefore have to describe the same frame
 * when it is called. The helpers keep no state between calls.
 */
#include "app/GalleryShot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "game/flow/Tags.h"
#include "game/opponents/Opponent.h"
#include "game/player/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace hf::app {

namespace {

// Multiplied right to left: a world point goes into left-handed camera space first, then through
// the perspective. In the result, clip w is the point's depth along the view direction, which
// ProjectToWindow relies on.
Mat4 ViewProjection(const RenderScene& scene) {
    const RenderCamera& cam = scene.camera;
    const UiViewport& v = scene.viewport;
    const Mat4 view =
        glm::lookAtLH(cam.position, cam.position + cam.rotation * kForward, cam.rotation * kUp);
    // The near plane is kept above zero, the far plane beyond it and the field of view inside 1 to
    // 179 degrees, because the projection divides by the depth range and by the tangent of half
    // the angle.
    const float nearClip = glm::max(cam.nearClip, 1e-3f);
    const Mat4 projection = glm::perspectiveLH_NO(
        glm::radians(glm::clamp(cam.fieldOfView, 1.0f, 179.0f)), v.size.x / v.size.y, nearClip,
        glm::max(cam.farClip, nearClip + 1e-3f));
    return projection * view;
}

/// The points a body is sampled at: a 3 x 5 x 3 grid through its box (or its bounds).
std::vector<Vec3> BodySamples(const physics::WorldShape& shape) {
    std::vector<Vec3> out;
    // Fractions of the half extents, so the outer samples sit inside the faces: with a half height
    // of 1.0 the top row is 0.85 above the centre. The grid has 45 points, so one point is worth
    // about 0.022 of the visible share.
    constexpr std::array<float, 3> across{-0.7f, 0.0f, 0.7f};
    constexpr std::array<float, 5> up{-0.85f, -0.45f, 0.0f, 0.45f, 0.85f};
    Vec3 centre = shape.center;
    Vec3 axes[3] = {shape.axis[0], shape.axis[1], shape.axis[2]};
    Vec3 half = shape.halfExtents;
    // Other shapes are sampled in their world-aligned bounds, so the grid then follows the world
    // axes, not the body's rotation.
    if (shape.kind != physics::ShapeKind::Box) {
        const physics::Aabb b = shape.Bounds();
        centre = 0.5f * (b.min + b.max);
        half = 0.5f * (b.max - b.min);
        axes[0] = kRight;
        axes[1] = kUp;
        axes[2] = kForward;
    }
    for (float a : across) {
        for (float u : up) {
            for (float f : across) {
                out.push_back(centre + axes[0] * (a * half.x) + axes[1] * (u * half.y) +
                              axes[2] * (f * half.z));
            }
        }
    }
    return out;
}

// The eight corners of the world-aligned bounds. The bits of i pick max or min for x, y and z: i =
// 5 (binary 101) gives max x, min y, max z.
std::vector<Vec3> Corners(const physics::WorldShape& shape) {
    const physics::Aabb b = shape.Bounds();
    std::vector<Vec3> out;
    for (int i = 0; i < 8; ++i) {
        out.emplace_back((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                         (i & 4) ? b.max.z : b.min.z);
    }
    return out;
}

/// The screen rectangle around the points that are in front of the camera; nothing when none is.
std::optional<PixelRect> ScreenBounds(const RenderScene& scene, const std::vector<Vec3>& points) {
    // The first point that projects seeds both corners; starting from the zero vectors would
    // stretch the rectangle to the window's origin. Points at (300, 200) and (340, 260) give {300,
    // 200, 40, 60}. The result is not clipped to the viewport.
    bool any = false;
    Vec2 lo{0.0f}, hi{0.0f};
    for (Vec3 p : points) {
        const std::optional<Vec2> at = ProjectToWindow(scene, p);
        if (!at) continue;
        lo = any ? glm::min(lo, *at) : *at;
        hi = any ? glm::max(hi, *at) : *at;
        any = true;
    }
    if (!any) return std::nullopt;
    return PixelRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A disabled collider counts as none, so callers have a single null check for both cases.
const Collider* BodyCollider(GameObject& o) {
    const auto* c = o.GetComponent<Collider>();
    return c != nullptr && c->enabled() ? c : nullptr;
}

/// What can hide a target from the camera: the walls and the character's own body.
std::vector<physics::WorldShape> Occluders(World& world) {
    std::vector<physics::WorldShape> out;
    for (const Tag tag : {game::tags::Wall, game::tags::Player, game::tags::PlayerHead}) {
        for (GameObject* o : world.FindGameObjectsWithTag(tag)) {
            if (const Collider* c = BodyCollider(*o)) out.push_back(c->ShapeInWorld());
        }
    }
    return out;
}

// The share is taken over the whole grid, so samples that are off screen or too close to the
// camera lower it just as hidden ones do: 30 seen of 45 gives 0.667.
float VisibleShare(const RenderScene& scene, const physics::WorldShape& body,
                   const std::vector<physics::WorldShape>& occluders) {
    const std::vector<Vec3> samples = BodySamples(body);
    const UiViewport& v = scene.viewport;
    int seen = 0;
    for (Vec3 p : samples) {
        const std::optional<Vec2> at = ProjectToWindow(scene, p);
        // Projection alone does not reject points beyond the sides of the picture, so that is
        // tested here, before the costlier rays.
        if (!at || at->x < v.offset.x || at->y < v.offset.y || at->x > v.offset.x + v.size.x ||
            at->y > v.offset.y + v.size.y) {
            continue;
        }
        const Vec3 from = scene.camera.position;
        const float length = glm::length(p - from);
        // Guards the division below; written as a negation so that a NaN length is skipped too.
        if (!(length > 1e-4f)) continue;
        const Vec3 direction = (p - from) / length;
        bool hidden = false;
        for (const physics::WorldShape& o : occluders) {
            float at_ = 0.0f;
            Vec3 normal{0.0f};
            // The ray is given the distance to the sample as its length, so a wall standing behind
            // the target does not hide it.
            if (physics::RayCast(from, direction, length, o, &at_, &normal)) {
                hidden = true;
                break;
            }
        }
        if (!hidden) ++seen;
    }
    return samples.empty() ? 0.0f : static_cast<float>(seen) / static_cast<float>(samples.size());
}

/// Every glyph inside the text's box and inside the picture (a box hanging off the screen cuts
/// its text however roomy it is).
bool Fits(const std::vector<PlacedGlyph>& glyphs, const UiElement& e, const UiViewport& v) {
    constexpr float kSlack = 1.0f;  // a pixel of antialiasing past the box is not an overflow
    // The limits are the overlap of box and picture, widened by the slack. A box from 100 to 300
    // in a picture ending at 250 has its right limit at 251, so a glyph ending at 260 does not
    // fit.
    const Vec2 lo = glm::max(e.min, v.viewOffset) - Vec2(kSlack);
    const Vec2 hi = glm::min(e.max, v.viewOffset + v.viewSize) + Vec2(kSlack);
    for (const PlacedGlyph& g : glyphs) {
        if (g.min.x < lo.x || g.max.x > hi.x || g.min.y < lo.y || g.max.y > hi.y) return false;
    }
    return true;
}

// The comparisons are strict, so a glyph that only touches the edge does not show. A text without
// glyphs gives false.
bool AnyGlyphShows(const std::vector<PlacedGlyph>& glyphs, const UiViewport& v) {
    const Vec2 lo = v.viewOffset;
    const Vec2 hi = v.viewOffset + v.viewSize;
    for (const PlacedGlyph& g : glyphs) {
        if (g.max.x > lo.x && g.min.x < hi.x && g.max.y > lo.y && g.min.y < hi.y) return true;
    }
    return false;
}

/// Every pair of reachable controls that overlap, and every control whose centre another
/// control covers. A control is reachable when a tap at its centre lands on one of its own
/// graphics; those that cover most of the screen are a panel's outside (a tap there closes it),
/// not a control beside the others.
std::vector<std::string> OverlappingControls(World& world) {
    const UiModule& ui = world.Module<UiModule>();
    const float screen =
        static_cast<float>(ui.screenWidth()) * static_cast<float>(ui.screenHeight());
    // Tested by area: on a 1920 x 1080 screen a button of 1658880 square pixels or more is an
    // outside. A button without a rect is not one.
    auto outside = [&ui, screen](const Button& b) {
        const auto* rect = b.gameObject().GetComponent<RectTransform>();
        if (rect == nullptr) return false;
        const Vec2 size = ui.ScreenRect(*rect).size();
        return size.x * size.y >= 0.8f * screen;
    };
    std::vector<std::pair<const Button*, UiRect>> reachable;
    std::vector<std::string> out;
    for (Button* b : world.FindObjectsOfType<Button>()) {
        const auto* rect = b->gameObject().GetComponent<RectTransform>();
        if (rect == nullptr || !b->isActiveAndEnabled() || outside(*b)) continue;
        const UiRect r = ui.ScreenRect(*rect);
        const std::vector<Graphic*> hits = ui.Raycast(r.center());
        // No graphic takes a tap at the centre, so the control is neither reachable nor covered.
        if (hits.empty()) continue;
        if (hits.front()->transform().IsChildOf(b->transform())) {
            reachable.emplace_back(b, r);
            continue;
        }
        // A control drawn over another's centre hides it whole: the hidden one is not reachable,
        // so the pairs below would never name it.
        const auto* over = hits.front()->gameObject().GetComponentInParent<Button>();
        // A button nested inside the covering one is left out, as are pairs where the covering one
        // is a panel's outside.
        if (over != nullptr && over != b && over->isActiveAndEnabled() && !outside(*over) &&
            !b->transform().IsChildOf(over->transform())) {
            out.push_back(over->gameObject().name() + " / " + b->gameObject().name());
        }
    }
    for (std::size_t i = 0; i < reachable.size(); ++i) {
        // Starting at i + 1 names each pair once and never compares a control with itself.
        for (std::size_t j = i + 1; j < reachable.size(); ++j) {
            const auto& [a, ra] = reachable[i];
            const auto& [b, rb] = reachable[j];
            // A lock's button on its item's frame: one of the two takes the tap, by design.
            if (a->transform().IsChildOf(b->transform()) ||
                b->transform().IsChildOf(a->transform()))
                continue;
            // Areas must share more than a pixel on both axes: spans 0 to 100 and 99 to 200 only
            // meet, while 0 to 100 and 98 to 200 overlap.
            if (ra.min.x < rb.max.x - 1.0f && rb.min.x < ra.max.x - 1.0f &&
                ra.min.y < rb.max.y - 1.0f && rb.min.y < ra.max.y - 1.0f)
                out.push_back(a->gameObject().name() + " / " + b->gameObject().name());
        }
    }
    return out;
}

nlohmann::json RectJson(const PixelRect& r) {
    auto round = [](float f) { return std::round(f * 10.0f) / 10.0f; };
    return nlohmann::json::array({round(r.x), round(r.y), round(r.width), round(r.height)});
}

}  // namespace

std::optional<Vec2> ProjectToWindow(const RenderScene& scene, Vec3 point) {
    if (!scene.hasCamera) return std::nullopt;
    const Vec4 clip = ViewProjection(scene) * Vec4(point, 1.0f);
    // Tested before the divide by w: a point behind the camera has a negative w and would
    // otherwise come out mirrored at a plausible pixel.
    if (!(clip.w > scene.camera.nearClip)) return std::nullopt;
    const UiViewport& v = scene.viewport;
    const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    // Maps -1..1 to the viewport and flips y, since window y grows downwards. With offset (100, 0)
    // and size 800 x 600, the middle of the view lands at (500, 300). Points outside the view give
    // pixels outside the viewport, so callers needing visible ones must check.
    return v.offset + Vec2((ndc.x + 1.0f) * 0.5f * v.size.x, (1.0f - ndc.y) * 0.5f * v.size.y);
}

// The name and picture fields are left for the caller to fill. Without a camera or a player there
// is no player rectangle or target, but texts and overlaps are still measured.
GalleryShot MeasureShot(World& world, const RenderScene& scene, const TextLayoutCache& drawn) {
    GalleryShot shot;
    shot.scene = world.activeScene().name;
    auto* player = world.FindObjectOfType<game::PlayerController>();
    if (scene.hasCamera && player != nullptr) {
        if (const Collider* c = BodyCollider(player->gameObject())) {
            shot.player = ScreenBounds(scene, Corners(c->ShapeInWorld()));
        }
        // A boss takes precedence over the ordinary enemy, and the kind set below follows the same
        // test.
        game::Opponent* opponent =
            player->boss.get() != nullptr ? player->boss.get() : player->enemyTransform.get();
        const Collider* body = opponent != nullptr && opponent->gameObject().activeInHierarchy()
                                   ? BodyCollider(opponent->Body().gameObject())
                                   : nullptr;
        if (body != nullptr) {
            ShotTarget target;
            target.kind = player->boss.get() != nullptr ? "boss" : "enemy";
            const physics::WorldShape shape = body->ShapeInWorld();
            // An active target wholly behind the camera is still recorded, with a zero rectangle
            // and a visible share of 0, which keeps it distinct from having no target.
            target.rect = ScreenBounds(scene, Corners(shape)).value_or(PixelRect{});
            target.visible = VisibleShare(scene, shape, Occluders(world));
            shot.target = target;
        }
    }
    if (scene.hasCamera) {
        for (GameObject* o : world.FindGameObjectsWithTag(game::tags::Wall)) {
            const Collider* c = BodyCollider(*o);
            physics::ContactPoint contact;
            // The sphere is a little smaller than the near clip distance: with a near clip of 0.3
            // its radius is 0.24.
            if (c != nullptr &&
                physics::OverlapSphere(scene.camera.position, scene.camera.nearClip * 0.8f,
                                       c->ShapeInWorld(), &contact)) {
                shot.cameraInWall = true;
            }
        }
    }
    std::size_t nth = 0;  // the renderer keeps the texts in painter's order
    for (const UiElement& e : scene.ui) {
        if (e.kind != UiElement::Kind::Text) continue;
        // The index must advance for every text element, before the checks below skip one;
        // otherwise an empty or transparent text would shift all later texts onto their
        // neighbours' glyphs.
        const std::vector<PlacedGlyph>& glyphs = drawn.Glyphs(nth++);
        if (e.text.empty() || e.color.a <= 0.01f) continue;
        // A text none of whose glyphs is in the picture is not seen: a label over an enemy past
        // the screen's edge, whose wide box alone reaches in.
        if (!AnyGlyphShows(glyphs, scene.viewport)) continue;
        // The rectangle is the text's whole box, even where it hangs off the picture.
        shot.texts.push_back({e.text,
                              {e.min.x, e.min.y, e.max.x - e.min.x, e.max.y - e.min.y},
                              Fits(glyphs, e, scene.viewport)});
    }
    shot.overlaps = OverlappingControls(world);
    return shot;
}

// Keys are stored sorted by name, so the order of assignment does not show in the output. The
// cameraInWall flag is not written.
std::string MomentsJson(const std::vector<GalleryShot>& shots) {
    nlohmann::json list = nlohmann::json::array();
    for (const GalleryShot& s : shots) {
        nlohmann::json m;
        m["name"] = s.name;
        m["scene"] = s.scene;
        m["picture"] = s.picture;
        // Without a player or a target the key is absent, not null, so readers must test for it.
        if (s.player) m["player"] = {{"rect", RectJson(*s.player)}};
        if (s.target) {
            // The share is rounded to thousandths: 31 of 45 samples becomes 0.689.
            m["target"] = {{"kind", s.target->kind},
                           {"rect", RectJson(s.target->rect)},
                           {"visible", std::round(s.target->visible * 1000.0f) / 1000.0f}};
        }
        nlohmann::json texts = nlohmann::json::array();
        for (const ShotText& t : s.texts) {
            texts.push_back({{"text", t.text}, {"rect", RectJson(t.rect)}, {"fits", t.fits}});
        }
        m["texts"] = std::move(texts);
        m["overlaps"] = s.overlaps;
        list.push_back(std::move(m));
    }
    // No shots give an empty list. The dump throws if a string is not valid UTF-8.
    return list.dump(2) + "\n";
}

}  // namespace hf::app
