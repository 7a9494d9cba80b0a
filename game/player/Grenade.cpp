/*
 * Takes the boss as target when enabled in a boss level, then checks and steps towards its head in
 * physics steps. Without a target it neither moves nor destroys itself here.
 */
#include "game/player/Grenade.h"

#include "game/flow/GameManager.h"
#include "game/flow/LevelBar.h"
#include "game/flow/Tags.h"
#include "game/opponents/Opponent.h"
#include "game/player/Homing.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

void Grenade::OnEnable() {
    GameManager* gm = GameManager::instance;
    LevelBar* bar = LevelBar::instance;
    if (gm == nullptr || gm->currentLevel != LevelState::BossLevel || bar == nullptr) return;
    if (Opponent* boss = bar->boss.get()) {
        target = &boss->transform();
        targetHead = &boss->Head();
    }
}

void Grenade::FixedUpdate() {
    Transform* aim = target.get();
    if (aim == nullptr) return;
    const auto* boss = aim->gameObject().GetComponent<Opponent>();
    // openAttack is read at the first physics step, not in OnEnable, which leaves the thrower time
    // to set it after spawning.
    if ((boss != nullptr && boss->Health() <= 0) || !openAttack) {
        world().Destroy(gameObject());
        return;
    }
    Transform* head = targetHead.get();
    if (head == nullptr) return;
    // Scaled by the step time: 0.02 seconds gives 0.3 units.
    enemyHeadVec = MoveTowards(transform().position(), head->position(), kSpeed * time().deltaTime);
    transform().SetPosition(enemyHeadVec);
}

void Grenade::OnTriggerEnter(GameObject& other) {
    if (other.CompareTag(tags::Boss)) world().Destroy(gameObject());
}

}  // namespace hf::game
