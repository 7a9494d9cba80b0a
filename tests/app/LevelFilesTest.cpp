// The level files: the shipped ones all read, and each kind of mistake in a file is reported as
// `levels/<file>: field: what is wrong` without the level being used.

#include "app/LevelFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "app/SceneListFile.h"
#include "game/flow/GameManager.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "platform/core/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryStore.h"
#include "tests/support/TempFolder.h"

namespace hf::app {
namespace {

using nlohmann::json;

/// Collects what is written to std::cerr while it lives.
class StderrCapture {
public:
    // The call swaps in this object's buffer and returns the one std::cerr had. It needs text_ to
    // be built already, which holds because text_ is declared before previous_.
    StderrCapture() : previous_(std::cerr.rdbuf(text_.rdbuf())) {}
    // Puts the old buffer back before text_ is destroyed; without it std::cerr would go on writing
    // into a buffer that is gone.
    ~StderrCapture() { std::cerr.rdbuf(previous_); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* previous_;
};

SceneInfo Scene(const char* name, const char* kind) { return SceneInfo{1, name, kind}; }

/// A small good normal level: start at the origin facing +Z, the enemy ahead on the right.
json GoodNormal() {
    // The tests edit copies of this document, so it has to pass the parser by itself. It gives no
    // theme, enemy kind or health, which leaves those to their defaults. The wall spans x from
    // -0.6 to 0.6, while the straight line from enemy 0 to its aim point is at about x = 1.1 when
    // it passes z = 1, so the line of fire stays clear.
    return json::parse(R"({
      "format": 1, "scene": "Level_2", "kind": "level",
      "player": {"start": [0, 0, 0], "yaw": 0},
      "path": {"points": [[-5, 0, 0], [-10, 0, 0], [-15, 0, 0], [-20, 0, 0]], "wayTwo": 2,
               "duration": 12, "rotations": [0, -90, 0, -90, 0]},
      "enemies": [
        {"id": 0, "position": [3, 0, 10], "yaw": 180, "aim": "Right", "aimPoint": [0.9, 1.6, 0]},
        {"id": 1, "position": [-7, 0, 10], "yaw": 180, "aim": "Left", "aimPoint": [-10.9, 1.6, 0]},
        {"id": 2, "position": [-20, 0, 10], "yaw": 180, "aim": "Bottom", "aimPoint": [-20, 1.6, 0.3]}
      ],
      "walls": [{"position": [0, 1.1, 1], "size": [1.2, 2.2, 0.3]}],
      "keySpawn": [1.5, 0.5, 2]
    })");
}

// Three waypoints are the fewest accepted, since BossMistakes drops one and expects a refusal.
// Glasses and caps have two entries each because a shorter caps list is refused too. The boss has
// no kind here, so the default is what gets read.
json GoodBoss() {
    return json::parse(R"({
      "format": 1, "scene": "NewBossLevel3", "kind": "boss",
      "player": {"position": [0, 0, 0]}, "aimPoint": [0, 1.6, 0.3],
      "boss": {"start": [0, 0, 18], "path": [[-5, 0, 13], [0, 0, 12], [5, 0, 13]]},
      "walls": [],
      "outfits": {"shorts": ["S0"], "glasses": ["G0", "G1"], "caps": ["C0", "C1"]}
    })");
}

TEST(LevelFilesTest, GoodFilesReadIntoTheirStructs) {
    LevelFileResult normal =
        ParseLevelFile(GoodNormal().dump(), "levels/Level_2.json", Scene("Level_2", "level"));
    // The message after << is built only on failure, so problems[0] is not touched when the list
    // is empty. ASSERT rather than EXPECT, here and on the next line, because the checks below
    // dereference level.normal.
    ASSERT_TRUE(normal.ok()) << normal.problems[0];
    ASSERT_TRUE(normal.level.normal);
    EXPECT_EQ(normal.level.normal->path.size(), 4u);
    EXPECT_EQ(normal.level.normal->wayTwo, 2);
    EXPECT_EQ(normal.level.normal->enemies[1].aim, game::PlayerAimRotation::Left);
    EXPECT_EQ(normal.level.normal->enemies[0].health, 6);
    // Files written before enemies and bosses had kinds still read, as the one kind they meant.
    EXPECT_EQ(normal.level.normal->enemies[2].kind, "Enemy");

    LevelFileResult boss = ParseLevelFile(GoodBoss().dump(), "levels/NewBossLevel3.json",
                                          Scene("NewBossLevel3", "boss"));
    ASSERT_TRUE(boss.ok()) << boss.problems[0];
    ASSERT_TRUE(boss.level.boss);
    EXPECT_EQ(boss.level.boss->path.size(), 3u);
    EXPECT_EQ(boss.level.kind, game::LevelState::BossLevel);
    EXPECT_EQ(boss.level.boss->kind, "Boss");

    json named = GoodNormal();
    named["enemies"][1]["kind"] = "Enemy";
    LevelFileResult withKind =
        ParseLevelFile(named.dump(), "levels/Level_2.json", Scene("Level_2", "level"));
    ASSERT_TRUE(withKind.ok()) << withKind.problems[0];
    EXPECT_EQ(withKind.level.normal->enemies[1].kind, "Enemy");
    // No theme: the scene builder picks the one of the build index.
    EXPECT_EQ(withKind.level.theme, "");

    named["theme"] = "snow";
    LevelFileResult themed =
        ParseLevelFile(named.dump(), "levels/Level_2.json", Scene("Level_2", "level"));
    ASSERT_TRUE(themed.ok()) << themed.problems[0];
    EXPECT_EQ(themed.level.theme, "snow");
}

// Each case breaks one thing in a fresh good document, then checks the first problem: its file,
// its exact field and a piece of its text. Because only problems[0] is compared, the table also
// fixes which check reports first when one edit upsets several.
TEST(LevelFilesTest, EachMistakeNamesItsField) {
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        const char* field;
        const char* says;
    };
    // Erasing one of the four path points leaves three, below the minimum, and also leaves five
    // headings for three points; path.points has to be the problem named first. The wayTwo case
    // puts the stop at 4 with four points, one above the highest allowed value of 3.
    const std::vector<Case> cases{
        {"not an object", [](json& j) { j = json::array(); }, "(file)", "not a JSON object"},
        {"other format", [](json& j) { j["format"] = 2; }, "format", "expected 1"},
        {"another scene", [](json& j) { j["scene"] = "Level_3"; }, "scene", "Level_2"},
        {"other kind", [](json& j) { j["kind"] = "boss"; }, "kind", "\"level\""},
        {"unknown theme", [](json& j) { j["theme"] = "moon"; }, "theme", "\"harbour\""},
        {"theme not text", [](json& j) { j["theme"] = 2; }, "theme", "\"yard\""},
        {"short path", [](json& j) { j["path"]["points"].erase(0); }, "path.points", "4 to 8"},
        {"stop at the end", [](json& j) { j["path"]["wayTwo"] = 4; }, "path.wayTwo", "1 to 3"},
        {"headings short", [](json& j) { j["path"]["rotations"].erase(0); }, "path.rotations",
         "0 to 4"},
        {"two enemies", [](json& j) { j["enemies"].erase(2); }, "enemies", "exactly three"},
        {"twice the same id", [](json& j) { j["enemies"][2]["id"] = 1; }, "enemies[2].id",
         "used twice"},
        {"unknown side", [](json& j) { j["enemies"][0]["aim"] = "Up"; }, "enemies[0].aim",
         "\"Right\""},
        {"point not xyz",
         [](json& j) {
             j["enemies"][0]["aimPoint"] = {1, 2};
         },
         "enemies[0].aimPoint", "[x, y, z]"},
        {"far off",
         [](json& j) {
             j["keySpawn"] = {1e9, 0, 0};
         },
         "keySpawn", "within"},
        {"flat wall",
         [](json& j) {
             j["walls"][0]["size"] = {1, 0, 1};
         },
         "walls[0].size", "above 0"},
        {"no health", [](json& j) { j["enemies"][1]["health"] = 0; }, "enemies[1].health", "1 to"},
        {"unknown enemy kind", [](json& j) { j["enemies"][1]["kind"] = "Sniper"; },
         "enemies[1].kind", "unknown enemy kind \"Sniper\" (known: \"Enemy\""},
        // A prefab of another shape is no enemy, though the name is registered.
        {"a wall as enemy", [](json& j) { j["enemies"][0]["kind"] = "Wall"; }, "enemies[0].kind",
         "unknown enemy kind \"Wall\""},
        {"kind not text", [](json& j) { j["enemies"][2]["kind"] = 3; }, "enemies[2].kind",
         "expected a text naming the enemy kind"},
        {"wall on the line of fire",
         [](json& j) {
             // Name and value pairs in braces become a JSON object, appended as walls[1] after the
             // sample's own wall. It spans x 1 to 3 and z 4.85 to 5.15. Enemy 0 stands at x = 3, z
             // = 10 and aims at x = 0.9, z = 0, so halfway, at z = 5, its line is at about x =
             // 1.95, inside the wall. The problem is reported on the enemy's aim point, not on the
             // wall.
             j["walls"].push_back({{"position", {2, 1.5, 5}}, {"size", {2, 2, 0.3}}});
         },
         "enemies[0].aimPoint", "passes through walls[1]"},
        // A section that is there but no object must not read as a level with defaults.
        {"path null", [](json& j) { j["path"] = nullptr; }, "path", "expected an object"},
        {"player a number", [](json& j) { j["player"] = 5; }, "player", "expected an object"},
        {"enemy a text", [](json& j) { j["enemies"][1] = "x"; }, "enemies[1]",
         "expected an object"},
        {"wall a list", [](json& j) { j["walls"][0] = json::array(); }, "walls[0]",
         "expected an object"},
    };
    for (const Case& c : cases) {
        json doc = GoodNormal();
        c.edit(doc);
        LevelFileResult r =
            ParseLevelFile(doc.dump(), "levels/Level_2.json", Scene("Level_2", "level"));
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.problems[0].file, "levels/Level_2.json") << c.name;
        EXPECT_EQ(r.problems[0].field, c.field) << c.name;
        EXPECT_NE(r.problems[0].what.find(c.says), std::string::npos)
            << c.name << ": " << r.problems[0].what;
    }
    // The text is 13 characters long, so column 14 is just past its end, where the next member
    // should have started. rfind with position 0 is a starts-with test: the rest of the message is
    // left open.
    LevelFileResult broken =
        ParseLevelFile("{\"format\": 1,", "levels/x.json", Scene("x", "level"));
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.problems[0].what.rfind("not valid JSON at line 1, column 14: ", 0), 0u)
        << broken.problems[0].what;
}

