// Finding components by class (remembered per pair of classes) and the main camera (kept in the
// world's own list): both must answer as a walk over every object in creation order would.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace hf {
namespace {

struct Shape : Component {};
struct Box : Shape {};
struct Ball : Shape {};
// Not a Component, so a lookup by this class has to find it as a second base of whatever component
// carries it.
struct Marker {
    virtual ~Marker() = default;
};
// The Marker part lies at its own offset in the object, so a remembered answer must keep the
// pointer adjustment and not just a yes or no.
struct MarkedBall : Ball, Marker {};

TEST(ComponentLookup, AnswersByClassTheSameWhenAskedAgain) {
    World world;
    GameObject& o = world.CreateObject("o");
    Ball& ball = o.AddComponent<Ball>();
    MarkedBall& marked = o.AddComponent<MarkedBall>();
    GameObject& other = world.CreateObject("other");
    Box& box = other.AddComponent<Box>();
    for (int round = 0; round < 2; ++round) {  // the second round answers from memory
        // Both components on o are Shapes; the one added first is the answer.
        EXPECT_EQ(o.GetComponent<Shape>(), &ball) << round;
        EXPECT_EQ(o.GetComponent<Box>(), nullptr) << round;
        EXPECT_EQ(o.GetComponent<MarkedBall>(), &marked) << round;
        EXPECT_EQ(o.GetComponent<Marker>(), static_cast<Marker*>(&marked)) << round;
        EXPECT_EQ(other.GetComponent<Shape>(), &box) << round;
        EXPECT_EQ(other.GetComponent<Ball>(), nullptr) << round;
        // Results are ordered by object and then by component within the object: both balls on o
        // come before the box on the later object.
        EXPECT_EQ(world.FindObjectsOfType<Shape>(), (std::vector<Shape*>{&ball, &marked, &box}))
            << round;
        EXPECT_EQ(world.FindObjectsOfType<Ball>(), (std::vector<Ball*>{&ball, &marked})) << round;
    }
}

// Each case takes a fresh rig with cameras on a and b, makes one change and asks which object
// holds the main camera. The tag decides first; among equals, the earlier object wins.
TEST(MainCamera, FirstShowingEnabledTaggedCameraElseFirstShowingEnabledOne) {
    struct Rig {
        World world;
        GameObject* a;  // made first, untagged
        GameObject* b;  // made second, tagged "MainCamera"
        Camera* camA;
        Camera* camB;
    };
    struct Case {
        const char* name;
        std::function<void(Rig&)> change;
        const char* expected;  // "a", "b" or "" for none
    };
    const std::vector<Case> cases = {
        {"tagged beats earlier", [](Rig&) {}, "b"},
        {"tagged camera disabled", [](Rig& r) { r.camB->SetEnabled(false); }, "a"},
        {"tagged object hidden", [](Rig& r) { r.b->SetActive(false); }, "a"},
        {"tag taken away", [](Rig& r) { r.b->SetTag(Tag()); }, "a"},
        {"tagged object destroyed", [](Rig& r) { r.world.Destroy(*r.b); }, "a"},
        {"all hidden",
         [](Rig& r) {
             r.a->SetActive(false);
             r.b->SetActive(false);
         },
         ""},
        {"both untagged: first made wins, whenever its camera came",
         [](Rig& r) {
             r.b->SetTag(Tag());
             r.world.Destroy(*r.a);
             // A frame of zero length passes after the destruction, without moving the clock,
             // before b gets another camera.
             r.world.Step(0.0f);
             // Both remaining cameras sit on b, and the test compares object names, so it does not
             // say which of the two was picked.
             r.camA = &r.b->AddComponent<Camera>();  // a second camera on b
         },
         "b"},
        {"camera added to an older object later still comes first",
         [](Rig& r) {
             r.b->SetTag(Tag());
             r.camA->SetEnabled(false);
             GameObject& early = *r.a;
             // This camera is made after the one on b, yet a is the older object. A list kept
             // purely in order of camera creation would wrongly answer b.
             r.camA = &early.AddComponent<Camera>();
         },
         "a"},
    };
    for (const Case& c : cases) {
        Rig r;
        r.a = &r.world.CreateObject("a");
        r.camA = &r.a->AddComponent<Camera>();
        r.b = &r.world.CreateObject("b");
        r.b->SetTag("MainCamera");
        r.camB = &r.b->AddComponent<Camera>();
        c.change(r);
        const Camera* main = Camera::Main(r.world);
        // A null result becomes the empty string, which is how the table writes no camera.
        const std::string got = main == nullptr ? "" : main->gameObject().name();
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace hf
