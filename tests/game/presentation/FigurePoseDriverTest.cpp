// Which pose the game's animator parameters ask for, and the death and win latches that hold a
// pose after its trigger until the figure respawns.

#include "game/presentation/FigurePoseDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hf::game {
namespace {

/// The character in cover as the shop's preview finds it: the preview's layer on, over the crouch.
void ShopPreview(Animator& a) {
    a.SetBool("LeanDownIdle", true);
    // The crouch flag alone gives Crouch in the table below; with this layer weight and
    // ChangeLayer added, the same figure must stand.
    a.SetLayerWeight(1, 1.0f);
    a.SetBool("ChangeLayer", true);
}

// Calls ChooseFigurePose directly, with no driver and no world step, so a row depends only on the
// parameters and layer weights it sets. Rows that set two things pin down which one wins.
TEST(FigurePoseChoice, ParametersToPoseTable) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        FigurePose expected;
    };
    const std::vector<Case> cases = {
        {"enemy idle stands", [](Animator&) {}, FigurePose::Stand},
        {"cover crouch", [](Animator& a) { a.SetBool("LeanDownIdle", true); }, FigurePose::Crouch},
        {"released lean is cover", [](Animator& a) { a.SetBool("right", false); },
         FigurePose::Crouch},
        {"lean right", [](Animator& a) { a.SetBool("right", true); }, FigurePose::LeanRight},
        {"lean left", [](Animator& a) { a.SetBool("left", true); }, FigurePose::LeanLeft},
        {"stand to shoot", [](Animator& a) { a.SetBool("LeanShoot", true); },
         FigurePose::LeanShoot},
        {"enemy aims", [](Animator& a) { a.SetBool("attack", true); }, FigurePose::Aim},
        {"boss walks", [](Animator& a) { a.SetBool("walk", true); }, FigurePose::Walk},
        {"run beats lean",
         [](Animator& a) {
             a.SetBool("run", true);
             a.SetBool("right", true);
         },
         FigurePose::Run},
        {"shop dance preview",
         [](Animator& a) {
             // The dance needs both the layer weight and the id: the next row sets the same id 2
             // without the weight and gets Stand.
             a.SetLayerWeight(1, 1.0f);
             a.SetInteger("DanceSelectId", 2);
         },
         FigurePose::Dance},
        {"layer off: no dance", [](Animator& a) { a.SetInteger("DanceSelectId", 2); },
         FigurePose::Stand},
        {"the shop's preview stands out of cover", ShopPreview, FigurePose::Stand},
        {"the shop's dance preview still dances",
         [](Animator& a) {
             ShopPreview(a);
             a.SetInteger("DanceSelectId", 3);
         },
         FigurePose::Dance},
    };
    for (const Case& c : cases) {
        // A new animator for each row, because a parameter counts once it has been written:
        // "right" set to false gives Crouch, while an untouched animator gives Stand. A shared one
        // would carry earlier rows into later ones.
        World world;
        auto& a = world.CreateObject("f").AddComponent<Animator>();
        c.set(a);
        EXPECT_EQ(ChooseFigurePose(a, false, false), c.expected) << c.name;
    }
}

TEST(FigurePoseDriver, DeathLatchesUntilRespawnAndTheTriggersAreLeftForTheGame) {
    World world;
    GameObject& figure = world.CreateObject("Enemy");
    Animator& anim = figure.AddComponent<Animator>();
    figure.AddComponent<FigurePoseDriver>();
    const auto frame = [&] { world.Step(1.0f / 60.0f); };

    // Stays true to the end of the test, so Dead has to override it, and Aim is what the figure
    // returns to after the respawn.
    anim.SetBool("attack", true);
    frame();
    EXPECT_EQ(anim.pose, FigurePose::Aim);
    anim.SetTrigger("die");
    frame();
    EXPECT_EQ(anim.pose, FigurePose::Dead);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(anim.pose, FigurePose::Dead) << "stays down";
    EXPECT_TRUE(anim.IsTriggerSet("die"));
    // "die" is still set at this point, as just checked, so the respawn has to win over the old
    // trigger in the same frame.
    anim.SetTrigger("respawn");
    frame();
    EXPECT_EQ(anim.pose, FigurePose::Aim);
    // Layer 1 gets no weight here, and the table shows that the id alone does not dance, so the
    // Dance below comes from the win; the id only picks the style.
    anim.SetTrigger("win");
    anim.SetInteger("DanceSelectId", 3);
    // The throw is reported beside the pose rather than replacing it, so Dance and throwing hold
    // in the same frame.
    anim.SetBool("grenade", true);
    frame();
    EXPECT_EQ(anim.pose, FigurePose::Dance);
    EXPECT_EQ(anim.danceStyle, 3);
    EXPECT_TRUE(anim.throwing);
}

}  // namespace
}  // namespace hf::game