TEST(LevelFilesTest, BossMistakes) {
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        const char* field;
    };
    const std::vector<Case> cases{
        {"two waypoints", [](json& j) { j["boss"]["path"].erase(0); }, "boss.path"},
        {"seven waypoints",
         [](json& j) {
             // Three waypoints plus these four make seven, which is over the limit.
             for (int i = 0; i < 4; ++i) j["boss"]["path"].push_back({i, 0, 14});
         },
         "boss.path"},
        {"no shorts", [](json& j) { j["outfits"]["shorts"] = json::array(); }, "outfits.shorts"},
        {"caps short", [](json& j) { j["outfits"]["caps"].erase(1); }, "outfits.caps"},
        {"no aim", [](json& j) { j.erase("aimPoint"); }, "aimPoint"},
        {"boss null", [](json& j) { j["boss"] = nullptr; }, "boss"},
        {"outfits a list", [](json& j) { j["outfits"] = json::array(); }, "outfits"},
        {"an enemy as boss", [](json& j) { j["boss"]["kind"] = "Enemy"; }, "boss.kind"},
    };
    for (const Case& c : cases) {
        json doc = GoodBoss();
        c.edit(doc);
        LevelFileResult r =
            ParseLevelFile(doc.dump(), "levels/NewBossLevel3.json", Scene("NewBossLevel3", "boss"));
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.problems[0].field, c.field) << c.name;
    }
}

