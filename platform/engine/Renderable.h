#pragma once
// What the renderer draws for a scene object: a mesh of some kind with a material. Header only:
// nothing runs per frame; the renderer reads the fields of every showing, enabled MeshRenderer.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace hf {

/// The shapes the renderer can draw; the object's transform scales them (unit size at scale 1).
/// Figure and BigFigure are the whole mannequin of a figure root (the object with the Animator
/// and the bones): the renderer bends it with the posed bones. The guns are the six weapons'
/// models (a grip at the origin, the barrel along +Z); the rest are worn or shown props.
enum class MeshKind : std::uint8_t {
    Box,
    Sphere,
    Cylinder,
    Capsule,
    Plane,
    Figure,
    BigFigure,
    Pistol,
    Smg,
    Shotgun,
    Rifle,
    Sniper,
    Blaster,
    Cap,
    Glasses,
    Umbrella,
    Marker,
    Tracer,
    Crate,
    Sandbags,
    Barrel,
    Count  ///< not a shape: how many there are
};

/// A pattern the renderer paints over a mesh in world units, so motion over it reads.
enum class SurfacePattern : std::uint8_t { Plain, Tiles, Planks, Ripples, Grass, Snow, Boards };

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
    SurfacePattern pattern = SurfacePattern::Plain;
    /// Drawn in its own colour, without light, shadow or fog (tracers, flashes, markers).
    bool unlit = false;
    bool castsShadows = true;
    /// Figures only: the colours of the skin, the shorts and the shoes (the shirt is color()).
    Vec4 skin{0.93f, 0.76f, 0.62f, 1.0f};
    Vec4 legs{0.20f, 0.22f, 0.30f, 1.0f};
    Vec4 shoes{0.12f, 0.12f, 0.14f, 1.0f};

    /// The colour the renderer uses.
    Vec4 color() const { return (material ? material->color : Vec4(1.0f)) * tint; }
    TextureId mainTexture() const { return material ? material->mainTexture : TextureId(); }
};

}  // namespace hf
