#pragma once
// What the renderer draws for a scene object: a mesh of some kind with a material. Header only:
// nothing runs per frame; the renderer reads the fields of every showing, enabled MeshRenderer.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace hf {

/// The shapes the renderer can draw; the object's transform scales them (unit size at scale 1).
enum class MeshKind : std::uint8_t { Box, Sphere, Cylinder, Capsule, Plane };

class MeshRenderer : public Component {
public:
    MeshRenderer() { SetWantsFrameHooks(false); }
    MeshRenderer(MeshKind kind, MaterialRef mat) : mesh(kind), material(std::move(mat)) {
        SetWantsFrameHooks(false);
    }

    MeshKind mesh = MeshKind::Box;
    /// Shared with every renderer given the same material; null draws plain white.
    MaterialRef material;
    /// Multiplied with the material colour, for per-object tints.
    Vec4 tint{1.0f};

    /// The colour the renderer uses.
    Vec4 color() const { return (material ? material->color : Vec4(1.0f)) * tint; }
    TextureId mainTexture() const { return material ? material->mainTexture : TextureId(); }
};

}  // namespace hf
