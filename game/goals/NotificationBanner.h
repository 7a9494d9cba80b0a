#pragma once
// The banner both goal modules show when an entry is done: on each raise of its manager's show
// event it writes the entry's title and plays "Appear". Listens only while enabled. Each module
// derives its own named behaviour (scene data names them) that picks the event to follow.

#include "game/goals/Achievement.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"

namespace hf {
class Animator;
class Text;
}  // namespace hf

namespace hf::game {

class NotificationBanner : public Behaviour {
public:
    Text* achievementTitleLabel = nullptr;
    /// Found on the banner's own object on create when left empty.
    Animator* m_animator = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowNotification(const Achievement& achievement);

protected:
    /// `showEvent` must outlive the banner (the managers' lists are static).
    explicit NotificationBanner(Callbacks<const Achievement&>& showEvent)
        : showEvent_(&showEvent) {}

private:
    Callbacks<const Achievement&>* showEvent_;
    bool subscribed_ = false;
};

}  // namespace hf::game
