/*
 * Turns one entry of the scene list into objects. BuildScene settles the kind, content and theme;
 * then one of two assembly functions copies the placement into a LevelBuild and runs the
 * registered prefabs with it. That LevelBuild is a local passed by reference from builder to
 * builder, so each one sees only what earlier steps put there, and a reference to it must not
 * outlive the assembly. The default layouts stand in when a scene has no content.
 */
#include "game/scenes/SceneBuilder.h"

#include <array>
#include <cmath>
#include <string>

#include "game/flow/SceneKinds.h"
#include "game/presentation/LevelTheme.h"
#include "game/scenes/CoverPose.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/LevelData.h"
#include "game/scenes/PrefabRegistry.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace hf::game {

namespace {

// A name with no registered builder is logged by Build and builds nothing; the result is ignored
// here, so the later parts still run.
void BuildParts(World& world, LevelBuild& build) {
    for (std::string_view part : kLevelPartPrefabs) {
        PrefabRegistry<LevelPartPrefab>::Build(part, world, build);
    }
}

void BuildWalls(World& world, LevelBuild& build, const std::vector<WallData>& walls) {
    for (std::size_t i = 0; i < walls.size(); ++i) {
        PrefabRegistry<WallPrefab>::Build(kWallPrefab, world, build, walls[i], static_cast<int>(i));
    }
}

void BuildNormalLevel(World& world, LevelState kind, const NormalLevelData& data,
                      const LevelTheme& theme) {
    LevelBuild build;
    build.kind = kind;
    build.theme = &theme;
    build.playerStart = data.start;
    build.playerYaw = data.startYaw;
    // Entry 0 is the heading at waypoint 0, the start. An empty list has no entry to read, so the
    // character's own heading serves instead.
    build.cameraYaw = data.rotationsOnPoints.empty() ? data.startYaw : data.rotationsOnPoints[0];
    build.camera = data.camera;
    build.keySpawn = data.keySpawn;
    build.wayTwo = data.wayTwo;
    build.pathDuration = data.pathDuration;
    build.rotationsOnPoints = data.rotationsOnPoints;
    BuildParts(world, build);
    BuildWalls(world, build, data.walls);
    for (const EnemyData& e : data.enemies) {
        world.CreateObject("Aim" + std::to_string(e.id)).transform().SetPosition(e.aimPoint);
        PrefabRegistry<EnemyPrefab>::Build(e.kind, world, build, e);
    }
    // Names count from 1 because waypoint 0 is the start: path[0] becomes PathPoint1. The
    // character's builder must come after this loop to find the full list; the parts, walls and
    // enemies were built while it was empty.
    for (std::size_t i = 0; i < data.path.size(); ++i) {
        GameObject& p = world.CreateObject("PathPoint" + std::to_string(i + 1));
        p.transform().SetPosition(data.path[i]);
        build.pathPoints.emplace_back(&p.transform());
    }
    PrefabRegistry<LevelPartPrefab>::Build(kPlayerPrefab, world, build);
}

void BuildBossLevel(World& world, const BossLevelData& data, const LevelTheme& theme) {
    LevelBuild build;
    build.kind = LevelState::BossLevel;
    build.theme = &theme;
    build.playerStart = data.playerPosition;
    build.playerYaw = data.playerYaw;
    build.cameraYaw = data.playerYaw;
    // Boss data has no key position, so it is derived from the character's: one standing at the
    // origin gives (1.5, 0.5, 2).
    build.keySpawn = data.playerPosition + Vec3(1.5f, 0.5f, 2.0f);
    BuildParts(world, build);
    BuildWalls(world, build, data.walls);
    GameObject& aim = world.CreateObject("BossAim");
    aim.transform().SetPosition(data.aimPoint);
    // Set before the character and the boss are built; the fixed parts and walls ran while it was
    // null.
    build.bossAim = &aim.transform();
    PrefabRegistry<LevelPartPrefab>::Build(kPlayerPrefab, world, build);
    PrefabRegistry<BossPrefab>::Build(data.kind, world, build, data);
}

}  // namespace

