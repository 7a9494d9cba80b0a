#include "app/SceneListFile.h"

#include <gtest/gtest.h>

namespace hf::app {
namespace {

TEST(SceneListFileTest, EntriesInAnyOrderComeOutInBuildOrder) {
    SceneListFileResult r = ParseSceneList(R"({"scenes": [
        {"buildIndex": 2, "name": "NewBossLevel0", "kind": "boss", "note": "extra keys are fine"},
        {"buildIndex": 0, "name": "Loader", "kind": "loader"},
        {"buildIndex": 1, "name": "LEVEL1", "kind": "level"}]})");
    ASSERT_TRUE(r.ok()) << r.problems.front();
    ASSERT_EQ(r.scenes.size(), 3);
    EXPECT_EQ(r.scenes.ByIndex(0)->name, "Loader");
    EXPECT_EQ(r.scenes.ByIndex(2)->kind, "boss");
    EXPECT_EQ(r.scenes.ByName("LEVEL1")->buildIndex, 1);
}

TEST(SceneListFileTest, ReportsEveryBadEntryNotJustTheFirst) {
    SceneListFileResult r = ParseSceneList(R"({"scenes": [
        {"buildIndex": 0, "name": "Loader", "kind": "loader"},
        "not an object",
        {"buildIndex": -1, "name": "A", "kind": "level"},
        {"buildIndex": 3, "name": 7, "kind": "level"}]})");
    ASSERT_EQ(r.problems.size(), 3u);
    EXPECT_EQ(r.problems[0].field, "scenes[1]");
    EXPECT_EQ(r.problems[1].field, "scenes[2].buildIndex");
    EXPECT_EQ(r.problems[2].field, "scenes[3].name");
    EXPECT_EQ(r.scenes.size(), 0);
}

}  // namespace
}  // namespace hf::app
