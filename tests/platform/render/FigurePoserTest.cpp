// Which pose the animator parameters ask for, the trigger latches, the blend, and that drawing
// the poses never changes the game's transforms.

#include "platform/render/FigurePoser.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/FigureBones.h"

namespace hf {
namespace {

TEST(FigurePoserChoice, ParametersToPoseTable) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        FigurePose expected;
    };
    const std::vector<Case> cases = {
        {"enemy idle stands", [](Animator&) {}, FigurePose::Stand},
        {"cover crouch", [](Animator& a) { a.SetBool("LeanDownIdle", true); }, FigurePose::Crouch},
        {"released lean is cover", [](Animator& a) { a.SetBool("right", false); }, FigurePose::Crouch},
        {"lean right", [](Animator& a) { a.SetBool("right", true); }, FigurePose::LeanRight},
        {"lean left", [](Animator& a) { a.SetBool("left", true); }, FigurePose::LeanLeft},
        {"stand to shoot", [](Animator& a) { a.SetBool("LeanShoot", true); }, FigurePose::LeanShoot},
        {"enemy aims", [](Animator& a) { a.SetBool("attack", true); }, FigurePose::Aim},
        {"boss walks", [](Animator& a) { a.SetBool("walk", true); }, FigurePose::Walk},
        {"run beats lean", [](Animator& a) { a.SetBool("run", true); a.SetBool("right", true); }, FigurePose::Run},
        {"shop dance preview", [](Animator& a) { a.SetLayerWeight(1, 1.0f); a.SetInteger("DanceSelectId", 2); },
         FigurePose::Dance},
        {"layer off: no dance", [](Animator& a) { a.SetInteger("DanceSelectId", 2); }, FigurePose::Stand},
    };
    for (const Case& c : cases) {
        World world;
        auto& a = world.CreateObject("f").AddComponent<Animator>();
        c.set(a);
        EXPECT_EQ(ChoosePose(a, false, false), c.expected) << c.name;
    }
}

class FigurePoserTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = world.CreateObject("Enemy");
        Transform* parent = &root.transform();
        for (std::string_view path : {figure::kBonePaths[0], figure::kBonePaths[1]}) {
            GameObject& bone = world.CreateObject(std::string(path.substr(path.rfind('/') + 1)), parent);
            bone.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
            parent = &bone.transform();
        }
        hips = root.transform().Find(figure::kBonePaths[0]);
        spine = root.transform().Find(figure::kBonePaths[1]);
        anim = &root.AddComponent<Animator>();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) poser.Update(world, dt);
    }
    World world;
    FigurePoser poser;
    Animator* anim = nullptr;
    Transform* hips = nullptr;
    Transform* spine = nullptr;
};

TEST_F(FigurePoserTest, DeathLatchesUntilRespawnAndTheTriggerIsLeftForTheGame) {
    const GameObject& root = anim->gameObject();
    anim->SetTrigger("die");
    Frames(1);
    EXPECT_EQ(poser.PoseOf(root), FigurePose::Dead);
    Frames(5);
    EXPECT_EQ(poser.PoseOf(root), FigurePose::Dead) << "stays down";
    EXPECT_TRUE(anim->IsTriggerSet("die"));
    anim->SetTrigger("respawn");
    Frames(1);
    EXPECT_EQ(poser.PoseOf(root), FigurePose::Stand);
    anim->SetTrigger("win");
    Frames(1);
    EXPECT_EQ(poser.PoseOf(root), FigurePose::Dance);
}

TEST_F(FigurePoserTest, BlendsOverAFewFramesHoldsAtZeroTimeAndNeverMovesTheTransforms) {
    const Mat4 before = spine->localToWorld();
    anim->SetTrigger("dead");
    Frames(3, 0.0f);
    EXPECT_EQ(poser.WorldMatrix(*spine), before) << "no time, no motion";
    Frames(2);
    const float early = glm::angle(poser.BoneOffset(*hips));
    Frames(120);
    const float settled = glm::angle(poser.BoneOffset(*hips));
    EXPECT_GT(early, 0.01f);
    EXPECT_LT(early, settled * 0.5f) << "part way after two frames";
    EXPECT_NEAR(glm::degrees(settled), 84.0f, 1.0f);
    EXPECT_NE(poser.WorldMatrix(*spine), before);
    EXPECT_EQ(spine->localToWorld(), before) << "the game's transforms are untouched";
    EXPECT_EQ(hips->localRotation(), IdentityRotation());
}

TEST_F(FigurePoserTest, FiguresWithoutHipsAndDestroyedFiguresAreLeftAlone) {
    auto& loose = world.CreateObject("prop").AddComponent<Animator>();
    Frames(1);
    EXPECT_EQ(poser.figureCount(), 1u);
    EXPECT_EQ(poser.PoseOf(loose.gameObject()), FigurePose::Stand);
    world.Destroy(anim->gameObject());
    world.Step(1.0f / 60.0f);
    Frames(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(poser.figureCount(), 0u);
}

}  // namespace
}  // namespace hf
