#pragma once
// The level content as plain values: what differs from one scene to the next. The app reads the
// content files into these structs; the scene builder turns them into objects around the shared
// prefabs (character, enemy, boss, interface canvas, panels), finding the enemies' and the boss's
// builders by the kind named here. Nothing here knows any file format.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/GameTypes.h"
#include "platform/core/Math.h"
#include "platform/engine/World.h"

namespace hf::game {

/// A box of cover, tagged "wall". `yaw` turns it about the vertical axis, in degrees.
struct WallData {
    Vec3 position{0.0f};
    Vec3 size{1.0f};
    float yaw = 0.0f;
};

/// One enemy of a normal or daily-quest level.
struct EnemyData {
    /// The registered enemy prefab that builds it (PrefabRegistry<EnemyPrefab>).
    std::string kind = "Enemy";
    /// The stage it fights at (0, 1, 2).
    std::int32_t id = 0;
    Vec3 position{0.0f};
    /// Heading in degrees about the vertical axis.
    float yaw = 0.0f;
    PlayerAimRotation aim = PlayerAimRotation::Right;
    /// The "Aim" + id point: where the player's head is while leaning out at this stage.
    Vec3 aimPoint{0.0f};
    /// Health configured on the enemy; the health table overrides it in normal levels.
    std::int32_t health = 6;
    /// Bullet speed, units per second.
    float bulletSpeed = 20.0f;
};

/// Camera framing factors per stage (entry = stage).
struct CameraFactors {
    std::vector<float> offsetsX{2.1f, 2.1f, 2.1f};
    std::vector<float> offsetsZ{0.85f, 0.85f, 0.85f};
    bool selectWait = false;
    float waitTime = 0.0f;
};

/// A normal level, or a daily quest (same layout; its enemies keep their own health).
struct NormalLevelData {
    /// Where the character stands for the first stage (the path tween's waypoint 0).
    Vec3 start{0.0f};
    /// Heading of the character at the start, degrees about the vertical axis.
    float startYaw = 0.0f;
    /// The path's points (4 to 8); the tween numbers them 1 to N.
    std::vector<Vec3> path;
    /// The middle stop: a waypoint number from 1 to N - 1.
    std::int32_t wayTwo = 2;
    float pathDuration = 30.0f;
    /// Heading per reported waypoint number 0 to N (N + 1 entries), degrees.
    std::vector<float> rotationsOnPoints;
    /// Exactly three, ids 0, 1 and 2.
    std::vector<EnemyData> enemies;
    std::vector<WallData> walls;
    Vec3 keySpawn{0.0f};
    CameraFactors camera;
};

/// A boss level.
struct BossLevelData {
    /// The registered boss prefab that builds the boss (PrefabRegistry<BossPrefab>).
    std::string kind = "Boss";
    Vec3 bossStart{0.0f};
    /// The boss's looping path (3 to 6 waypoints).
    std::vector<Vec3> path;
    float pathDuration = 30.0f;
    Vec3 playerPosition{0.0f};
    float playerYaw = 0.0f;
    /// Where the boss's bullets fly: the player's exposed head.
    Vec3 aimPoint{0.0f};
    float bulletSpeed = 20.0f;
    std::vector<WallData> walls;
    /// Outfit choices: shorts textures by name; glasses and caps by model name (same length).
    std::vector<std::string> shorts;
    std::vector<std::string> glasses;
    std::vector<std::string> caps;
};

/// The content of one scene, by the scene's name.
struct LevelData {
    std::string scene;
    /// The scenery's theme by name (game/presentation/LevelTheme.h); empty: the built-in
    /// choice for the scene's place in the list.
    std::string theme;
    LevelState kind = LevelState::NormalLevel;
    /// Set for normal levels and daily quests.
    std::optional<NormalLevelData> normal;
    /// Set for boss levels.
    std::optional<BossLevelData> boss;
};

/// Every scene's content, on a world (world.Module<LevelLibrary>()). The scene builder asks it
/// for each level scene it builds. The front end that reads the files either adds levels up
/// front or installs a loader, so a session reads only the files of the scenes it plays, when it
/// first builds each one.
class LevelLibrary : public WorldModule {
public:
    /// Reads one scene's content; nullopt when the scene has no good content (the loader says
    /// why, once: its answer is kept either way).
    using Loader = std::function<std::optional<LevelData>(std::string_view scene)>;

    void Add(LevelData level) {
        std::string name = level.scene;
        levels_.insert_or_assign(std::move(name), std::move(level));
    }
    void SetLoader(Loader loader) { loader_ = std::move(loader); }
    /// nullptr when the scene has no content. The first ask for a scene that was not added runs
    /// the loader; the pointer stays good while the library lives.
    const LevelData* Find(std::string_view scene) const {
        auto it = levels_.find(scene);
        if (it == levels_.end()) {
            if (!loader_) return nullptr;
            std::optional<LevelData> loaded = loader_(scene);
            if (loaded) loaded->scene = std::string(scene);
            it = levels_.emplace(std::string(scene), std::move(loaded)).first;
        }
        return it->second ? &*it->second : nullptr;
    }

private:
    Loader loader_;
    // Filled on first ask, a failed read kept as nullopt so it is not tried (and reported) again:
    // looking a scene up is not a change a caller sees.
    mutable std::map<std::string, std::optional<LevelData>, std::less<>> levels_;
};

/// The layout a level scene gets when no content was installed (bare tests): a straight path
/// with the three enemies ahead on the right, left and below.
NormalLevelData DefaultNormalLevel();
BossLevelData DefaultBossLevel();

}  // namespace hf::game
