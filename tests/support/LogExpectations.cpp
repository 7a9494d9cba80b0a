#include "tests/support/LogExpectations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hf::test {
namespace {

struct Expectation {
    LogLevel level;
    std::string needle;
    bool required;
    bool seen = false;
};

const char* LevelName(LogLevel level) {
    return level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
}

class LogGuard final : public ::testing::EmptyTestEventListener {
public:
    void Expect(LogLevel level, std::string_view needle, bool required) {
        expectations_.push_back({level, std::string(needle), required});
    }

private:
    void OnTestStart(const ::testing::TestInfo&) override {
        expectations_.clear();
        // The ad controller's progress lines are warnings by the game's design, not problems.
        for (const char* progress :
             {"Interstitial Video Request", "Interstitial Video Showing", "Rewarded Video Request",
              "Rewarded Video Showing", "Rewarded Video is not exists",
              "currentTime : ", "lastTime : ", "Difference between currentTime & lastTime"}) {
            Expect(LogLevel::Warning, progress, false);
        }
        capture_ = std::make_unique<LogCapture>();
        // The guard reports the lines that matter in the failure itself.
        Log::SetStderrEnabled(false);
    }

    // End events reach listeners in reverse order, so this runs before the result is printed and
    // its failures count for the test that just ran.
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (!capture_) return;
        const std::vector<LogLine> lines = capture_->lines();
        capture_.reset();
        Log::SetStderrEnabled(true);
        std::string unexpected;
        for (const LogLine& line : lines) {
            if (line.level == LogLevel::Info) continue;
            bool covered = false;
            for (Expectation& e : expectations_) {
                if (e.level == line.level && line.text.find(e.needle) != std::string::npos) {
                    e.seen = true;
                    covered = true;
                }
            }
            if (!covered)
                unexpected += std::string("\n  ") + LevelName(line.level) + ": " + line.text;
        }
        if (!unexpected.empty()) {
            ADD_FAILURE() << "log lines the test did not declare (ExpectLogLine in "
                             "tests/support/LogExpectations.h):"
                          << unexpected;
        }
        for (const Expectation& e : expectations_) {
            if (e.required && !e.seen) {
                ADD_FAILURE() << "expected " << LevelName(e.level) << " log line containing \""
                              << e.needle << "\" never came";
            }
        }
        expectations_.clear();
    }

    std::unique_ptr<LogCapture> capture_;
    std::vector<Expectation> expectations_;
};

LogGuard& Guard() {
    // Owned by gtest's listener list once appended.
    static LogGuard* guard = [] {
        auto* g = new LogGuard();
        ::testing::UnitTest::GetInstance()->listeners().Append(g);
        return g;
    }();
    return *guard;
}

// Installed before main, so every test of the binary runs under the guard.
[[maybe_unused]] const bool installed = (Guard(), true);

}  // namespace

void ExpectLogLine(LogLevel level, std::string_view needle) { Guard().Expect(level, needle, true); }
void AllowLogLine(LogLevel level, std::string_view needle) { Guard().Expect(level, needle, false); }

}  // namespace hf::test
