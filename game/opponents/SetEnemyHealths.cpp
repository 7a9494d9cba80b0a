#include "game/opponents/SetEnemyHealths.h"

#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/opponents/Opponent.h"
#include "platform/core/Log.h"

namespace hf::game {

namespace {

/// The owner of the world's scene-loaded registration. Its address is the key, so the handler
/// belongs to the world for as long as the world lives and never to a setter that may be gone.
constexpr char kRegistration = 0;

/// The assignment itself, on whatever holds the lists (a live setter or a stand-in).
void Apply(World& world, std::vector<Ref<Opponent>>& enemies, Ref<Opponent>& boss,
           const EnemyHealthSO& table) {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr) return;
    const EnemyHealthDictionary& row = table.RowForLevel(keys::GetLevel(*world.services().store));
    switch (gm->currentLevel) {
        case LevelState::NormalLevel: {
            const std::int32_t health[] = {row.enemy1, row.enemy2, row.enemy3};
            if (enemies.size() < 3) {
                Log::Error("SetEnemyHealths: a normal level needs 3 enemies, found ",
                           enemies.size());
            }
            for (std::size_t i = 0; i < enemies.size() && i < 3; ++i) {
                if (Opponent* e = enemies[i].get()) e->SetHealth(health[i]);
            }
            break;
        }
        case LevelState::BossLevel:
            if (Opponent* b = boss.get()) b->SetHealth(row.boss);
            break;
        case LevelState::DailyQuest: break;
    }
}

void Collect(World& world, std::vector<Ref<Opponent>>& enemies, Ref<Opponent>& boss) {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr) return;
    if (gm->currentLevel == LevelState::NormalLevel) {
        enemies.clear();
        for (Opponent* e : world.FindObjectsOfType<Opponent>()) enemies.emplace_back(e);
    } else if (gm->currentLevel == LevelState::BossLevel) {
        boss = world.FindObjectOfType<Opponent>();
    }
}

}  // namespace

void SetEnemyHealths::OnEnable() {
    World& w = world();
    if (IsRegistered(w)) return;
    World* wp = &w;
    w.sceneLoaded.Subscribe(
        &kRegistration, [wp](const SceneInfo& scene) { ApplyOnSceneLoad(*wp, scene.buildIndex); });
}

void SetEnemyHealths::SetEnemyHealth() { Apply(world(), enemies, boss, enemyHealths); }

void SetEnemyHealths::ApplyOnSceneLoad(World& world, int buildIndex) {
    if (buildIndex == 0) return;
    // A setter of the new scene keeps the lists for inspection; without one a stand-in holds them.
    if (SetEnemyHealths* setter = world.FindObjectOfType<SetEnemyHealths>()) {
        setter->enemyHealths = EnemyHealthSO();
        Collect(world, setter->enemies, setter->boss);
        setter->SetEnemyHealth();
        return;
    }
    std::vector<Ref<Opponent>> enemies;
    Ref<Opponent> boss;
    const EnemyHealthSO table;
    Collect(world, enemies, boss);
    Apply(world, enemies, boss, table);
}

bool SetEnemyHealths::IsRegistered(const World& world) {
    return world.sceneLoaded.IsSubscribed(&kRegistration);
}

}  // namespace hf::game
