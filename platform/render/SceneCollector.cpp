#include "platform/render/SceneCollector.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderable.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace hf {

namespace {

PrimitiveMesh ToPrimitive(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: return PrimitiveMesh::Box;
        case MeshKind::Sphere: return PrimitiveMesh::Sphere;
        case MeshKind::Cylinder: return PrimitiveMesh::Cylinder;
        case MeshKind::Capsule: return PrimitiveMesh::Capsule;
        case MeshKind::Plane: return PrimitiveMesh::Plane;
    }
    return PrimitiveMesh::Box;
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
    constexpr int kBits = 6;
    const float duration = p.duration > 0.0f ? p.duration : 1.0f;
    const float t = p.loop ? std::fmod(p.playTime(), duration) / duration
                           : std::clamp(p.playTime() / duration, 0.0f, 1.0f);
    const Transform& tr = p.transform();
    const Vec3 origin = tr.position();
    const float size = 0.12f * (1.0f - t) + 0.02f;
    const float reach = 0.15f + 0.6f * t;
    for (int i = 0; i < kBits; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kBits;
        const Vec3 local{std::cos(a) * reach, std::sin(a) * reach, 0.0f};
        MeshInstance bit;
        bit.mesh = PrimitiveMesh::Sphere;
        bit.model = glm::scale(glm::translate(Mat4(1.0f), origin + tr.rotation() * local), Vec3(size));
        bit.color = ParticleColour(p.kind);
        out.meshes.push_back(bit);
    }
}

static_assert(static_cast<int>(TextAlignment::LowerRight) == static_cast<int>(TextAnchor::LowerRight) &&
              static_cast<int>(TextAlignment::MiddleCenter) == static_cast<int>(TextAnchor::MiddleCenter));

UiFill ToFill(Image::FillMethod method) {
    switch (method) {
        case Image::FillMethod::Horizontal: return UiFill::Horizontal;
        case Image::FillMethod::Vertical: return UiFill::Vertical;
        case Image::FillMethod::Radial360: return UiFill::Radial;
    }
    return UiFill::None;
}

void CollectInterface(const UiModule& ui, RenderScene& out) {
    for (const Graphic* graphic : ui.DrawOrder()) {
        const RectTransform* rect = graphic->rectTransform();
        if (rect == nullptr) continue;
        const UiRect screen = ui.ScreenRect(*rect);
        UiElement e;
        e.min = screen.min;
        e.max = screen.max;
        e.color = graphic->color;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            // Sprites are names only so far: an image shows as its tinted rectangle.
            if (image->filled) {
                e.fill = ToFill(image->fillMethod);
                e.fillAmount = image->fillAmount();
                e.fillOrigin = image->fillOrigin;
            }
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            e.kind = UiElement::Kind::Text;
            e.text = text->text;
            e.fontSize = text->fontSize * ui.scale();
            e.anchor = static_cast<TextAnchor>(text->alignment);  // same nine values, same order
        } else {
            continue;
        }
        out.ui.push_back(std::move(e));
    }
    // The overlay buttons go over everything.
    for (const OverlayGui::Command& c : ui.overlay().commands()) {
        out.AddRect(c.rect.min, c.rect.max, {0.15f, 0.15f, 0.18f, 0.85f});
        if (!c.label.empty()) {
            out.AddText(c.label, c.rect.min, c.rect.max, 0.45f * (c.rect.max.y - c.rect.min.y),
                        {1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
}

}  // namespace

void SceneCollector::Collect(const World& world, int windowWidth, int windowHeight, RenderScene& out) {
    out.Clear();
    out.viewport = UiViewport::Fit(windowWidth, windowHeight);

    if (const Camera* camera = Camera::Main(world)) {
        const Transform& t = camera->transform();
        out.hasCamera = true;
        out.camera.position = t.position();
        out.camera.rotation = t.rotation();
        out.camera.fieldOfView = camera->fieldOfView;
        out.camera.nearClip = camera->nearClipPlane;
        out.camera.farClip = camera->farClipPlane;
        out.camera.background = camera->backgroundColor;
    }
    bool haveLight = false;
    for (GameObject* object : world.AllObjects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        if (!haveLight) {
            if (const Light* light = object->GetComponent<Light>(); light != nullptr && light->enabled()) {
                haveLight = true;
                out.light.direction = object->transform().forward();
                out.light.color = light->color * light->intensity;
                out.light.ambient = light->ambientColor;
            }
        }
        for (const auto& component : object->components()) {
            if (!component->enabled()) continue;
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) {
                MeshInstance m;
                m.mesh = ToPrimitive(mesh->mesh);
                m.model = object->transform().localToWorld();
                m.color = mesh->color();
                out.meshes.push_back(m);
            } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
                if (particles->isPlaying()) AddBurst(*particles, out);
            }
        }
    }
    if (const UiModule* ui = world.FindModule<UiModule>()) CollectInterface(*ui, out);
}

}  // namespace hf
