#pragma once
// The daily goals' interface of a level scene: the challenge side panel with its banner, the
// daily-quest panel with its seven weekday cards, and the seven-day reward panel. Wires the side
// buttons of the play interface (any of them may be missing).

namespace hf {
class GameObject;
class World;
}  // namespace hf

namespace hf::game {

struct DailySideButtons {
    GameObject* shop = nullptr;
    GameObject* dailyChallenge = nullptr;
    GameObject* dailyQuest = nullptr;
    GameObject* dailyReward = nullptr;
};

void BuildDailyPanels(World& world, const DailySideButtons& buttons);

}  // namespace hf::game
