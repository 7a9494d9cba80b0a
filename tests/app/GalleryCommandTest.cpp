// `holdfire gallery` under a display (run under xvfb-run; without one every case skips): the same
// build draws the same pictures twice, the standard set has every moment the gallery promises,
// in every boss moment of every boss level and every moment leaning out the target is in frame
// and mostly visible, and at every supported phone size each text the pictures show fits and is a
// word for players.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SceneListFile.h"
#include "platform/desktop/DesktopWindow.h"
#include "tests/app/RunHoldfire.h"
#include "tests/support/TempFolder.h"

namespace hf::test {
namespace {

namespace fs = std::filesystem;

// InFrame and the shop checks have 270, 480 and the half height 240 written into them, so a change
// here has to be made there too.
constexpr const char* kSize = "270x480";

nlohmann::json Moments(const fs::path& dir) {
    // Text that is not JSON gives a discarded value instead of an exception.
    return nlohmann::json::parse(ReadBytes((dir / "moments.json").string()), nullptr, false);
}

/// Whether the target's rectangle lies at least partly inside the 270 x 480 picture.
bool InFrame(const nlohmann::json& rect) {
    // The rectangle is left, top, width and height in pixels, with y growing downwards.
    const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    // The comparisons are strict, so touching an edge is not enough. With x = -10 and w = 30 the
    // right side is at 20 and the target counts as in; with w = 10 it ends at 0 and does not. An
    // empty rectangle is never in frame.
    return w > 0.0 && h > 0.0 && x < 270.0 && y < 480.0 && x + w > 0.0 && y + h > 0.0;
}

class GalleryCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so a machine without a display
        // reports a skip and not a failure.
        if (!DesktopWindow::DisplayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    }
};

TEST_F(GalleryCommand, SameBuildSamePictures) {
    TempFolder a, b;
    // Two separate processes get the same arguments and write to separate folders, so nothing held
    // in memory can carry over from the first run to the second.
    for (const TempFolder* dir : {&a, &b}) {
        const ProcessResult r = RunHoldfire({"gallery", dir->path().string(), "--size", kSize,
                                             "--scene", "LEVEL1", "--scene", "NewBossLevel1"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    int pictures = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(a.path())) {
        const std::string name = e.path().filename().string();
        // Every file of the first folder is compared byte for byte, moments.json included, so the
        // recorded names, rectangles and texts have to repeat as well as the pixels.
        EXPECT_EQ(ReadBytes(e.path().string()), ReadBytes(b.File(name))) << name << " differs";
        ++pictures;
    }
    // Guards against a run that wrote almost nothing and so had nothing to differ. The count
    // includes moments.json.
    EXPECT_GT(pictures, 10);
}

TEST_F(GalleryCommand, TheStandardSetHasEveryMomentAndShowsTheTargetLeaningOut) {
    TempFolder dir;
    // No scene is named here, which is what asks for the standard set.
    const ProcessResult r = RunHoldfire({"gallery", dir.path().string(), "--size", kSize});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json moments = Moments(dir.path());
    ASSERT_TRUE(moments.is_array());
    std::set<std::string> names;
    for (const nlohmann::json& m : moments) {
        const std::string name = m["name"];
        names.insert(name);
        EXPECT_TRUE(fs::exists(dir.path() / m["picture"].get<std::string>())) << name;
        for (const nlohmann::json& t : m["texts"]) {
            // The shape is checked first because the shop check below reads the second and fourth
            // numbers of this rectangle.
            ASSERT_TRUE(t["rect"].is_array() && t["rect"].size() == 4) << name;
            // Only the type matters at this small size; whether the texts really fit is tested at
            // the phone sizes further down.
            ASSERT_TRUE(t["fits"].is_boolean()) << name;
        }
        // The search is for the words anywhere in the name, so the later stages and
        // boss_lean_out_fire are held to the same rule.
        if (name.find("lean_out") != std::string::npos) {
            // Reading a missing key from a const JSON object is undefined, so its presence has to
            // be asserted before the lookups below.
            ASSERT_TRUE(m.contains("target")) << name;
            EXPECT_TRUE(InFrame(m["target"]["rect"])) << name;
            // A rectangle can be in frame while something stands in front of it, so the visible
            // share is checked separately.
            EXPECT_GE(m["target"]["visible"].get<double>(), 0.6) << name;
        }
        if (name.rfind("shop_", 0) == 0) {
            // The preview figure stands wholly in the picture, below the tab's title and the
            // grid's captions (every text of the top half).
            ASSERT_TRUE(m.contains("player")) << name;
            const nlohmann::json& p = m["player"]["rect"];
            const double x = p[0], y = p[1], w = p[2], h = p[3];
            EXPECT_TRUE(x >= 0.0 && y >= 0.0 && x + w <= 270.0 && y + h <= 480.0) << name;
            for (const nlohmann::json& t : m["texts"]) {
                // A text belongs to the top half when its lower edge is above 240. One at y = 200
                // with height 30 ends at 230, so the figure must start at 230 or lower; one at y =
                // 230 with the same height ends at 260 and is ignored.
                const double bottom = t["rect"][1].get<double>() + t["rect"][3].get<double>();
                if (bottom < 240.0) {
                    EXPECT_GE(y, bottom) << name << " " << t["text"];
                }
            }
        }
    }
    for (const char* expected : {"loader",
                                 "seven_day_reward",
                                 "level_start",
                                 "pause",
                                 "shop_dances",
                                 "shop_outfits",
                                 "shop_glasses",
                                 "shop_caps",
                                 "shop_weapons",
                                 "lean_out_fire",
                                 "enemy_attack_window",
                                 "enemy_bullets_in_flight",
                                 "enemy_hit",
                                 "enemy_death",
                                 "walking_between_stages",
                                 "lean_out_fire_stage2",
                                 "lean_out_fire_stage3",
                                 "umbrella_up",
                                 "win_panel",
                                 "player_hit",
                                 "second_chance_panel",
                                 "chest_room_closed",
                                 "chest_room_opened",
                                 "chest_room_out_of_keys",
                                 "daily_quest_level",
                                 "boss_level_start",
                                 "boss_waypoint_fire",
                                 "boss_lean_out_fire",
                                 "boss_death",
                                 "boss_win_panel"}) {
        // A set keeps one copy of each name, so this proves presence only: a repeated moment or an
        // extra one passes.
        EXPECT_EQ(names.count(expected), 1u) << expected;
    }
}

/// Looks like a name from the code or the scene data rather than a word: underscores, capitals
/// inside a word ("ShopBtn"), digits stuck to a word ("LEVEL1"; a lone "x3" is a multiplier).
bool LooksLikeAName(const std::string& s) {
    if (s.find('_') != std::string::npos) return true;
    // Length of the run of letters directly before the current character.
    std::size_t letters = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The character functions are undefined for negative values, which the bytes of non-ASCII
        // text can be where char is signed.
        const auto c = static_cast<unsigned char>(s[i]);
        // Only a small letter followed directly by a capital counts, so a word all in capitals
        // passes.
        if (i > 0 && std::islower(static_cast<unsigned char>(s[i - 1])) != 0 &&
            std::isupper(c) != 0)
            return true;
        // In "LEVEL1" five letters come before the digit, so it is a name. In "x3" there is one,
        // and in "Level 1" the space has set the run back to 0, so both pass.
        if (std::isdigit(c) != 0 && letters >= 2) return true;
        letters = std::isalpha(c) != 0 ? letters + 1 : 0;
    }
    return false;
}

TEST_F(GalleryCommand, EveryTextShownFitsIsAWordAndNoTwoControlsOverlapAtEverySupportedSize) {
    const auto read = app::ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json");
    ASSERT_TRUE(read.ok());
    for (const char* size : {"360x640", "540x960", "1080x2400"}) {
        SCOPED_TRACE(size);
        TempFolder dir;
        const ProcessResult r = RunHoldfire({"gallery", dir.path().string(), "--size", size});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        int texts = 0;
        for (const nlohmann::json& m : Moments(dir.path())) {
            const std::string name = m["name"];
            for (const nlohmann::json& t : m["texts"]) {
                const std::string text = t["text"];
                EXPECT_TRUE(t["fits"].get<bool>()) << name << ": \"" << text << "\" overflows";
                // The shape test cannot recognise a name that reads like an ordinary word, so the
                // text is also looked up in the scene list.
                EXPECT_FALSE(LooksLikeAName(text) || read.scenes.ByName(text) != nullptr)
                    << name << ": \"" << text << "\" is an object or scene name";
                ++texts;
            }
            // Each entry describes one overlapping pair and becomes a failure of its own; an empty
            // list passes.
            for (const nlohmann::json& pair : m["overlaps"]) {
                ADD_FAILURE() << name << ": " << pair.get<std::string>() << " overlap";
            }
        }
        // Without a minimum, pictures that recorded no texts would pass every check above.
        EXPECT_GT(texts, 100);
    }
}

TEST_F(GalleryCommand, EveryBossMomentOfEveryBossLevelFramesTheBoss) {
    const auto read = app::ReadSceneListFile(std::string(HOLDFIRE_CONTENT_DIR) + "/scenes.json");
    ASSERT_TRUE(read.ok());
    TempFolder dir;
    std::vector<std::string> args = {"gallery", dir.path().string(), "--size", kSize};
    int levels = 0;
    // The levels come from the scene list, so a boss level added there is tested without a change
    // here.
    for (const SceneInfo& s : read.scenes.scenes()) {
        if (s.kind != "boss") continue;
        args.push_back("--scene");
        args.push_back(s.name);
        ++levels;
    }
    const ProcessResult r = RunHoldfire(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int bossMoments = 0;
    for (const nlohmann::json& m : Moments(dir.path())) {
        const std::string where =
            m["scene"].get<std::string>() + " " + m["name"].get<std::string>();
        // Only boss scenes were asked for, so every moment in the output must have a boss as its
        // target, not just those with a certain name.
        ASSERT_TRUE(m.contains("target")) << where;
        EXPECT_EQ(m["target"]["kind"], "boss") << where;
        EXPECT_TRUE(InFrame(m["target"]["rect"])) << where;
        EXPECT_GE(m["target"]["visible"].get<double>(), 0.6) << where;
        ++bossMoments;
    }
    // The total catches a moment that was silently left out, which the loop cannot notice: three
    // boss levels, for example, must give exactly 12.
    EXPECT_EQ(bossMoments, 4 * levels) << "start, waypoint fire, leaning out and death of each";
}

}  // namespace
}  // namespace hf::test
