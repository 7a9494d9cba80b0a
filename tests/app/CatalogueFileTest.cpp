// content/catalogue.json: the shipped file loads as the shop's defaults; broken files are
// reported field by field and leave the defaults in place.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CatalogueFile.h"
#include "tests/support/TempFolder.h"

namespace hf::app {
namespace {

// Reads catalogue files from disk through ReadCatalogueFile and checks both halves of the result:
// the problems it lists and the catalogue it hands back. One test compares the shipped file with a
// default-built CatalogueData, so a price changed in one place must be changed in the other. The
// other test writes one JSON text after another over a single temporary file and reads each back.
// It looks at the first problem alone, so a broken text may raise further problems without
// failing.
TEST(CatalogueFile, ShippedFileMatchesTheBuiltInDefaults) {
    const CatalogueFileResult r =
        ReadCatalogueFile(std::string(HOLDFIRE_CONTENT_DIR) + "/catalogue.json");
    ASSERT_TRUE(r.ok()) << r.problems.front();
    const game::CatalogueData defaults;
    EXPECT_EQ(r.catalogue.danceCoin, defaults.danceCoin);
    EXPECT_EQ(r.catalogue.shortCoin, defaults.shortCoin);
    EXPECT_EQ(r.catalogue.glassesCoin, defaults.glassesCoin);
    EXPECT_EQ(r.catalogue.capCoin, defaults.capCoin);
    EXPECT_EQ(r.catalogue.weaponLevel, defaults.weaponLevel);
    // An ASSERT, since the next check reads index 3 and must not run on a shorter list.
    ASSERT_EQ(r.catalogue.colours.size(), 5u);
    EXPECT_EQ(r.catalogue.colours[3].name, "red");
}

TEST(CatalogueFile, BrokenFilesAreReportedByField) {
    // The fragments are JSON members without outer braces. This one and `weapons` end in a comma
    // and `colours` does not, so `colours` goes last in every text built from them.
    const std::string good = R"("dances":{"prices":[0,300]},"shorts":{"prices":[0,400]},)"
                             R"("glasses":{"prices":[0,300]},"caps":{"prices":[0,800]},)";
    const std::string weapons = R"("weapons":{"unlockLevels":[0,5,12,20,35,50]},)";
    const std::string colours =
        R"("colours":[{"name":"white","tint":[1,1,1]},{"name":"blue","tint":[0,0,1]},)"
        R"({"name":"green","tint":[0,1,0]},{"name":"red","tint":[1,0,0]},)"
        R"({"name":"yellow","tint":[1,1,0]}])";
    struct Case {
        std::string text;
        std::string field;  // empty: no problem expected
    };
    // A fault in one entry is named with its zero-based index: levels 0, 5, 4 fall at the third
    // entry, hence `[2]`. A fault in a list's length names the list alone: three shorts and three
    // glasses against two caps give `caps.prices`.
    const std::vector<Case> cases{
        {"{" + good + weapons + colours + "}", ""},
        // A seventh dance, outfit or weapon is only data (caps and glasses cover every bundle).
        {"{" +
             std::string(
                 R"("dances":{"prices":[0,1,2,3,4,5,6]},"shorts":{"prices":[0,1,2,3,4,5,6]},)") +
             R"("glasses":{"prices":[0,1,2,3,4,5,6]},"caps":{"prices":[0,1,2,3,4,5,6]},)" +
             R"("weapons":{"unlockLevels":[0,5,12,20,35,50,60]},)" + colours + "}",
         ""},
        {"{" + std::string(R"("dances":{"prices":[0]},"shorts":{"prices":[0,400]},)") +
             R"("glasses":{"prices":[0,300]},"caps":{"prices":[0,800]},)" + weapons + colours + "}",
         "dances.prices"},
        {"[1, 2]", "(file)"},
        {"{" + good + R"("weapons":{"unlockLevels":[0]},)" + colours + "}", "weapons.unlockLevels"},
        {"{" + good + R"("weapons":{"unlockLevels":[0,5,4,20,35,50]},)" + colours + "}",
         "weapons.unlockLevels[2]"},
        {"{" + std::string(R"("dances":{"prices":[0,-300]},"shorts":{"prices":[0,400]},)") +
             R"("glasses":{"prices":[0,300]},"caps":{"prices":[0,800]},)" + weapons + colours + "}",
         "dances.prices[1]"},
        {"{" + std::string(R"("dances":{"prices":[0,300]},"shorts":{"prices":[0,400,500]},)") +
             R"("glasses":{"prices":[0,300,1]},"caps":{"prices":[0,800]},)" + weapons + colours +
             "}",
         "caps.prices"},
        {"{" + good + weapons + R"("colours":[{"name":"white","tint":[1,1,1]}]})", "colours"},
    };
    const test::TempFolder dir;
    const std::string path = dir.File("catalogue.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The unnamed stream closes at the end of this statement, so the text is on disk before it
        // is read. Truncating drops the rest of a longer earlier case.
        std::ofstream(path, std::ios::trunc) << c.text;
        const CatalogueFileResult r = ReadCatalogueFile(path);
        // A good text has no problems, so it must leave the loop before `problems.front()` is
        // reached.
        if (c.field.empty()) {
            EXPECT_TRUE(r.ok());
            continue;
        }
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.problems.front().field, c.field);
        // Caps are compared even when another section is at fault: a bad dance price must keep the
        // file's caps out too.
        EXPECT_EQ(r.catalogue.capCoin, game::CatalogueData{}.capCoin) << "defaults kept";
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace hf::app