TEST(LevelFilesTest, TheShippedLevelsAllRead) {
    auto list = ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json");
    ASSERT_TRUE(list.ok());
    LevelFolderResult read = ReadLevelFolder(HOLDFIRE_CONTENT_DIR, list.scenes);
    for (const ContentProblem& p : read.problems) ADD_FAILURE() << p;
    // A level gone from both the scene list and the folder leaves no problem to report, so the
    // exact count is what catches it. Adding or removing a shipped level means changing this
    // number.
    EXPECT_EQ(read.levels.size(), 158u);
}

TEST(LevelFilesTest, EveryShippedStageShowsItsRaisedGunInTimeToTakeCover) {
    // The raised gun shows from the frame the attack window opens, the frame its first bullet
    // leaves the muzzle: the bullet's flight to the head is all the warning a player gets, and it
    // must be at least a person's reaction on the wall clock.
    constexpr float kLeastLeadSeconds = 0.35f;
    auto list = ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json");
    ASSERT_TRUE(list.ok());
    LevelFolderResult read = ReadLevelFolder(HOLDFIRE_CONTENT_DIR, list.scenes);
    ASSERT_TRUE(read.problems.empty());
    // Distance over speed is the flight in game seconds; dividing by kTimeScale turns it into wall
    // seconds. With a made-up scale of 2, 7 units at speed 10 take 0.7 game seconds, which the
    // player sees as 0.35, right at the limit.
    auto lead = [](Vec3 muzzle, Vec3 head, float speed) {
        return glm::length(head - muzzle) / speed / game::GameManager::kTimeScale;
    };
    // Counts the shots checked, so that the loops can't pass by finding no levels.
    std::size_t stages = 0;
    for (const game::LevelData& level : read.levels) {
        if (level.normal) {
            for (const game::EnemyData& e : level.normal->enemies) {
                // kMuzzle is an offset in the enemy's own frame, so it is turned by the enemy's
                // yaw before being added to the position.
                const Vec3 muzzle = e.position + game::Yaw(e.yaw) * game::kMuzzle;
                EXPECT_GE(lead(muzzle, e.aimPoint, e.bulletSpeed), kLeastLeadSeconds)
                    << level.scene << " stage " << e.id;
                ++stages;
            }
        }
        if (level.boss) {
            // The boss fires from its start and from every waypoint, turned to the player.
            const game::BossLevelData& b = *level.boss;
            std::vector<Vec3> stops = b.path;
            stops.push_back(b.bossStart);
            for (const Vec3& at : stops) {
                // A stop has no yaw of its own; the facing comes from the direction to the player,
                // and the muzzle offset is turned by it.
                const Quat facing = LookRotation(b.playerPosition - at);
                EXPECT_GE(lead(at + facing * game::kMuzzle, b.aimPoint, b.bulletSpeed),
                          kLeastLeadSeconds)
                    << level.scene << " stop at " << at.x << ", " << at.z;
                ++stages;
            }
        }
    }
    EXPECT_GT(stages, 500u);
}

