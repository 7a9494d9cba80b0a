#pragma once
// The banner that announces a completed daily challenge: writes the title and plays "Appear".
// Listens only while enabled. Spelling "Challange" kept on purpose (scene data uses it).

#include "game/goals/Achievement.h"
#include "platform/engine/Component.h"

namespace hf {
class Animator;
class Text;
}  // namespace hf

namespace hf::game {

class DailyChallangeNotificationController : public Behaviour {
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
