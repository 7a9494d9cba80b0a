#pragma once
// The level progress bar: the stored level on the left, the next on the right, and a fill that
// grows as the scene's opponents (the enemies, or the boss) lose health. Its opponent list is also
// the roster the player controller and firing search for the current stage's opponent. One per
// level scene.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"

namespace hf {
class Image;
class Text;
}  // namespace hf

namespace hf::game {

class Opponent;

class LevelBar : public Behaviour, public SingleInstance<LevelBar> {
public:
    /// The bar is laid out for one enemy per stop.
    static constexpr std::size_t kEnemiesPerLevel = 3;

    /// The full amount has been taken.
    bool oneTime = false;
    /// Current health of each listed enemy, in the order of `enemy`.
    std::vector<std::int32_t> enemyHealth;
    /// The scene's opponents (normal and daily-quest levels), found once when the bar wakes;
    /// destroyed ones are dropped each frame.
    std::vector<Ref<Opponent>> enemy;
    /// The boss (boss levels): the opponent tagged "Boss".
    Ref<Opponent> boss;
    std::int32_t enemyHealthSum = 0;
    /// Health at the start: the bar's full amount.
    std::int32_t firstSum = 0;
    /// Health taken so far.
    float x = 0.0f;
    Ref<Image> LevelBarFill;
    Ref<Text> levelCurrentText;
    Ref<Text> levelNextText;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsBossLevel() const;
    void SetFill(std::int32_t left);
    bool warnedBadCount_ = false;
};

}  // namespace hf::game