/// A content folder under the temporary directory with the given level files, removed again
/// when the fixture goes.
struct LevelFolder {
    LevelFolder(const std::string& name,
                const std::vector<std::pair<std::string, std::string>>& files)
        : dir(root.path() / name) {
        std::filesystem::create_directories(dir / "levels");
        // Each stream is a temporary that closes at the end of its statement, so the text is
        // written out before a test reads the file.
        for (const auto& [file, text] : files) std::ofstream(dir / "levels" / file) << text;
    }
    // Must stay ahead of dir, whose initial value is a path inside it.
    test::TempFolder root;
    std::filesystem::path dir;
};

// Level_2 is good, Level_3 has two enemies, NewBossLevel1 is in the scene list without a file, and
// Level_99.json is a file without a scene. Reading the whole folder reports the last three and
// returns only the first.
TEST(LevelFilesTest, AMissingFileAndAStrayFileAreProblemsAndBadLevelsStayOut) {
    json bad = GoodNormal();
    bad["scene"] = "Level_3";
    bad["enemies"].erase(0);
    const LevelFolder folder("holdfire-levelfiles-test", {{"Level_2.json", GoodNormal().dump()},
                                                          {"Level_3.json", bad.dump()},
                                                          {"Level_99.json", "{}"}});
    const std::filesystem::path& dir = folder.dir;
    SceneList scenes;
    scenes.Add("Loader", "loader");
    scenes.Add("Level_2", "level");
    scenes.Add("Level_3", "level");
    scenes.Add("NewBossLevel1", "boss");

    LevelFolderResult read = ReadLevelFolder(dir.string(), scenes);
    ASSERT_EQ(read.levels.size(), 1u);
    EXPECT_EQ(read.levels[0].scene, "Level_2");
    std::vector<std::string> files;
    // Joined as file and field so that each expected problem can be looked up without fixing the
    // order in which they come.
    for (const ContentProblem& p : read.problems) files.push_back(p.file + ": " + p.field);
    EXPECT_NE(std::find(files.begin(), files.end(), "levels/Level_3.json: enemies"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "levels/NewBossLevel1.json: (file)"),
              files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "levels/Level_99.json: (file)"), files.end());

    // Installed on a world, only the stray is found at once; asked for, the good level is there
    // and the rest are left to the built-in layout.
    Log::SetStderrEnabled(false);
    // The log's own stderr output is off, so the exact comparison below sees only what is written
    // to std::cerr directly.
    StderrCapture err;
    World world;
    world.SetSceneList(scenes);
    EXPECT_EQ(InstallLevels(world, dir.string()), 1u);
    EXPECT_EQ(err.text(), "levels/Level_99.json: (file): names no level scene of the scene list\n");
    // Asking for a level is what makes the library read its file. A file with a mistake and a file
    // that isn't there give the same null.
    EXPECT_NE(world.Module<game::LevelLibrary>().Find("Level_2"), nullptr);
    EXPECT_EQ(world.Module<game::LevelLibrary>().Find("Level_3"), nullptr);
    EXPECT_EQ(world.Module<game::LevelLibrary>().Find("NewBossLevel1"), nullptr);
}

