#pragma once
// Shows the outfit the shop or the boss's customisation chose: they name a body texture on the
// figure's shared body material ("BlueShort3", "BossShort1"). This draws the shorts in the colour
// of the number the name ends in and, when the name starts with the name of a body colour other
// than the first, the shirt in that colour. Generated colours stand in for the textures; nothing
// of the game reads them.

#include <optional>
#include <string>
#include <vector>

#include "game/economy/CatalogueData.h"
#include "platform/engine/Component.h"

namespace hf {
class MeshRenderer;
}

namespace hf::game {

/// The shorts colour of a body texture's name, by the number it ends in (the first for none).
Vec4 ShortsColour(const std::string& textureName);

class FigureOutfit : public Behaviour {
public:
    /// The body colours by name (the catalogue's), for the shirt; may stay null.
    const std::vector<BodyColour>* colours = nullptr;

    void Awake() override;
    void LateUpdate() override;

private:
    MeshRenderer* mesh_ = nullptr;
    std::string shown_;
    std::optional<Vec4> base_;
};

}  // namespace hf::game
