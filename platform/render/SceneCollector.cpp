#include "platform/render/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderable.h"
#include "platform/render/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SnapScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace hf {

namespace {

/// How near a box may come to the camera before it is left out (world units).
constexpr float kCameraClearance = 0.35f;

MeshSurface ToSurface(const MeshRenderer& mesh) {
    if (mesh.unlit) return MeshSurface::Unlit;
    switch (mesh.pattern) {
        case SurfacePattern::Plain: return MeshSurface::Plain;
        case SurfacePattern::Tiles: return MeshSurface::Tiles;
        case SurfacePattern::Planks: return MeshSurface::Planks;
        case SurfacePattern::Ripples: return MeshSurface::Ripples;
        case SurfacePattern::Grass: return MeshSurface::Grass;
        case SurfacePattern::Snow: return MeshSurface::Snow;
        case SurfacePattern::Boards: return MeshSurface::Boards;
    }
    return MeshSurface::Plain;
}

Vec4 ParticleColour(ParticleKind kind) {
    switch (kind) {
        case ParticleKind::MuzzleFlash: return {1.0f, 0.85f, 0.3f, 1.0f};
        case ParticleKind::Impact: return {1.0f, 0.55f, 0.2f, 1.0f};
        case ParticleKind::Confetti: return {0.9f, 0.3f, 0.8f, 1.0f};
        case ParticleKind::CoinBurst: return {1.0f, 0.8f, 0.1f, 1.0f};
        case ParticleKind::Smoke: return {0.6f, 0.6f, 0.6f, 1.0f};
        case ParticleKind::Other: break;
    }
    return {0.9f, 0.9f, 0.9f, 1.0f};
}

/// A playing effect as a small ring of bits flying out from its object and shrinking: enough to
/// see that it fired, at a fixed cost of a few draws.
void AddBurst(const ParticleSystem& p, RenderScene& out) {
    const float duration = p.duration > 0.0f ? p.duration : 1.0f;
    const float t = p.loop ? std::fmod(p.playTime(), duration) / duration
                           : std::clamp(p.playTime() / duration, 0.0f, 1.0f);
    const Transform& tr = p.transform();
    const Vec3 origin = tr.position();
    // Shot effects are small and quick: a muzzle flash a bright core, a spark bits flying out.
    const bool flash = p.kind == ParticleKind::MuzzleFlash;
    const bool spark = p.kind == ParticleKind::Impact;
    const float scale = flash ? 0.6f : spark ? 0.5f : 1.0f;
    const float size = scale * (0.12f * (1.0f - t) + 0.02f);
    const float reach = scale * (0.15f + 0.6f * t);
    if (flash) {
        MeshInstance core;
        core.mesh = MeshKind::Sphere;
        core.model =
            glm::scale(glm::translate(Mat4(1.0f), origin), Vec3(0.22f * (1.0f - t) + 0.05f));
        core.color = {1.0f, 0.97f, 0.7f, 1.0f};
        core.surface = MeshSurface::Unlit;
        core.castsShadow = false;
        out.meshes.push_back(core);
    }
    // Fewer bits for the shot effects: many play at once in a burst of fire.
    const int bits = flash ? 4 : spark ? 5 : 6;
    for (int i = 0; i < bits; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(bits);
        const Vec3 local{std::cos(a) * reach, std::sin(a) * reach, 0.0f};
        MeshInstance bit;
        bit.mesh = MeshKind::Sphere;
        bit.model =
            glm::scale(glm::translate(Mat4(1.0f), origin + tr.rotation() * local), Vec3(size));
        bit.color = ParticleColour(p.kind);
        bit.surface = MeshSurface::Unlit;
        bit.castsShadow = false;
        out.meshes.push_back(bit);
    }
}

/// Meshes that fill their unit box, as cover does.
bool IsBlock(MeshKind mesh) {
    return mesh == MeshKind::Box || mesh == MeshKind::Crate || mesh == MeshKind::Sandbags ||
           mesh == MeshKind::Barrel;
}

/// Whether the camera stands inside a box (the unit box under `model`) or within `margin` world
/// units of it. Such a box is not drawn: from inside, its back faces are culled and its near
/// faces cut by the near plane, which shows as a slab of wall across part of the view.
bool CameraInsideBox(const Mat4& model, Vec3 camera, float margin) {
    const Vec3 local = Vec3(glm::inverse(model) * Vec4(camera, 1.0f));
    for (int axis = 0; axis < 3; ++axis) {
        const float length = glm::length(Vec3(model[axis]));
        if (length <= 0.0f) return false;
        if (std::abs(local[axis]) > 0.5f + margin / length) return false;
    }
    return true;
}

static_assert(static_cast<int>(TextAlignment::LowerRight) ==
                  static_cast<int>(TextAnchor::LowerRight) &&
              static_cast<int>(TextAlignment::MiddleCenter) ==
                  static_cast<int>(TextAnchor::MiddleCenter));

UiFill ToFill(Image::FillMethod method) {
    switch (method) {
        case Image::FillMethod::Horizontal: return UiFill::Horizontal;
        case Image::FillMethod::Vertical: return UiFill::Vertical;
        case Image::FillMethod::Radial360: return UiFill::Radial;
    }
    return UiFill::None;
}

/// A pressed button sinks a little: its graphics shrink towards its centre and darken.
constexpr float kPressedScale = 0.94f;
constexpr float kPressedShade = 0.82f;
/// The largest corner of a rounded box, reference units.
constexpr float kMaxCorner = 40.0f;

/// A text in a dragged row that is not wholly inside the row's viewport (see SnapScrollView).
bool MaskedByRow(const UiModule& ui, const Text& text, const UiRect& screen) {
    const auto* row = text.gameObject().GetComponentInParent<SnapScrollView>();
    const RectTransform* viewport =
        row != nullptr ? row->gameObject().GetComponent<RectTransform>() : nullptr;
    if (viewport == nullptr) return false;
    UiRect inside = ui.ScreenRect(*viewport);
    const UiRect area = ui.gameArea();
    inside.min = glm::max(inside.min, area.min);
    inside.max = glm::min(inside.max, area.max);
    constexpr float kSlack = 0.5f;
    return screen.min.x < inside.min.x - kSlack || screen.min.y < inside.min.y - kSlack ||
           screen.max.x > inside.max.x + kSlack || screen.max.y > inside.max.y + kSlack;
}

/// The interface's graphics in painter's order into `drawOrder` (reused).
void CollectInterface(const UiModule& ui, std::vector<Graphic*>& drawOrder, RenderScene& out) {
    const Button* pressed = ui.pressedButton();
    const RectTransform* pressedRect =
        pressed != nullptr ? pressed->gameObject().GetComponent<RectTransform>() : nullptr;
    const Vec2 pressedCentre =
        pressedRect != nullptr ? ui.ScreenRect(*pressedRect).center() : Vec2(0.0f);
    ui.DrawOrder(drawOrder);
    for (const Graphic* graphic : drawOrder) {
        const RectTransform* rect = graphic->rectTransform();
        if (rect == nullptr) continue;
        UiRect screen = ui.ScreenRect(*rect);
        const bool sunk = pressedRect != nullptr &&
                          graphic->gameObject().GetComponentInParent<Button>() == pressed;
        if (sunk) {
            screen.min = pressedCentre + (screen.min - pressedCentre) * kPressedScale;
            screen.max = pressedCentre + (screen.max - pressedCentre) * kPressedScale;
        }
        UiElement e;
        e.min = screen.min;
        e.max = screen.max;
        e.color = graphic->color;
        if (sunk) e.color = Vec4(Vec3(e.color) * kPressedShade, e.color.a);
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            e.sprite = ShapeForSprite(image->sprite);
            e.picture = image->picture;
            e.pictureColor = Vec4(Vec3(sunk ? kPressedShade : 1.0f), graphic->color.a);
            // Large cards keep the corners of a button rather than turning into ovals.
            e.corner = kMaxCorner * ui.scale();
            if (image->filled) {
                e.fill = ToFill(image->fillMethod);
                e.fillAmount = image->fillAmount();
                e.fillOrigin = image->fillOrigin;
            }
            // Rounded boxes (buttons, cards) cast a soft shadow below them; a pressed button's
            // shadow shrinks as it sinks.
            if (e.sprite == SpriteShape::Button && e.fill == UiFill::None && e.color.a > 0.5f) {
                const float h = e.max.y - e.min.y;
                UiElement shadow = e;
                const float drop = std::min(0.07f * h, 14.0f * ui.scale()) * (sunk ? 0.35f : 1.0f);
                shadow.min += Vec2(0.0f, drop);
                shadow.max += Vec2(0.0f, drop);
                shadow.color = Vec4(0.0f, 0.0f, 0.0f, 0.35f * e.color.a);
                out.ui.push_back(std::move(shadow));
            }
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            if (MaskedByRow(ui, *text, screen)) continue;
            e.kind = UiElement::Kind::Text;
            e.text = out.TextString(text->text);
            e.fontSize = text->fontSize * ui.scale();
            e.minFontSize = text->minFontSize * ui.scale();
            e.anchor = static_cast<TextAnchor>(text->alignment);  // same nine values, same order
        } else {
            continue;
        }
        out.ui.push_back(std::move(e));
    }
    // The overlay buttons go over everything.
    for (const OverlayGui::Command& c : ui.overlay().commands()) {
        const SpriteShape shape = ShapeForSprite(c.image);
        out.AddSprite(shape == SpriteShape::None ? SpriteShape::Button : shape, c.rect.min,
                      c.rect.max, {0.15f, 0.15f, 0.18f, 0.85f});
        if (!c.label.empty()) {
            out.AddText(c.label, c.rect.min, c.rect.max, 0.45f * (c.rect.max.y - c.rect.min.y),
                        {1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
}

/// World-space canvases (health labels over enemies): each graphic is projected to the window at
/// its object's position, sized by its distance, and drawn under the screen interface. Labels
/// behind the camera or too small to read are skipped. `canvases` and `graphics` are reused.
void CollectWorldCanvases(const World& world, std::vector<Canvas*>& canvases,
                          std::vector<Graphic*>& graphics, RenderScene& scene) {
    if (!scene.hasCamera) return;
    const RenderCamera& cam = scene.camera;
    const UiViewport& v = scene.viewport;
    if (v.empty()) return;
    const Vec3 forward = cam.rotation * kForward;
    const Mat4 view = glm::lookAtLH(cam.position, cam.position + forward, cam.rotation * kUp);
    const float fov = glm::radians(glm::clamp(cam.fieldOfView, 1.0f, 179.0f));
    const Mat4 projection =
        glm::perspectiveLH_NO(fov, v.size.x / v.size.y, glm::max(cam.nearClip, 1e-3f),
                              glm::max(cam.farClip, cam.nearClip + 1e-3f));
    const Mat4 viewProjection = projection * view;
    // Window pixels per world unit at a depth of one unit.
    const float pixelsPerUnit = v.size.y / (2.0f * std::tan(fov * 0.5f));

    world.FindObjectsOfType(canvases);
    for (const Canvas* canvas : canvases) {
        if (!canvas->worldSpace || !canvas->enabled()) continue;
        canvas->gameObject().GetComponentsInChildren(graphics);
        for (const Graphic* g : graphics) {
            const RectTransform* rect = g->rectTransform();
            if (!g->enabled() || rect == nullptr) continue;
            const Transform& t = g->transform();
            const Vec4 clip = viewProjection * Vec4(t.position(), 1.0f);
            if (clip.w <= cam.nearClip) continue;
            const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
            const Vec2 centre =
                v.offset + Vec2((ndc.x + 1.0f) * 0.5f * v.size.x, (1.0f - ndc.y) * 0.5f * v.size.y);
            const Vec3 scale = glm::abs(t.lossyScale());
            const float perUnit = pixelsPerUnit / clip.w;
            const Vec2 half = 0.5f * rect->size() * Vec2(scale.x, scale.y) * perUnit;
            UiElement e;
            e.min = centre - half;
            e.max = centre + half;
            e.color = g->color;
            if (const auto* text = dynamic_cast<const Text*>(g)) {
                e.kind = UiElement::Kind::Text;
                e.fontSize = text->fontSize * scale.y * perUnit;
                e.anchor = static_cast<TextAnchor>(text->alignment);
                if (e.fontSize < 4.0f) continue;
                e.text = scene.TextString(text->text);
            } else if (const auto* image = dynamic_cast<const Image*>(g)) {
                e.sprite = ShapeForSprite(image->sprite);
                if (image->filled) {
                    e.fill = ToFill(image->fillMethod);
                    e.fillAmount = image->fillAmount();
                    e.fillOrigin = image->fillOrigin;
                }
            } else {
                continue;
            }
            scene.ui.push_back(std::move(e));
        }
    }
}

}  // namespace

std::array<Vec4, kMeshRegions - 1> ModelRegionColors(MeshKind mesh, Vec4 color) {
    // Darker and lighter than the main colour: a gun's metal and grip, a cap's peak.
    std::array<Vec4, kMeshRegions - 1> regions{
        Vec4(0.16f, 0.17f, 0.19f, 1.0f), Vec4(glm::mix(Vec3(color), Vec3(1.0f), 0.35f), color.a),
        Vec4(0.1f, 0.1f, 0.1f, 1.0f)};
    if (mesh == MeshKind::Crate || mesh == MeshKind::Sandbags || mesh == MeshKind::Barrel)
        regions[1] = Vec4(Vec3(color) * 0.78f, color.a);
    return regions;
}

void SceneCollector::Collect(const World& world, int windowWidth, int windowHeight,
                             RenderScene& out, float poseSeconds) {
    out.Clear();
    poser_.Update(world, poseSeconds);
    const UiModule* interface = world.FindModule<UiModule>();
    out.viewport = UiViewport::Fit(windowWidth, windowHeight,
                                   interface != nullptr ? interface->safeInsets() : ScreenInsets{});

    if (const Camera* camera = Camera::Main(world)) {
        const Transform& t = camera->transform();
        out.hasCamera = true;
        out.camera.rotation = t.rotation();
        const Vec3 s = camera->shake;
        const bool finite = std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z);
        const Vec3 shake = finite ? glm::clamp(s, Vec3(-1.0f), Vec3(1.0f)) : Vec3(0.0f);
        out.camera.position = t.position() + t.rotation() * shake;
        const float zoom =
            std::isfinite(camera->zoom) ? std::clamp(camera->zoom, 0.5f, 2.0f) : 1.0f;
        out.camera.fieldOfView = camera->fieldOfView / zoom;
        out.camera.nearClip = camera->nearClipPlane;
        out.camera.farClip = camera->farClipPlane;
        out.camera.background = camera->backgroundColor;
        out.camera.sky = camera->skyColor;
        out.camera.fogStart = camera->fogStart;
        out.camera.fogEnd = camera->fogEnd;
        out.camera.edgeFlash = camera->edgeFlash;
    }
    bool haveLight = false;
    world.AllObjects(objects_);
    for (GameObject* object : objects_) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        if (!haveLight) {
            if (const Light* light = object->GetComponent<Light>();
                light != nullptr && light->enabled()) {
                haveLight = true;
                out.light.direction = object->transform().forward();
                out.light.color = light->color * light->intensity;
                out.light.ambient = light->ambientColor;
                out.light.groundAmbient = light->groundColor;
                out.light.shadows = light->shadows;
            }
        }
        for (const auto& component : object->components()) {
            if (!component->enabled()) continue;
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) {
                MeshInstance m;
                m.mesh = mesh->mesh < MeshKind::Count ? mesh->mesh : MeshKind::Box;
                m.color = mesh->color();
                m.surface = ToSurface(*mesh);
                m.castsShadow = mesh->castsShadows && !mesh->unlit;
                if (m.mesh == MeshKind::Figure || m.mesh == MeshKind::BigFigure) {
                    // The mannequin bends with the posed bones; unposed, it is not drawn.
                    if (!poser_.BoneMatrices(*object, boneScratch_)) continue;
                    m.firstBone = static_cast<int>(out.bones.size());
                    out.bones.insert(out.bones.end(), boneScratch_.begin(), boneScratch_.end());
                    m.regionColors = {mesh->skin, mesh->legs, mesh->shoes};
                    out.meshes.push_back(m);
                    continue;
                }
                m.model = poser_.WorldMatrix(object->transform());
                if (IsBlock(m.mesh) && out.hasCamera &&
                    CameraInsideBox(m.model, out.camera.position, kCameraClearance)) {
                    continue;
                }
                m.regionColors = ModelRegionColors(m.mesh, m.color);
                out.meshes.push_back(m);
            } else if (const auto* particles =
                           dynamic_cast<const ParticleSystem*>(component.get())) {
                if (particles->isPlaying()) AddBurst(*particles, out);
            }
        }
    }
    out.pictures = world.FindModule<PictureBook>();
    CollectWorldCanvases(world, canvases_, graphics_, out);
    if (const UiModule* ui = world.FindModule<UiModule>()) CollectInterface(*ui, graphics_, out);
    // The world hands out its services only mutably; the advert is only read here.
    const Services& services = const_cast<World&>(world).services();
    if (const auto* ads = dynamic_cast<const SimulatedAdNetwork*>(services.ads))
        AddAdOverlay(*ads, out);
}

}  // namespace hf