// A session reads a level file when it first builds the file's scene: an unplayed bad file says
// nothing, a played one gives its line once however often its scene is built, and a file
// changed after start is read as it is when its scene comes.
TEST(LevelFilesTest, ASessionReadsOnlyTheFilesOfTheScenesItBuilds) {
    namespace fs = std::filesystem;
    json bad = GoodNormal();
    bad["scene"] = "Level_3";
    bad["enemies"].erase(0);
    // Level_2 starts out as broken text and is mended later, Level_3 is valid JSON with too few
    // enemies, and Level_4 stays broken and is not built at all, so a line about it would show
    // that the session read too much.
    const LevelFolder folder("holdfire-levelfiles-lazy-test", {{"Level_2.json", "{ not json"},
                                                               {"Level_3.json", bad.dump()},
                                                               {"Level_4.json", "{ not json"}});
    const fs::path& dir = folder.dir;
    SceneList scenes;
    scenes.Add("Loader", "loader");
    scenes.Add("Level_2", "level");
    scenes.Add("Level_3", "level");
    scenes.Add("Level_4", "level");
    // Keeps just the lines about level files, as a session on this folder may also report other
    // content that the folder lacks.
    const auto levelLines = [](const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("levels/", 0) == 0) out.push_back(line);
        }
        return out;
    };
    // An ASSERT in a lambda returns from the lambda only; the test itself goes on after a failed
    // build.
    const auto build = [](GameSession& session, const char* scene) {
        ASSERT_TRUE(session.LoadScene(scene));
        session.RunFrames(1);
        ASSERT_EQ(session.world().activeScene().name, scene);
    };

    SingleInstances::ResetAll();
    Log::SetStderrEnabled(false);
    StderrCapture err;
    LogCapture log;
    MemoryStore store;
    GameSessionConfig config;
    config.contentDir = dir.string();
    {
        // The inner block ends the session before the single instances are reset; store and config
        // are declared outside and outlive it.
        GameSession session(scenes, store, config);
        // All three files are bad at this point, yet starting the session must print nothing about
        // them.
        EXPECT_EQ(levelLines(err.text()), std::vector<std::string>{});
        // Mended before its scene is built: the session never saw the broken text.
        std::ofstream(dir / "levels" / "Level_2.json") << GoodNormal().dump();
        build(session, "Level_2");
        EXPECT_EQ(levelLines(err.text()), std::vector<std::string>{});
        EXPECT_FALSE(log.Contains("has no good level file"));

        // Level_2 in between makes the second Level_3 a new build and not a repeat of the active
        // scene.
        for (const char* scene : {"Level_3", "Level_2", "Level_3"}) build(session, scene);
        EXPECT_EQ(
            levelLines(err.text()),
            std::vector<std::string>{
                "levels/Level_3.json: enemies: expected exactly three enemies (ids 0, 1 and 2)"});
        // The file's problem is printed once, but the log line about the scene comes with each of
        // the two builds.
        EXPECT_EQ(log.Count("scene 'Level_3' has no good level file"), 2);
    }
    SingleInstances::ResetAll();
}

}  // namespace
}  // namespace hf::app
