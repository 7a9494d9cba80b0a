#pragma once
// The banner of the achievement module: writes the entry's title and plays "Appear". Listens
// only while enabled.

#include "game/goals/Achievement.h"
#include "platform/engine/Component.h"

namespace hf {
class Animator;
class Text;
}  // namespace hf

namespace hf::game {

class AchievementNotificationController : public Behaviour {
public:
    Text* achievementTitleLabel = nullptr;
    Animator* m_animator = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowNotification(const Achievement& achievement);

private:
    bool subscribed_ = false;
};

}  // namespace hf::game
