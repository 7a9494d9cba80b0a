#pragma once
// The boss win's weapon reveal, on the win panel: while the award offers a weapon it shows that
// weapon's picture, the one the shop's tile shows, with its name under "New weapon!", popping
// in as the panel opens (still with reduced motion). Nothing shows when every weapon is owned.
// Presentation only: the award chooses and grants.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf {
class GameObject;
class Image;
class Text;
}  // namespace hf

namespace hf::game {

class AwardPanel;

class WeaponReveal : public Behaviour {
public:
    static constexpr float kPopSeconds = 0.45f;

    Ref<AwardPanel> award;
    /// Shown while a weapon is on offer: the line, the picture and the name.
    GameObject* content = nullptr;
    Image* picture = nullptr;
    Text* name = nullptr;
    /// The picture's colour per weapon id, as the shop's grid tints it.
    std::vector<Vec4> tints;
    /// The cell of each weapon's picture (as the shop's tiles show it); -1 where none.
    std::vector<int> pictures;

    void Update() override;

private:
    std::int32_t shown_ = -1;
    float shownFor_ = 0.0f;
};

}  // namespace hf::game
