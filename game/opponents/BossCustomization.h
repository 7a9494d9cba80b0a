#pragma once
// Dresses the boss in a random outfit (shorts texture, glasses, cap) and keeps that outfit when a
// lost boss level is replayed.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/World.h"

namespace hf::game {

class BossCustomization : public Behaviour {
public:
    /// Stored "BossLevelSceneStatus": 1 replays a lost attempt, 0 is a new attempt.
    std::int32_t BossLevelSceneStatus = 0;
    /// The body material whose main texture shows the shorts.
    MaterialRef BossPlayerMaterial;
    std::vector<TextureId> BossPlayerShortTexture;
    /// Glasses choices, children of the boss model; caps the same length.
    std::vector<Ref<Transform>> BossPlayerGlasses;
    std::vector<Ref<Transform>> BossPlayerCap;
    std::int32_t BossRandomShortId = 0;
    std::int32_t BossRandomGlassesId = 0;
    std::int32_t BossRandomCapId = 0;

    void Start() override;

    /// Chooses (or restores) the outfit and shows it.
    void StartCustomization();
    /// Replays the current boss level with the same outfit.
    void ReloadBossLevel();
    /// The next boss level draws a fresh outfit.
    void NextBossLevel();
};

}  // namespace hf::game
