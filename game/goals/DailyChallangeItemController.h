#pragma once
// The side panel item of the daily challenge: today's title and a progress bar, "Mission
// Complete" with a full bar once today's challenge is done, and the open/close toggle that pauses
// firing while the panel is out. Spelling "Challange" kept on purpose (scene data uses it).

#include "game/goals/Achievement.h"
#include "platform/engine/Component.h"

namespace hf {
class Animator;
class Button;
class Image;
class Text;
}  // namespace hf

namespace hf::game {

class DailyChallangeItemController : public Behaviour {
public:
    Animator* anim = nullptr;
    Text* titleLabel = nullptr;
    Image* progressBar = nullptr;
    Button* shopBtn = nullptr;
    Button* dailyQuestBtn = nullptr;
    /// The panel is open.
    bool activeControl = false;
    /// Kept for the scene data; nothing in the game sets it.
    bool unlocked = false;
    Achievement achievement;

    void Start() override;
    void Update() override;

    /// Bound to the panel's tab: opens or closes the side panel.
    void OpenClosePanel();

private:
    void ShowTitle();
};

}  // namespace hf::game