NormalLevelData DefaultNormalLevel() {
    NormalLevelData level;
    level.start = Vec3(0.0f);
    level.path = {Vec3(-5.0f, 0.0f, 0.0f), Vec3(-10.0f, 0.0f, 0.0f), Vec3(-15.0f, 0.0f, 0.0f),
                  Vec3(-20.0f, 0.0f, 0.0f)};
    level.wayTwo = 2;
    level.pathDuration = 12.0f;
    level.rotationsOnPoints = {0.0f, -90.0f, 0.0f, -90.0f, 0.0f};
    // The three stages' stops: the start, waypoint 2 (path[1], matching wayTwo) and the last
    // waypoint, 4 (path[3]). A change to the path or to wayTwo has to be carried over here.
    const std::array<Vec3, 3> stops{Vec3(0.0f), level.path[1], level.path[3]};
    const std::array<PlayerAimRotation, 3> sides{PlayerAimRotation::Right, PlayerAimRotation::Left,
                                                 PlayerAimRotation::Bottom};
    const std::array<float, 3> sideX{3.0f, -3.0f, 0.5f};
    for (std::int32_t i = 0; i < 3; ++i) {
        const auto s = static_cast<std::size_t>(i);
        EnemyData e;
        e.id = i;
        e.aim = sides[s];
        e.position = stops[s] + Vec3(sideX[s], 0.0f, 10.0f);
        e.aimPoint = stops[s] + CoverPose::HeadFor(e.aim == PlayerAimRotation::Right,
                                                   e.aim == PlayerAimRotation::Left,
                                                   e.aim == PlayerAimRotation::Bottom);
        const Vec3 d = e.aimPoint - e.position;
        // With x as the first argument the heading is measured from +z: a target straight along
        // -z, d = (0, 0, -10), gives 180 degrees.
        e.yaw = glm::degrees(std::atan2(d.x, d.z));
        level.enemies.push_back(e);
        const bool low = e.aim == PlayerAimRotation::Bottom;
        // A box is placed by its centre, so half its height puts its foot at y = 0: 1.3 / 2 = 0.65
        // for low cover, 2.2 / 2 = 1.1 for tall.
        level.walls.push_back({stops[s] + Vec3(0.0f, low ? 0.65f : 1.1f, 1.0f),
                               low ? Vec3(2.0f, 1.3f, 0.3f) : Vec3(1.2f, 2.2f, 0.3f), 0.0f});
        level.walls.push_back({stops[s] + Vec3(0.0f, 1.5f, -3.0f), Vec3(8.0f, 3.0f, 0.3f), 0.0f});
    }
    level.keySpawn = Vec3(1.5f, 0.5f, 2.0f);
    return level;
}

BossLevelData DefaultBossLevel() {
    BossLevelData level;
    level.bossStart = Vec3(0.0f, 0.0f, 18.0f);
    level.path = {Vec3(-5.0f, 0.0f, 13.0f), Vec3(0.0f, 0.0f, 12.0f), Vec3(5.0f, 0.0f, 13.0f)};
    level.pathDuration = 24.0f;
    level.aimPoint = CoverPose::kLeanUp;
    level.walls = {{Vec3(0.0f, 0.65f, 1.0f), Vec3(2.4f, 1.3f, 0.3f), 0.0f},
                   {Vec3(0.0f, 1.5f, -3.0f), Vec3(8.0f, 3.0f, 0.3f), 0.0f}};
    level.shorts = {"BossShort0", "BossShort1", "BossShort2"};
    level.glasses = {"Glasses0", "Glasses1", "Glasses2"};
    level.caps = {"Cap0", "Cap1", "Cap2"};
    return level;
}

void BuildScene(World& world, const SceneInfo& scene) {
    if (scene.kind == scenekind::Loader) {
        PrefabRegistry<ScenePrefab>::Build(kLoaderPrefab, world);
        return;
    }
    const auto kind = scenekind::ToLevelState(scene.kind);
    if (!kind) {
        Log::Error("BuildScene: scene '", scene.name, "' has unknown kind '", scene.kind,
                   "'; it is left empty");
        return;
    }
    const LevelLibrary* library = world.FindModule<LevelLibrary>();
    const LevelData* data = library != nullptr ? library->Find(scene.name) : nullptr;
    // A world without a library gets the built-in layout silently; only an installed library that
    // finds nothing is worth an error.
    if (library != nullptr && data == nullptr) {
        Log::Error("BuildScene: scene '", scene.name,
                   "' has no good level file; it gets the built-in layout");
    }
    const LevelTheme* named = data != nullptr ? FindLevelTheme(data->theme) : nullptr;
    if (data != nullptr && !data->theme.empty() && named == nullptr) {
        Log::Warning("BuildScene: scene '", scene.name, "' names unknown theme '", data->theme,
                     "'; it gets the built-in one");
    }
    const LevelTheme& theme = named != nullptr ? *named : ThemeForBuildIndex(scene.buildIndex);
    if (*kind == LevelState::BossLevel) {
        // The scene list decides the kind; content lacking the section for that kind falls back to
        // the default layout. The chosen data is a temporary that dies when this call returns, so
        // builders must copy whatever they keep from it.
        BuildBossLevel(world, data != nullptr && data->boss ? *data->boss : DefaultBossLevel(),
                       theme);
    } else {
        BuildNormalLevel(world, *kind,
                         data != nullptr && data->normal ? *data->normal : DefaultNormalLevel(),
                         theme);
    }
}

}  // namespace hf::game
