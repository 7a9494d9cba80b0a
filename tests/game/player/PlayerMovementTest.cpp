/*
 * Walks the character along a straight path of five points and checks where it stops, which way it
 * faces and what state it is left in. StartPath is called once per leg: the first walk ends at the
 * middle stop, the next at the path's end. Time is advanced in game seconds that outlast the leg,
 * so the checks see the character at rest unless a test stops midway on purpose. The last tests
 * cover two separate components, the aim drift and the countdown on the second-chance panel.
 */
#include "game/player/PlayerMovement.h"

#include <cmath>

#include "game/player/PlayerAimMovement.h"
#include "game/player/secondChance.h"
#include "platform/tween/Tweens.h"
#include "tests/game/player/PlayerTestScene.h"

namespace hf::test {
namespace {

using game::PlayerState;

/// The character at the origin and five path points along +Z, 2 units apart; `wayTwo` 3.
class PlayerMovementTest : public PlayerSceneFixture {
protected:
    void BuildPath() {
        Build();
        for (int i = 1; i <= 5; ++i) {
            GameObject& p = world->CreateObject("Path" + std::to_string(i));
            p.transform().SetPosition(Vec3(0.0f, 0.0f, 2.0f * static_cast<float>(i)));
            points.push_back(&p.transform());
            movement->pathObjects.emplace_back(&p.transform());
        }
        // Stop number 3 is the third point, at z = 2 * 3 = 6, with heading 30; the path's end is
        // number 5, at z = 10, with heading 50.
        movement->wayTwo = 3;
        movement->pathDuration = 5.0f;
        movement->pathType = PathType::Linear;
        // Headings 0, 10, ... 50 degrees for the reported numbers 0 to 5.
        for (int i = 0; i <= 5; ++i)
            movement->rotationsOnPoints.emplace_back(0.0f, 10.0f * static_cast<float>(i));
        // The frame comes last, so start-up already finds the points, the stop and the headings in
        // place.
        world->Step(1.0f / 60.0f);
    }
    float Z() const { return controller->transform().position().z; }
    float Heading() const { return controller->transform().eulerAngles().y; }
    std::vector<Transform*> points;
};

TEST_F(PlayerMovementTest, StopsAtTheMiddleStopThenAtThePathsEnd) {
    BuildPath();
    movement->StartPath();
    EXPECT_EQ(controller->playerState, PlayerState::Move);
    EXPECT_TRUE(anim->GetBool("run"));

    StepGameSeconds(6.0);
    EXPECT_EQ(controller->playerState, PlayerState::None);
    EXPECT_FALSE(anim->GetBool("run"));
    EXPECT_NEAR(Z(), 6.0f, 0.05f);
    EXPECT_NEAR(Heading(), 30.0f, 0.5f);

    // The same call resumes from the middle stop and does not go back to the start.
    movement->StartPath();
    EXPECT_EQ(controller->playerState, PlayerState::Move);
    StepGameSeconds(4.0);
    EXPECT_EQ(controller->playerState, PlayerState::None);
    EXPECT_NEAR(Z(), 10.0f, 0.05f);
    EXPECT_NEAR(Heading(), 50.0f, 0.5f);

    // A kill after the end has nowhere to send the character: it keeps standing.
    movement->StartPath();
    EXPECT_EQ(controller->playerState, PlayerState::None);
    EXPECT_FALSE(anim->GetBool("run"));
}

TEST_F(PlayerMovementTest, StartPathWhileWalkingDoesNotRestartAndPathPointsAreReadOnce) {
    BuildPath();
    movement->StartPath();
    StepGameSeconds(1.0);
    const float walked = Z();
    // Makes sure the character is really on its way, since a second StartPath would test nothing
    // if it had not set off.
    ASSERT_GT(walked, 0.5f);
    // This is the middle stop, moved from z = 6 to z = 100 during the walk. Reading the points
    // again would send the character there, while the final check still expects 6.
    points[2]->SetPosition(Vec3(0.0f, 0.0f, 100.0f));
    movement->StartPath();
    EXPECT_EQ(controller->playerState, PlayerState::Move);
    world->Step(1.0f / 60.0f);
    // A restarted walk would put the character back near the start, below the distance already
    // covered.
    EXPECT_GE(Z(), walked);
    StepGameSeconds(6.0);
    EXPECT_NEAR(Z(), 6.0f, 0.05f);
}

TEST_F(PlayerMovementTest, CharacterStandingOnTheFirstPointKeepsTheStopNumbers) {
    BuildPath();
    // The first stretch now has no length. If that point were dropped from the numbering, the
    // fourth point would become number 3 and the character would stop at z = 8 instead of 6.
    controller->transform().SetPosition(points[0]->position());
    movement->StartPath();
    StepGameSeconds(6.0);
    EXPECT_EQ(controller->playerState, PlayerState::None);
    EXPECT_NEAR(Z(), 6.0f, 0.05f);
}

TEST_F(PlayerMovementTest, AMissingPathLeavesTheCharacterStanding) {
    Build();
    world->Step(1.0f / 60.0f);
    // Capture begins after the first frame, so messages from start-up are not counted.
    LogCapture log;
    movement->StartPath();
    EXPECT_EQ(controller->playerState, PlayerState::None);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    movement->StartPath();
    // The count stays at 1: the missing path is reported on the first call and later kills do not
    // repeat it.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// ---- Aim drift and the second-chance countdown ----------------------------------------------

TEST_F(PlayerMovementTest, AimDriftGoesOutAndBackForever) {
    GameObject& o = world->CreateObject("aim");
    auto& drift = o.AddComponent<game::PlayerAimMovement>();
    drift.duration = 1.0f;
    drift.position = Vec3(2.0f, 0.0f, 0.0f);
    world->Step(1.0f / 60.0f);
    StepGameSeconds(1.0);
    EXPECT_NEAR(o.transform().position().x, 2.0f, 0.1f);
    StepGameSeconds(1.0);
    EXPECT_NEAR(o.transform().position().x, 0.0f, 0.1f);
    // The third second repeats the first. One trip out and back would pass the two checks above
    // and fail here, with x still at 0.
    StepGameSeconds(1.0);
    EXPECT_NEAR(o.transform().position().x, 2.0f, 0.1f);
}

// The countdown must run on game time and only while its panel is shown, so the test first waits
// with the panel hidden and then changes the time scale.
TEST_F(PlayerMovementTest, SecondChanceShowsDeclineAfterThreeGameSecondsOfItsPanel) {
    GameObject& panel = world->CreateObject("SecondPanel");
    auto& countdown = panel.AddComponent<game::secondChance>();
    GameObject& bar = world->CreateObject("TimerFill", &panel.transform());
    countdown.TimerFill = &bar.AddComponent<Image>();
    GameObject& button = world->CreateObject("NoThanks", &panel.transform());
    button.SetActive(false);
    countdown.NoThanks = &button.transform();

    panel.SetActive(false);
    // Five seconds is longer than the whole countdown, so an untouched 3.0 shows that it did not
    // run at all.
    StepGameSeconds(5.0);  // a hidden panel does not count down
    EXPECT_EQ(countdown.TimeNoThanks, 3.0f);

    panel.SetActive(true);
    world->time().timeScale = 1.25f;
    StepGameSeconds(2.9);
    EXPECT_FALSE(button.activeSelf());
    // The bar loses 0.003 per fixed step, and 2.9 s holds 145 steps of 0.02 s, which leaves 1 -
    // 0.435 = 0.565. The tolerance allows for one step more or less.
    EXPECT_NEAR(countdown.TimerFill->fillAmount(), 1.0f - 0.003f * 145.0f, 0.004f);
    // Brings the total to 3.05 s, just past the three seconds at which the button appears.
    StepGameSeconds(0.15);
    EXPECT_TRUE(button.activeSelf());
}

}  // namespace
}  // namespace hf::test
