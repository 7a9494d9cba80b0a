#pragma once
// One entry of the achievement list: its title, or "Mission Complate" once unlocked (the text
// the scene data uses, spelling kept), with the unlocked or locked icon.

#include "game/goals/Achievement.h"
#include "platform/engine/Component.h"

namespace hf {
class Image;
class Text;
}  // namespace hf

namespace hf::game {

class AchievementItemController : public Behaviour {
public:
    Image* unlockedIcon = nullptr;
    Image* lockedIcon = nullptr;
    Text* titleLabel = nullptr;
    Text* descriptionLabel = nullptr;
    bool unlocked = false;
    Achievement achievement;

    /// Redraws the title (and icons) from `achievement` and `unlocked`; call after changing them.
    void RefreshView();
};

}  // namespace hf::game
