// content/sounds.json: the shipped file makes every sound the game plays; broken files are
// reported field by field and the broken sound alone stays silent.

#include "app/SoundsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/presentation/SoundNames.h"
#include "platform/audio/Mixer.h"
#include "tests/app/RunHoldfire.h"
#include "tests/support/LogExpectations.h"
#include "tests/support/TempFolder.h"

namespace hf::app {
namespace {

// Runs the sound file reader over the shipped file and over copies with one piece of text swapped,
// then checks the problems it lists and the clips that reach a Mixer. ReadSoundsFile turns a file
// into a result with problems, and BuildSounds puts that result into the mixer, where a sound is
// looked up by name. InstallSounds is given a folder instead, covers both steps and logs the
// problems. The broken copies start from the shipped text, so the tests depend on its exact
// spelling and spacing.
const std::string kShipped = std::string(HOLDFIRE_CONTENT_DIR) + "/sounds.json";

std::string ShippedText() {
    std::ifstream in(kShipped);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundsFile, ShippedFileMakesEverySoundTheGamePlays) {
    const SoundsFileResult r = ReadSoundsFile(kShipped);
    ASSERT_TRUE(r.ok()) << r.problems.front();
    Mixer mixer;
    BuildSounds(r, mixer);
    for (std::string_view name : game::sounds::kCueNames) {
        EXPECT_FALSE(mixer.clip(mixer.FindSound(name)).empty()) << name;
    }
    for (std::string_view name : game::sounds::kShotNames) {
        EXPECT_FALSE(mixer.clip(mixer.FindSound(name)).empty()) << name;
    }
    // The loops are long enough not to nag, short enough to build at start-up.
    for (std::string_view name : {game::sounds::kMenuMusic, game::sounds::kPlayMusic}) {
        // Both limits are exclusive and scale with kSampleRate: a loop needs more samples than
        // three seconds hold and fewer than twenty seconds hold.
        const std::size_t samples = mixer.clip(mixer.FindSound(name)).size();
        EXPECT_GT(samples, static_cast<std::size_t>(3 * kSampleRate)) << name;
        EXPECT_LT(samples, static_cast<std::size_t>(20 * kSampleRate)) << name;
    }
}

TEST(SoundsFile, BrokenFilesAreReportedByField) {
    const std::string shipped = ShippedText();
    struct Case {
        std::string text;
        std::string field;
    };
    // Trouble with the file as a whole is filed under "(file)", as for "[]", which parses but is
    // not an object. The all-zero envelope is expected at effects.press itself rather than at one
    // of its numbers, since the three add up to no length at all.
    const std::vector<Case> cases{
        {"[]", "(file)"},
        {test::Replaced(shipped, R"("wave": "square", "frequency": 820)",
                        R"("wave": "sqare", "frequency": 820)"),
         "effects.shot0.wave"},
        {test::Replaced(shipped, R"("frequency": 820)", R"("frequency": -820)"),
         "effects.shot0.frequency"},
        {test::Replaced(shipped, R"("slide": -6,)", R"("slid": -6,)"), "effects.shot0.slid"},
        {test::Replaced(shipped, R"("kill":)", R"("kil":)"), "effects.kil"},
        {test::Replaced(shipped, R"("C3 - - - A2)", R"("C3 - - - H2)"),
         "music.menu.parts[0].pattern"},
        {test::Replaced(shipped, R"("tempo": 128)", R"("tempo": "fast")"), "music.play.tempo"},
        {test::Replaced(shipped, R"("attack": 0.002, "sustain": 0.01, "decay": 0.04)",
                        R"("attack": 0, "sustain": 0, "decay": 0)"),
         "effects.press"},
    };
    const test::TempFolder dir;
    const std::string path = dir.File("sounds.json");
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before ReadSoundsFile opens the same path.
        std::ofstream(path, std::ios::trunc) << c.text;
        const SoundsFileResult r = ReadSoundsFile(path);
        bool found = false;
        // One break can cause several problems, so a match anywhere in the list is enough:
        // renaming "kill" to "kil" gives both effects.kil and effects.kill.
        for (const ContentProblem& p : r.problems) found = found || p.field == c.field;
        EXPECT_TRUE(found) << "expected a problem at " << c.field << "; first: "
                           << (r.problems.empty() ? "none" : r.problems.front().field);
    }
    // A renamed sound is reported where it was missed too, and only it goes silent.
    std::ofstream(path, std::ios::trunc) << test::Replaced(shipped, R"("kill":)", R"("kil":)");
    Mixer mixer;
    // Both log lines are announced before InstallSounds runs, and the 2 it returns matches them.
    test::ExpectLogLine(LogLevel::Error, "sounds.json: effects.kil: is not a sound the game plays");
    test::ExpectLogLine(LogLevel::Error, "sounds.json: effects.kill: missing");
    EXPECT_EQ(InstallSounds(mixer, dir.path().string()), 2u);
    EXPECT_EQ(mixer.FindSound("kill"), kNoSound);
    EXPECT_NE(mixer.FindSound("hit"), kNoSound);
}

}  // namespace
}  // namespace hf::app
