// The poser draws the pose the game put on the figure's Animator: it blends there, holds still
// without time, and never changes the game's transforms.

#include "platform/render/FigurePoser.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/FigureBones.h"

namespace hf {
namespace {

// Builds a small figure, a root with an Animator and two chained bones, for the tests to pose.
// They write the pose fields on the Animator, advance the poser through Frames, then compare the
// poser's matrices and offsets with the transforms the game owns.
class FigurePoserTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = world.CreateObject("Enemy");
        Transform* parent = &root.transform();
        // Each bone becomes the parent of the next, so the second path must lie directly below the
        // first or the Find calls miss it. The name is the text after the last slash: "a/b" gives
        // "b", and a path without a slash is kept whole because npos + 1 wraps to 0.
        for (std::string_view path : {figure::kBonePaths[0], figure::kBonePaths[1]}) {
            GameObject& bone =
                world.CreateObject(std::string(path.substr(path.rfind('/') + 1)), parent);
            bone.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
            parent = &bone.transform();
        }
        hips = root.transform().Find(figure::kBonePaths[0]);
        spine = root.transform().Find(figure::kBonePaths[1]);
        anim = &root.AddComponent<Animator>();
    }
    // Updates only the poser; the world does not step here.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) poser.Update(world, dt);
    }
    World world;
    FigurePoser poser;
    Animator* anim = nullptr;
    Transform* hips = nullptr;
    Transform* spine = nullptr;
};

TEST_F(FigurePoserTest, DrawsThePoseTheGameSetAndReadsNoParameter) {
    const GameObject& root = anim->gameObject();
    anim->SetBool("run", true);  // a parameter alone changes nothing on screen
    Frames(1);
    EXPECT_EQ(poser.PoseOf(root), FigurePose::Stand);
    anim->pose = FigurePose::Dance;
    anim->danceStyle = 2;  // the bouncing squat lowers the hips
    Frames(30);
    EXPECT_EQ(poser.PoseOf(root), FigurePose::Dance);
    EXPECT_NE(poser.WorldMatrix(*spine), spine->localToWorld());
    anim->pose = FigurePose::Stand;
    anim->danceStyle = 0;
    // Two seconds at the default step, enough for the blend to settle within the tolerance.
    Frames(120);
    EXPECT_NEAR(glm::angle(poser.BoneOffset(*hips)), 0.0f, 1e-3f) << "back to the rest pose";
}

TEST_F(FigurePoserTest, BlendsOverAFewFramesHoldsAtZeroTimeAndNeverMovesTheTransforms) {
    const Mat4 before = spine->localToWorld();
    anim->pose = FigurePose::Dead;
    // These are the figure's first updates, with Dead already set, so snapping to the initial pose
    // would fail here too.
    Frames(3, 0.0f);
    EXPECT_EQ(poser.WorldMatrix(*spine), before) << "no time, no motion";
    Frames(2);
    const float early = glm::angle(poser.BoneOffset(*hips));
    Frames(120);
    const float settled = glm::angle(poser.BoneOffset(*hips));
    EXPECT_GT(early, 0.01f);
    // With about 84 degrees settled, the early angle must stay below about 42.
    EXPECT_LT(early, settled * 0.5f) << "part way after two frames";
    EXPECT_NEAR(glm::degrees(settled), 84.0f, 1.0f);
    EXPECT_NE(poser.WorldMatrix(*spine), before);
    EXPECT_EQ(spine->localToWorld(), before) << "the game's transforms are untouched";
    EXPECT_EQ(hips->localRotation(), IdentityRotation());
}

TEST_F(FigurePoserTest, FiguresWithoutHipsAndDestroyedFiguresAreLeftAlone) {
    auto& loose = world.CreateObject("prop").AddComponent<Animator>();
    Frames(1);
    // Only the fixture's figure counts; the prop has no hips, and PoseOf answers Stand for it.
    EXPECT_EQ(poser.figureCount(), 1u);
    EXPECT_EQ(poser.PoseOf(loose.gameObject()), FigurePose::Stand);
    world.Destroy(anim->gameObject());
    world.Step(1.0f / 60.0f);
    // NaN fails every ordered comparison, yet this update must still drop the destroyed figure.
    Frames(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(poser.figureCount(), 0u);
}

}  // namespace
}  // namespace hf
