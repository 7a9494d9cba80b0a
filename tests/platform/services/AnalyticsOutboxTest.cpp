// The analytics outbox: the exact line format, escaping, durability across reopening, and that
// no token reaches the file or the log.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsOutbox.h"

namespace hf {
namespace {

class AnalyticsOutboxTest : public ::testing::Test {
protected:
    // The process id and test name keep tests running at the same time apart, and leftovers of an
    // earlier run go first. Nothing is created here: the outbox itself has to make the missing
    // "nested" directory.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("holdfire-outbox-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        path = (dir / "nested" / "outbox.jsonl").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps the line ends exactly as written. A missing file reads as an empty string,
    // so it shows up as a failed comparison.
    std::string Read() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The returned clock reads the fixture's time at each call, so a test can move time on after
    // the outbox has been built. It captures this and must not outlive the fixture.
    std::function<double()> Clock() {
        return [this] { return now; };
    }

    std::filesystem::path dir;
    std::string path;
    // A quarter second is exact in a double, so the three printed decimals are certain: .250 here,
    // and .750 once 1.5 is added.
    double now = 1767614400.25;
};

TEST_F(AnalyticsOutboxTest, WritesOneJsonObjectPerEventWithoutTheToken) {
    // Capturing starts before the outbox exists and ends after it closes, so lines logged on
    // opening or closing are searched for the token too.
    LogCapture log;
    {
        // A given session id makes the event ids predictable: s1-1, s1-2 and so on, counted across
        // both kinds of event.
        AnalyticsOutbox outbox(path, Clock(), "s1");
        outbox.Initialize();
        outbox.SendProgression(ProgressionStatus::Start, "LevelStart", 7);
        now += 1.5;
        outbox.TrackEvent("evtSecondChance", "tok9z1");
        outbox.SendProgression(ProgressionStatus::Fail, "LevelFail", -3);
        outbox.SendProgression(ProgressionStatus::Complete, "LevelComplete", 8);
        // Flushed per line: readable before the outbox closes.
        EXPECT_NE(Read().find("LevelComplete"), std::string::npos);
    }
    // Key order, spacing and decimals are all part of the expected text. The attribution line
    // holds only the event name, without the token passed beside it, and a negative score stays a
    // plain number.
    EXPECT_EQ(Read(),
              "{\"id\":\"s1-1\",\"time\":1767614400.250,\"kind\":\"progression\","
              "\"status\":\"start\",\"name\":\"LevelStart\",\"score\":7}\n"
              "{\"id\":\"s1-2\",\"time\":1767614401.750,\"kind\":\"attribution\","
              "\"event\":\"evtSecondChance\"}\n"
              "{\"id\":\"s1-3\",\"time\":1767614401.750,\"kind\":\"progression\","
              "\"status\":\"fail\",\"name\":\"LevelFail\",\"score\":-3}\n"
              "{\"id\":\"s1-4\",\"time\":1767614401.750,\"kind\":\"progression\","
              "\"status\":\"complete\",\"name\":\"LevelComplete\",\"score\":8}\n");
    for (const LogLine& line : log.lines()) {
        EXPECT_EQ(line.text.find("tok9z1"), std::string::npos) << line.text;
    }
}

TEST_F(AnalyticsOutboxTest, ReopeningAppendsAndIdsStayUniqueAcrossSessions) {
    {
        // No session id is passed, so each outbox has to come up with its own. With a fixed one,
        // both first events would get the same id.
        AnalyticsOutbox first(path, Clock());
        first.SendProgression(ProgressionStatus::Start, "LevelStart", 1);
    }
    {
        AnalyticsOutbox second(path, Clock());
        second.SendProgression(ProgressionStatus::Start, "LevelStart", 2);
    }
    std::istringstream lines(Read());
    std::string a, b, extra;
    ASSERT_TRUE(std::getline(lines, a));
    ASSERT_TRUE(std::getline(lines, b));
    // A third read must fail: exactly two lines means that reopening neither truncated the file
    // nor added anything of its own.
    EXPECT_FALSE(std::getline(lines, extra));
    // Cuts a line at its first comma, which leaves just the id pair because id is the first key.
    const auto id = [](const std::string& line) { return line.substr(0, line.find(',')); };
    EXPECT_NE(id(a), id(b)) << "two sessions must not reuse ids";
    EXPECT_NE(a.find("\"score\":1}"), std::string::npos);
    EXPECT_NE(b.find("\"score\":2}"), std::string::npos);
}

TEST_F(AnalyticsOutboxTest, UnwritablePathIsOneErrorAndNoCrash) {
    std::filesystem::create_directories(dir);
    // A regular file stands where the outbox needs a directory. This blocks the path whatever
    // rights the test runs with, which permission bits would not do for root.
    std::ofstream(dir / "file") << "x";
    LogCapture log;
    AnalyticsOutbox outbox((dir / "file" / "outbox.jsonl").string(), Clock(), "s1");
    outbox.SendProgression(ProgressionStatus::Start, "LevelStart", 1);
    outbox.TrackEvent("evtRewardedWatched", "abc123");
    EXPECT_FALSE(outbox.isOpen());
    // Two events were sent but one error is expected: a failed outbox must not log again for each
    // event.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(JsonQuote, EscapesWhatJsonRequires) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The case with a NUL gives its length, 3 + 1 + 4 + 1 = 9, because a string built from the
    // bare literal would stop at the NUL. The DEL byte 0x7f is escaped as well, although JSON
    // would allow it raw.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"line\nbreak\ttab\r", "\"line\\nbreak\\ttab\\r\""},
        {std::string("nul\0bell\x07", 9), "\"nul\\u0000bell\\u0007\""},
        {"\x1f\x7f", "\"\\u001f\\u007f\""},
        {"Kapand\xc4\xb1", "\"Kapand\xc4\xb1\""},  // UTF-8 kept as it is
        {"", "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonQuote(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace hf
