// The balance label follows the stored coins, frame by frame, and never shows a minus sign.

#include "game/economy/GetCoins.h"

#include <gtest/gtest.h>

#include "game/flow/Keys.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/LogExpectations.h"

namespace hf::game {
namespace {

class GetCoinsTest : public test::GameWorldFixture {};

TEST_F(GetCoinsTest, TheLabelFollowsTheStoredBalance) {
    // Registered before the first frame because the -40 row below brings this warning about.
    test::ExpectLogLine(LogLevel::Warning, "is negative; showing 0");
    GameObject& o = world->CreateObject("CoinLabel");
    Text& text = o.AddComponent<Text>();
    o.AddComponent<GetCoins>().GetCoinText = &text;
    // The rows share one label and run in order, so each starts from the text the last one left: 0
    // and 125 come twice to cover an unchanged balance, and 7 after -40 shows the label leaving
    // the clamped 0.
    const struct {
        std::int32_t stored;
        const char* shown;
    } steps[] = {{0, "0"}, {0, "0"}, {125, "125"}, {125, "125"}, {-40, "0"}, {7, "7"}};
    for (const auto& step : steps) {
        store.SetInt(keys::Coin, step.stored);
        world->Step(1.0f / 60.0f);
        EXPECT_EQ(text.text, step.shown) << "stored " << step.stored;
    }
}

}  // namespace
}  // namespace hf::game
