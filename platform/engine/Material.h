#pragma once
// Materials: how a mesh looks. A material is shared: every renderer holding the same material
// changes look when it changes (one body material shows the chosen shorts on the character).

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace hf {

/// A texture by the name its builder gives it; empty means none.
using TextureId = std::string;

struct Material {
    std::string name;
    /// Linear 0..1 colour, alpha 1 opaque.
    Vec4 color{1.0f};
    TextureId mainTexture;
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, Vec4 color = Vec4(1.0f), TextureId texture = {}) {
    return std::make_shared<Material>(Material{std::move(name), color, std::move(texture)});
}

}  // namespace hf
