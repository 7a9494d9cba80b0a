#include "platform/render/SceneFingerprint.h"

#include <cmath>
#include <cstring>

namespace hf {

namespace {

// Steps below which a change is not a new picture: a tenth of a millimetre in the world, a
// rotation of about a hundredth of a degree, a twentieth of a window pixel.
constexpr float kPositionStep = 1e-4f;
constexpr float kRotationStep = 1e-4f;
constexpr float kPixelStep = 0.05f;

/// FNV-1a over the values the renderer reads, field by field (never over padding).
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ULL;
        }
    }
    void Float(float f) {
        // +0 and -0 draw the same; every other value by its bits.
        if (f == 0.0f) f = 0.0f;
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    /// A value in steps of `step`: changes far below a pixel (a follow that creeps towards its
    /// goal forever in the last bits) do not count as a new picture.
    void Step(float f, float step) {
        const double q = std::floor(static_cast<double>(f) / step + 0.5);
        Int(std::isfinite(q) ? static_cast<std::int64_t>(q) : 0);
    }
    void Steps(const float* v, int n, float step) {
        for (int i = 0; i < n; ++i) Step(v[i], step);
    }
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    void Vec(const float* v, int n) {
        for (int i = 0; i < n; ++i) Float(v[i]);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t SceneFingerprint(const RenderScene& s) {
    Hasher h;
    h.Int(s.hasCamera ? 1 : 0);
    const RenderCamera& c = s.camera;
    h.Steps(&c.position.x, 3, kPositionStep);
    h.Steps(&c.rotation.x, 4, kRotationStep);
    h.Float(c.fieldOfView);
    h.Float(c.nearClip);
    h.Float(c.farClip);
    h.Vec(&c.background.x, 4);
    h.Vec(&c.sky.x, 4);
    h.Float(c.fogStart);
    h.Float(c.fogEnd);
    h.Float(c.edgeFlash);
    h.Vec(&s.light.direction.x, 3);
    h.Vec(&s.light.color.x, 3);
    h.Vec(&s.light.ambient.x, 3);
    h.Vec(&s.light.groundAmbient.x, 3);
    h.Int(s.light.shadows ? 1 : 0);
    h.Vec(&s.viewport.offset.x, 2);
    h.Vec(&s.viewport.size.x, 2);
    h.Float(s.viewport.scale);
    h.Int(static_cast<std::int64_t>(s.meshes.size()));
    for (const MeshInstance& m : s.meshes) {
        h.Int(static_cast<std::int64_t>(m.mesh));
        for (int col = 0; col < 4; ++col) h.Steps(&m.model[col].x, 4, kPositionStep);
        h.Vec(&m.color.x, 4);
        for (const Vec4& c2 : m.regionColors) h.Vec(&c2.x, 4);
        h.Int(static_cast<std::int64_t>(m.surface));
        h.Int(m.castsShadow ? 1 : 0);
        h.Int(m.firstBone);
    }
    h.Int(static_cast<std::int64_t>(s.bones.size()));
    for (const Mat4& b : s.bones) {
        for (int col = 0; col < 4; ++col) h.Steps(&b[col].x, 4, kPositionStep);
    }
    h.Int(s.pictures != nullptr ? static_cast<std::int64_t>(s.pictures->revision()) : -1);
    h.Int(static_cast<std::int64_t>(s.ui.size()));
    for (const UiElement& e : s.ui) {
        h.Int(static_cast<std::int64_t>(e.kind));
        h.Steps(&e.min.x, 2, kPixelStep);
        h.Steps(&e.max.x, 2, kPixelStep);
        h.Vec(&e.color.x, 4);
        h.Int(static_cast<std::int64_t>(e.fill));
        h.Float(e.fillAmount);
        h.Int(e.fillOrigin);
        h.Int(static_cast<std::int64_t>(e.sprite));
        h.Int(e.picture);
        h.Vec(&e.pictureColor.x, 4);
        h.Int(static_cast<std::int64_t>(e.text.size()));
        h.Bytes(e.text.data(), e.text.size());
        h.Step(e.fontSize, kPixelStep);
        h.Int(static_cast<std::int64_t>(e.anchor));
    }
    return h.value();
}

}  // namespace hf
