/*
 * Turns the remaining health of the scene's opponents into a bar that fills as they are hurt.
 * Awake lists the enemies, Start binds the widgets and, in a boss level, takes the boss's health
 * as the full amount, and Update measures what is left each frame. In other levels the full amount
 * is taken in the first Update that sees exactly three enemies, and stays fixed while the list
 * shrinks.
 */
#include "game/flow/LevelBar.h"

#include <algorithm>
#include <string>

#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/ObjectNames.h"
#include "game/flow/Tags.h"
#include "game/opponents/Opponent.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

// Null when the object or the component is missing; users of the result test for that, so a scene
// without one of the widgets still runs.
template <class T>
T* ComponentOfNamed(World& world, std::string_view name) {
    GameObject* o = world.Find(name);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

}  // namespace

// The search runs once, so an opponent spawned later is not counted. Boss levels leave the list
// empty and use `boss` instead.
void LevelBar::Awake() {
    Claim(this);
    if (IsBossLevel()) return;
    for (Opponent* e : world().FindObjectsOfType<Opponent>()) enemy.emplace_back(e);
    enemyHealth.assign(enemy.size(), 0);
}

void LevelBar::OnDestroy() { Release(this); }

void LevelBar::Start() {
    LevelBarFill = ComponentOfNamed<Image>(world(), names::LevelBarFill);
    levelCurrentText = ComponentOfNamed<Text>(world(), names::LevelCurrentText);
    levelNextText = ComponentOfNamed<Text>(world(), names::LevelNextText);

    const std::int32_t level = keys::GetLevel(StoreOf(world()));
    if (Text* t = levelCurrentText.get()) t->text = std::to_string(level);
    // Saturating, so a stored level at the 32-bit maximum shows the same number twice instead of
    // overflowing.
    if (Text* t = levelNextText.get()) t->text = std::to_string(keys::SaturatingAdd(level, 1));

    if (IsBossLevel()) {
        GameObject* o = world().FindWithTag(tags::Boss);
        boss = o != nullptr ? o->GetComponent<Opponent>() : nullptr;
        if (Opponent* b = boss.get()) {
            firstSum = b->Health();
        } else {
            Log::Error("LevelBar: no boss tagged \"Boss\" in a boss level; the bar stays empty");
        }
    }
}

void LevelBar::Update() {
    if (IsBossLevel()) {
        // Once the boss is destroyed the reference is empty and the bar keeps its last fill.
        if (Opponent* b = boss.get()) SetFill(b->Health());
        return;
    }

    const std::size_t before = enemy.size();
    // Must come before the health loop, which dereferences each entry; a destroyed opponent tests
    // as empty here.
    enemy.erase(
        std::remove_if(enemy.begin(), enemy.end(), [](const Ref<Opponent>& e) { return !e; }),
        enemy.end());
    if (enemy.size() < before) enemyHealth.assign(enemy.size(), 0);
    enemyHealth.resize(enemy.size(), 0);
    for (std::size_t i = 0; i < enemy.size(); ++i) enemyHealth[i] = enemy[i]->Health();

    const std::size_t n = enemyHealth.size();
    std::int32_t s = 0;
    // A dead enemy drops out of the sum and so counts as zero health. With three enemies of 100,
    // losing one leaves 200 of 300; losing all leaves 0 and a full bar. More than three are not
    // summed at all.
    if (n >= 1 && n <= kEnemiesPerLevel) {
        for (std::int32_t h : enemyHealth) s = keys::SaturatingAdd(s, h);
    }
    if (n == kEnemiesPerLevel && !oneTime) {
        firstSum = s;
        oneTime = true;
    }
    if (!oneTime && !warnedBadCount_) {
        Log::Warning("LevelBar: ", n, " enemies listed, the bar is built for ", kEnemiesPerLevel,
                     "; it stays empty");
        warnedBadCount_ = true;
    }
    SetFill(s);
}

void LevelBar::SetFill(std::int32_t left) {
    enemyHealthSum = left;
    // With firstSum 300 and 200 left, x is 100 and the fill a third. Both sides become float
    // first, so the subtraction cannot overflow as an integer.
    x = static_cast<float>(firstSum) - static_cast<float>(left);
    // No full amount (a level without three enemies, or a boss without health) shows an empty
    // bar instead of dividing by zero.
    const float fill = firstSum != 0 ? x / static_cast<float>(firstSum) : 0.0f;
    if (Image* img = LevelBarFill.get()) img->SetFillAmount(fill);
}

// The search covers calls made before GameManager::Awake has set `instance`, as can happen from
// this class's own Awake. With no manager at all the level counts as a normal one.
bool LevelBar::IsBossLevel() const {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr) gm = world().FindObjectOfType<GameManager>(true);
    return gm != nullptr && gm->currentLevel == LevelState::BossLevel;
}

}  // namespace hf::game
