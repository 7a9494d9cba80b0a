/*
 * Runs the physics through whole world steps and checks motion, contact hooks, fast bodies,
 * queries and broken values. The fixture holds one world and one text log; its helpers build named
 * objects whose recorders append a line for each contact hook, so a test can compare who was told,
 * how often and in what order. Tests that loop over cases in that world destroy their objects, and
 * those that compare the log also clear it, so that one case cannot touch the next. The static box
 * and repeat-run tests build worlds of their own instead.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hf {
namespace {

// One world step of this length advances the physics by one fixed step. The expected values below
// rest on it being 0.02 s: a force of 10 on mass 2 gives 10 / 2 * 0.02 = 0.1.
constexpr float kDt = GameTime::kFixedDeltaTime;

/// Writes "<own name> trigger|collision <other name>" for every contact it receives and runs an
/// optional reaction afterwards.
class ContactRecorder : public Component {
public:
    // The log is borrowed and must live as long as contacts can arrive. Without a reaction the
    // function stays empty, which Record tests before calling it.
    explicit ContactRecorder(std::vector<std::string>* log,
                             std::function<void(ContactRecorder&, GameObject&)> react = {})
        : log_(log), react_(std::move(react)) {}
    void OnTriggerEnter(GameObject& other) override { Record("trigger", other); }
    void OnCollisionEnter(GameObject& other) override { Record("collision", other); }

private:
    void Record(const char* kind, GameObject& other) {
        // Written before the reaction runs, because the reaction may hide or destroy this very
        // object; the contact that caused it must still be in the log.
        log_->push_back(gameObject().name() + " " + kind + " " + other.name());
        if (react_) react_(*this, other);
    }
    std::vector<std::string>* log_;
    std::function<void(ContactRecorder&, GameObject&)> react_;
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    // The switch is static and so outlives the test; the destructor turns it back on for the tests
    // that follow.
    PhysicsWorldTest() { Log::SetStderrEnabled(false); }
    ~PhysicsWorldTest() override { Log::SetStderrEnabled(true); }

    // Without a body the sphere is a static collider. With one, gravity starts off, so a test that
    // wants falling must turn it on itself. The recorder hears contacts for this object only.
    GameObject& Sphere(const std::string& name, Vec3 at, float radius, bool body) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>().radius = radius;
        if (body) o.AddComponent<Rigidbody>().useGravity = false;
        o.AddComponent<ContactRecorder>(&log);
        return o;
    }
    // Never gets a body, so every box made here is static, whether solid or trigger.
    GameObject& Box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        o.AddComponent<ContactRecorder>(&log);
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    PhysicsWorld& physics() { return world.Module<PhysicsWorld>(); }

    World world;
    std::vector<std::string> log;
};

// ---- Integration -----------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, OneStepOfForceGravityAndImpulse) {
    // The last field is the velocity expected after a single step from rest.
    struct Case {
        const char* name;
        float mass;
        Vec3 force;
        ForceMode mode;
        bool gravity;
        Vec3 velocity;
    };
    // Force is divided by mass and multiplied by the step: 500 / 1 * 0.02 = 10. Impulse is divided
    // by mass only: 2 / 4 = 0.5. A velocity change ignores mass, so 3 stays 3 even at mass 4.
    // Gravity adds the same amount at any mass.
    const Case cases[] = {
        {"force", 2.0f, {10.0f, 0.0f, 0.0f}, ForceMode::Force, false, {0.1f, 0.0f, 0.0f}},
        {"gravity", 2.0f, {0.0f, 0.0f, 0.0f}, ForceMode::Force, true, {0.0f, -9.81f * kDt, 0.0f}},
        {"force and gravity",
         1.0f,
         {0.0f, 0.0f, 500.0f},
         ForceMode::Force,
         true,
         {0.0f, -9.81f * kDt, 10.0f}},
        {"impulse", 4.0f, {0.0f, 2.0f, 0.0f}, ForceMode::Impulse, false, {0.0f, 0.5f, 0.0f}},
        {"velocity change",
         4.0f,
         {3.0f, 0.0f, 0.0f},
         ForceMode::VelocityChange,
         false,
         {3.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = world.CreateObject(c.name);
        o.transform().SetPosition({100.0f, 0.0f, 0.0f});
        auto& rb = o.AddComponent<Rigidbody>();
        rb.mass = c.mass;
        rb.useGravity = c.gravity;
        rb.AddForce(c.force, c.mode);
        Steps(1);
        EXPECT_NEAR(glm::length(rb.velocity - c.velocity), 0.0f, 1e-5f);
        // Velocity first, then position (the motion uses the new velocity).
        EXPECT_NEAR(
            glm::length(o.transform().position() - (Vec3(100.0f, 0.0f, 0.0f) + c.velocity * kDt)),
            0.0f, 1e-5f);
        // The force lasts one step only.
        const Vec3 before = rb.velocity;
        // No force is added before this second step, so only gravity may change the velocity. A
        // force that was not cleared would add its 0.1 again in the first case.
        Steps(1);
        const Vec3 expected = before + (c.gravity ? Vec3(0.0f, -9.81f * kDt, 0.0f) : Vec3(0.0f));
        EXPECT_NEAR(glm::length(rb.velocity - expected), 0.0f, 1e-5f);
        world.DestroyImmediate(o);
    }
}

TEST_F(PhysicsWorldTest, AxisLocksKeepPositionAndRotation) {
    struct Case {
        // Lock bits, combined with |.
        unsigned constraints;
        Vec3 moved;  // which axes may change
    };
    const Case cases[] = {
        {RigidbodyConstraints::None, {1, 1, 1}},
        {RigidbodyConstraints::FreezePositionX, {0, 1, 1}},
        {RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ, {1, 0, 0}},
        {RigidbodyConstraints::FreezePosition, {0, 0, 0}},
        {RigidbodyConstraints::FreezeAll, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constraints);
        GameObject& o = world.CreateObject("locked");
        auto& rb = o.AddComponent<Rigidbody>();
        rb.constraints = c.constraints;
        // Each axis starts with some speed, so a zero afterwards can only come from a lock. Even
        // under gravity, five steps take just 0.981 off the 2 on y, so a free y never passes
        // through zero.
        rb.velocity = {1.0f, 2.0f, 3.0f};
        rb.angularVelocity = {1.0f, 1.0f, 1.0f};
        Steps(5);
        const Vec3 p = o.transform().position();
        for (int axis = 0; axis < 3; ++axis) {
            // Compared with exact zero: a locked axis may not drift by even a rounding error, and
            // its velocity must be cleared too, not merely left unused.
            EXPECT_EQ(p[axis] != 0.0f, c.moved[axis] != 0.0f) << "axis " << axis;
            EXPECT_EQ(rb.velocity[axis] != 0.0f, c.moved[axis] != 0.0f) << "axis " << axis;
        }
        // The dot product of two rotations is the cosine of half the angle between them; the
        // absolute value is needed because q and -q are the same rotation. Five free steps turn
        // about 0.17 rad, which gives roughly 0.996, well under the limit.
        const bool turned =
            glm::abs(glm::dot(o.transform().rotation(), IdentityRotation())) < 0.99999f;
        // Only a body with all three rotation locks may stay unturned. Freezing positions alone
        // must leave it spinning.
        EXPECT_EQ(turned, (c.constraints & RigidbodyConstraints::FreezeRotation) !=
                              RigidbodyConstraints::FreezeRotation);
        world.DestroyImmediate(o);
    }
}

TEST_F(PhysicsWorldTest, SingleRotationLockStopsOnlyThatAxis) {
    GameObject& o = world.CreateObject("spinner");
    auto& rb = o.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    rb.angularVelocity = {2.0f, 1.0f, 2.0f};
    Steps(10);
    // Exact equality also shows that the free axis loses no speed over ten steps.
    EXPECT_EQ(rb.angularVelocity, Vec3(0.0f, 1.0f, 0.0f));
    // 1 rad/s for 10 steps of 0.02 s is 0.2 rad, about 11.46 degrees. The up vector below would
    // tilt if any x or z turn had slipped in.
    EXPECT_NEAR(o.transform().eulerAngles().y, glm::degrees(10 * kDt), 1e-3f);
    EXPECT_NEAR(glm::length(o.transform().up() - kUp), 0.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, GameCodeMovingTheTransformIsTheStartOfTheNextStep) {
    GameObject& o = world.CreateObject("moved");
    auto& rb = o.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.velocity = {1.0f, 0.0f, 0.0f};
    Steps(1);
    // The first step left the body at x = 0.02. If the physics went on from its own remembered
    // pose, the next step would end at x = 0.04, y = 0 instead of x = 0.02, y = 5.
    o.transform().SetPosition({0.0f, 5.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(glm::length(o.transform().position() - Vec3(kDt, 5.0f, 0.0f)), 0.0f, 1e-6f);
}

TEST_F(PhysicsWorldTest, KinematicBodyIgnoresForcesAndMovesByTransformIntoATrigger) {
    GameObject& mover = Sphere("mover", {-3.0f, 0.0f, 0.0f}, 0.25f, true);
    auto& rb = *mover.GetComponent<Rigidbody>();
    // Gravity, a velocity of 50 and a force are all set on purpose. Gravity and velocity would
    // move the body along y, which the loop checks after each step; x is set anew each round.
    rb.isKinematic = true;
    rb.useGravity = true;
    rb.velocity = {0.0f, 50.0f, 0.0f};
    rb.AddForce({1000.0f, 0.0f, 0.0f});
    Box("zone", {0.0f, 0.0f, 0.0f}, Vec3(1.0f), true);
    // Moves from x = -3 to 0 in halves. At -1 the sphere reaches only -0.75, short of the zone's
    // face at -0.5; at -0.5 it touches, and at 0 it is still inside. The log must therefore hold
    // one contact, not one per step.
    for (int i = 0; i < 7; ++i) {
        mover.transform().SetPosition({-3.0f + 0.5f * static_cast<float>(i), 0.0f, 0.0f});
        Steps(1);
        EXPECT_FLOAT_EQ(mover.transform().position().y, 0.0f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"mover trigger zone", "zone trigger mover"}));
}

// ---- Contacts --------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, ContactBeginsOnceAndAgainAfterSeparation) {
    GameObject& ball = Sphere("ball", {0.0f, 0.0f, 0.0f}, 0.5f, true);
    Box("zone", {0.0f, 0.0f, 0.0f}, Vec3(2.0f), true);
    Steps(5);
    // One line for each side, although the two overlap through all five steps.
    EXPECT_EQ(log.size(), 2u);
    // Leaving writes nothing to the log, but it has to end the contact, or the return to x = 0.5
    // would not count as a new one.
    ball.transform().SetPosition({10.0f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_EQ(log.size(), 2u);
    ball.transform().SetPosition({0.5f, 0.0f, 0.0f});
    Steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"ball trigger zone", "zone trigger ball",
                                             "ball trigger zone", "zone trigger ball"}));
    // Deactivating and showing again is a fresh contact too.
    ball.SetActive(false);
    // The ball is hidden for one whole step and then shown where it was. That adds a line for each
    // side: 4 + 2 = 6.
    Steps(1);
    ball.SetActive(true);
    Steps(1);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(PhysicsWorldTest, TriggerOrSolidGivesTheMatchingHookToEveryComponentOfBothSides) {
    struct Case {
        bool ballTrigger;
        bool wallTrigger;
        const char* kind;
    };
    // One trigger is enough to make the contact a trigger for both sides; collision hooks need two
    // solid colliders.
    const Case cases[] = {{false, false, "collision"},
                          {true, false, "trigger"},
                          {false, true, "trigger"},
                          {true, true, "trigger"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        log.clear();
        GameObject& ball = Sphere("ball", {0.0f, 0.0f, 0.0f}, 0.5f, true);
        ball.GetComponent<SphereCollider>()->isTrigger = c.ballTrigger;
        ball.AddComponent<ContactRecorder>(&log);  // a second behaviour on the same object
        // The near face lies at 0.9 - 0.5 = 0.4, and the ball reaches 0.5, so they overlap from
        // the first step.
        GameObject& wall = Box("wall", {0.0f, 0.0f, 0.9f}, Vec3(1.0f), c.wallTrigger);
        Steps(1);
        const std::string k = c.kind;
        // Both recorders on the ball are told before the wall's one. In these logs the object
        // created first is told first.
        EXPECT_EQ(log, (std::vector<std::string>{"ball " + k + " wall", "ball " + k + " wall",
                                                 "wall " + k + " ball"}));
        world.DestroyImmediate(ball);
        world.DestroyImmediate(wall);
    }
}

// All three overlap, but none has a body. Even the trigger must stay silent.
TEST_F(PhysicsWorldTest, StaticCollidersNeverTouchEachOther) {
    Box("a", {0.0f, 0.0f, 0.0f}, Vec3(1.0f));
    Box("b", {0.2f, 0.0f, 0.0f}, Vec3(1.0f), true);
    Sphere("c", {0.0f, 0.1f, 0.0f}, 0.5f, false);
    Steps(3);
    EXPECT_TRUE(log.empty());
}

// A static box keeps the shape it was placed with only while nothing it came from changes: each
// change below brings a box that was clear of the ball onto it, and the contact must begin.
TEST_F(PhysicsWorldTest, StaticBoxMovedTurnedScaledOrResizedIsMetWhereItNowIs) {
    // Each change receives both the object and its collider, because some alter the transform and
    // others the box itself.
    struct Case {
        const char* change;
        std::function<void(GameObject&, BoxCollider&)> apply;
    };
    // Traced against a ball of radius 0.5 at the origin: moved, the near face is at 0.6 - 0.5 =
    // 0.1. Turned, the length of 8 lies along x and spans -1 to 7. Scaled by 1.5 or resized to 12,
    // the box at z = 5 spans -1 to 11. With its centre at -3, the box at x = 3 sits on the ball.
    const Case cases[] = {
        {"moved",
         [](GameObject& o, BoxCollider&) {
             o.transform().SetPosition({0.6f, 0.0f, 0.0f});
         }},
        {"turned",
         [](GameObject& o, BoxCollider&) {
             o.transform().SetRotation(EulerDegrees(0.0f, 90.0f, 0.0f));
         }},
        {"scaled",
         [](GameObject& o, BoxCollider&) {
             o.transform().SetLocalScale({1.0f, 1.0f, 1.5f});
         }},
        {"resized",
         [](GameObject&, BoxCollider& b) {
             b.size = {1.0f, 1.0f, 12.0f};
         }},
        {"centre moved",
         [](GameObject&, BoxCollider& b) {
             b.center = {-3.0f, 0.0f, 0.0f};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new world for each change, so no shape remembered from the case before can take part.
        World scene;
        std::vector<std::string> seen;
        GameObject& ball = scene.CreateObject("ball");
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        ball.AddComponent<Rigidbody>().useGravity = false;
        ball.AddComponent<ContactRecorder>(&seen);
        // Long along z, off to the side of the ball: turned a quarter about y it reaches it.
        GameObject& wall = scene.CreateObject("wall");
        wall.transform().SetPosition({3.0f, 0.0f, 0.0f});
        auto& box = wall.AddComponent<BoxCollider>();
        box.size = {1.0f, 1.0f, 8.0f};
        if (std::string(c.change) == "scaled" || std::string(c.change) == "resized") {
            // In line with the ball but ending short of it: it reaches the ball once longer.
            wall.transform().SetPosition({0.0f, 0.0f, 5.0f});
        }
        // These steps let the world take in the box where it was first placed, so the change below
        // meets a shape already in use. Nothing may touch yet: the box at z = 5 ends at 1, clear
        // of the ball's 0.5.
        for (int i = 0; i < 3; ++i) scene.Step(kDt);
        ASSERT_TRUE(seen.empty());
        c.apply(wall, box);
        scene.Step(kDt);
        // Only the ball carries a recorder, hence one line and not two.
        EXPECT_EQ(seen, (std::vector<std::string>{"ball collision wall"}));
    }
}

TEST_F(PhysicsWorldTest, SolidContactStopsAFallingBodyOnTheFloor) {
    GameObject& ball = Sphere("ball", {0.0f, 3.0f, 0.0f}, 0.5f, true);
    ball.GetComponent<Rigidbody>()->useGravity = true;
    Box("floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    // 150 steps are 3 s. The fall of 2.5 from centre height 3 to 0.5 takes about 0.71 s, so the
    // ball spends the rest of the time lying on the floor.
    Steps(150);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.01f);
    // One step of gravity is about 0.196, so the tolerance lets a resting body carry a single
    // step's pull but not a growing speed.
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity.y, 0.0f, 0.25f);
    // Resting must remain one contact. A ball that kept lifting off and landing would add more
    // lines.
    EXPECT_EQ(log, (std::vector<std::string>{"ball collision floor", "floor collision ball"}));
}

TEST_F(PhysicsWorldTest, TwoDynamicBodiesPushApartByMass) {
    GameObject& light = Sphere("light", {0.0f, 0.0f, 0.0f}, 0.5f, true);
    GameObject& heavy = Sphere("heavy", {0.8f, 0.0f, 0.0f}, 0.5f, true);
    heavy.GetComponent<Rigidbody>()->mass = 3.0f;
    // The radii add up to 1 and the centres are 0.8 apart, so 0.2 must be made up within this one
    // step. It is shared against mass: the light body moves 3/4 of it, 0.15 to the left, and the
    // heavy one 0.05 to the right.
    Steps(1);
    const float gap = heavy.transform().position().x - light.transform().position().x;
    EXPECT_NEAR(gap, 1.0f, 1e-4f);
    EXPECT_NEAR(light.transform().position().x, -0.15f, 1e-4f);
}

TEST_F(PhysicsWorldTest, FastSmallSphereIsCaughtByThinTargets) {
    // A bullet of radius 0.05 at 60 units per second moves 1.2 per step: twelve times the
    // target's thickness. Every angle and offset must still meet the target.
    enum class Target { Box, Sphere, Capsule };
    // The start distances vary so that the steps fall differently around the target. From 3 away
    // the bullet would stand at 1.8 and 0.6 before the target and then 0.6 behind it, never
    // overlapping it at the end of a step.
    struct Case {
        Target target;
        float angleDegrees;  // off the target's normal, turning about Y
        float offset;        // sideways start offset (within the target's face)
        float startDistance;
    };
    // The offset of 1.04 lies past the box's half width of 1 but within the bullet's radius of
    // 0.05, so only the edge is grazed.
    const Case cases[] = {
        {Target::Box, 0.0f, 0.0f, 3.0f},     {Target::Box, 0.0f, 0.9f, 2.95f},
        {Target::Box, 30.0f, 0.0f, 3.1f},    {Target::Box, 60.0f, -0.3f, 2.0f},
        {Target::Box, -45.0f, 0.5f, 5.07f},  {Target::Box, 0.0f, 1.04f, 3.3f},
        {Target::Sphere, 0.0f, 0.0f, 3.0f},  {Target::Sphere, 10.0f, 0.0f, 4.4f},
        {Target::Capsule, 0.0f, 0.0f, 3.0f}, {Target::Capsule, 20.0f, 0.0f, 2.5f},
    };
    for (bool trigger : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "target " << static_cast<int>(c.target) << " angle " << c.angleDegrees
                         << " offset " << c.offset << " trigger " << trigger);
            log.clear();
            GameObject& target = world.CreateObject("target");
            Collider* collider = nullptr;
            if (c.target == Target::Box) {
                auto& box = target.AddComponent<BoxCollider>();
                box.size = {2.0f, 2.0f, 0.1f};
                collider = &box;
            } else if (c.target == Target::Sphere) {
                auto& s = target.AddComponent<SphereCollider>();
                s.radius = 0.05f;
                collider = &s;
            } else {
                auto& cap = target.AddComponent<CapsuleCollider>();
                cap.radius = 0.05f;
                cap.height = 2.0f;
                collider = &cap;
            }
            collider->isTrigger = trigger;
            target.AddComponent<ContactRecorder>(&log);
            // The path is laid backwards from the target: whatever the angle, it passes through
            // the point at the offset on the target's middle plane.
            const Vec3 dir = EulerDegrees(0.0f, c.angleDegrees, 0.0f) * kForward;
            const Vec3 start = Vec3(c.offset, 0.0f, 0.0f) - dir * c.startDistance;
            GameObject& bullet = Sphere("bullet", start, 0.05f, true);
            auto& rb = *bullet.GetComponent<Rigidbody>();
            rb.velocity = dir * 60.0f;
            // Eight steps cover 9.6 units, more than the longest start distance of 5.07, so each
            // bullet has had time to arrive.
            Steps(8);
            ASSERT_GE(log.size(), 1u);
            // Only the first line is compared. The target was created first and is told first;
            // further lines may follow.
            EXPECT_EQ(log.front(),
                      std::string("target ") + (trigger ? "trigger" : "collision") + " bullet");
            // The edge case is left out, since a graze need not push straight back. For a face hit
            // the bullet's centre rests at half the thickness plus its radius, 0.05 + 0.05 = 0.1,
            // with 0.001 of slack.
            if (!trigger && c.target == Target::Box && std::fabs(c.offset) <= 1.0f) {
                // A face hit: held on the near side, sliding along the face at most.
                EXPECT_LT(bullet.transform().position().z, -0.099f);
                EXPECT_NEAR(rb.velocity.z, 0.0f, 1e-3f);
            }
            world.DestroyImmediate(bullet);
            world.DestroyImmediate(target);
        }
    }
}

TEST_F(PhysicsWorldTest, SolidHitStopsTheBulletBeforeWhatLiesBehind) {
    Box("wall", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.1f});
    Box("enemy", {0.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 0.1f}, true);
    // At 1.2 per step the bullet would go from -0.6 to 0.6 in the first step, through the wall and
    // the enemy alike. The hits along that path must be taken in order and cut off at the solid
    // one, or the trigger behind would be told as well.
    GameObject& bullet = Sphere("bullet", {0.0f, 0.0f, -0.6f}, 0.05f, true);
    bullet.GetComponent<Rigidbody>()->velocity = {0.0f, 0.0f, 60.0f};
    Steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"wall collision bullet", "bullet collision wall"}));
}

TEST_F(PhysicsWorldTest, ColliderTurnedOffInsideACallbackGetsNoMoreContactsThatStep) {
    enum class Action { Disable, MakeTrigger, Deactivate, DestroyImmediate };
    for (Action action :
         {Action::Disable, Action::MakeTrigger, Action::Deactivate, Action::DestroyImmediate}) {
        SCOPED_TRACE(static_cast<int>(action));
        log.clear();
        // The ball touches two walls; its first behaviour reacts to the first contact.
        GameObject& ball = world.CreateObject("ball");
        auto& sphere = ball.AddComponent<SphereCollider>();
        ball.AddComponent<Rigidbody>().useGravity = false;
        // The action is copied while the collider is captured by reference, so the reaction
        // changes the real one. It runs after its own line has been logged.
        ball.AddComponent<ContactRecorder>(&log, [&, action](ContactRecorder& self, GameObject&) {
            switch (action) {
                case Action::Disable: sphere.SetEnabled(false); break;
                case Action::MakeTrigger: sphere.isTrigger = true; break;
                case Action::Deactivate: self.gameObject().SetActive(false); break;
                case Action::DestroyImmediate:
                    self.world().DestroyImmediate(self.gameObject());
                    break;
            }
        });
        // Has no reaction of its own; it is there to show that the ball's remaining behaviours are
        // skipped too.
        ball.AddComponent<ContactRecorder>(&log);
        GameObject& a = Box("a", {0.0f, 0.0f, 0.8f}, Vec3(1.0f));
        GameObject& b = Box("b", {0.0f, 0.0f, -0.8f}, Vec3(1.0f));
        Steps(1);
        // One line rules out three others: the ball's second recorder, wall a's side of the same
        // contact, and the whole contact with b.
        EXPECT_EQ(log, std::vector<std::string>{"ball collision a"});
        if (action == Action::MakeTrigger) {
            // The solid contact ended; as a trigger it begins on the next step.
            log.clear();
            Steps(1);
            // Two walls, each giving two lines from the ball's recorders and one from the wall: 2
            // * 3 = 6. The reaction runs again but sets a flag that is already set.
            EXPECT_EQ(log.size(), 6u);
            EXPECT_EQ(log.front(), "ball trigger a");
        }
        // A ball destroyed in its own callback is freed at the end of that frame.
        if (action != Action::DestroyImmediate) world.DestroyImmediate(ball);
        world.DestroyImmediate(a);
        world.DestroyImmediate(b);
        Steps(1);
    }
}

TEST_F(PhysicsWorldTest, ObjectDestroyedInItsOwnContactCallbackIsSafe) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate);
        log.clear();
        GameObject& bullet = world.CreateObject("bullet");
        bullet.AddComponent<SphereCollider>().radius = 0.1f;
        bullet.AddComponent<Rigidbody>().useGravity = false;
        bullet.AddComponent<ContactRecorder>(&log, [immediate](ContactRecorder& self, GameObject&) {
            if (immediate) {
                self.world().DestroyImmediate(self.gameObject());
            } else {
                // Both enemies touch the bullet, so this runs twice in one step: a second Destroy
                // on an object already waiting to go must do no harm.
                self.world().Destroy(self.gameObject());
            }
        });
        bullet.AddComponent<ContactRecorder>(&log);
        // Tells whether the bullet is gone without reading through its reference, which may no
        // longer be used after the step.
        const auto weak = world.WeakRef(bullet);
        Box("enemy", {0.0f, 0.0f, 0.0f}, Vec3(1.0f), true);
        Box("enemy2", {0.0f, 0.0f, 0.2f}, Vec3(1.0f), true);
        Steps(1);
        // A deferred destroy lets this step's deliveries finish; an immediate one ends them.
        const std::size_t expected = immediate ? 1u : 6u;
        EXPECT_EQ(log.size(), expected);
        EXPECT_TRUE(weak.expired());
        Steps(2);
        EXPECT_EQ(log.size(), expected);
        // Removes the enemies too, so the second round starts from an empty world.
        for (GameObject* o : world.AllObjects()) world.DestroyImmediate(*o);
        Steps(1);
    }
}

TEST_F(PhysicsWorldTest, ChildColliderMovesWithTheParentBody) {
    GameObject& body = world.CreateObject("body");
    auto& rb = body.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.velocity = {0.0f, 0.0f, 10.0f};
    // The collider sits on the child and the body on the parent. The child has to follow the
    // parent's motion and find that body as its own.
    GameObject& head = world.CreateObject("head", &body.transform());
    head.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    head.transform().SetLocalScale(Vec3(2.0f));
    head.AddComponent<SphereCollider>().radius = 0.25f;  // 0.5 in the world
    head.AddComponent<ContactRecorder>(&log);
    Box("wall", {0.0f, 1.0f, 1.0f}, {4.0f, 4.0f, 0.2f}, true);
    // The wall's near face is at 0.9, so the head touches once the body has moved 0.4. At 0.2 per
    // step that happens early in the six steps.
    Steps(6);
    EXPECT_EQ(head.GetComponent<SphereCollider>()->attachedRigidbody(), &rb);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "head trigger wall");
    // The wall is told of the object that holds the collider, not of the one that holds the body.
    EXPECT_EQ(log[1], "wall trigger head");
}

TEST_F(PhysicsWorldTest, SameSceneGivesTheSameContactsInTheSameOrder) {
    // Builds and plays the whole scene from nothing each time, so the two runs share no state but
    // the code.
    auto run = [](std::vector<std::string>& out, Vec3& lastPosition) {
        World w;
        std::uint32_t seed = 12345u;
        // Unsigned arithmetic wraps, so the sequence is the same on each run. The top 24 bits
        // divided by 2 to the 24th give a value from 0 up to but not including 1, held exactly by
        // a float.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };
        // Floors 4 wide at a spacing of 4 join edge to edge from x = -2 to 18, so balls can touch
        // two at once and the order of those contacts matters.
        for (int i = 0; i < 5; ++i) {
            GameObject& floor = w.CreateObject("floor" + std::to_string(i));
            floor.transform().SetPosition({static_cast<float>(i) * 4.0f, 0.0f, 0.0f});
            floor.AddComponent<BoxCollider>().size = {4.0f, 1.0f, 4.0f};
            floor.AddComponent<ContactRecorder>(&out);
        }
        GameObject* last = nullptr;
        for (int i = 0; i < 60; ++i) {
            GameObject& ball = w.CreateObject("ball" + std::to_string(i));
            // Braces evaluate their values from left to right, so the three draws go to x, y and z
            // in a fixed order. As plain function arguments their order would be unspecified.
            ball.transform().SetPosition(
                {next() * 18.0f, 1.0f + next() * 6.0f, next() * 3.0f - 1.5f});
            ball.AddComponent<SphereCollider>().radius = 0.3f;
            ball.AddComponent<Rigidbody>().velocity = {next() - 0.5f, 0.0f, next() - 0.5f};
            ball.AddComponent<ContactRecorder>(&out);
            last = &ball;
        }
        for (int i = 0; i < 100; ++i) w.Step(kDt);
        lastPosition = last->transform().position();
    };
    std::vector<std::string> first;
    std::vector<std::string> second;
    Vec3 p1;
    Vec3 p2;
    run(first, p1);
    run(second, p2);
    // Two empty logs would also be equal; this makes sure there is enough contact for the
    // comparison to mean something.
    EXPECT_GT(first.size(), 60u);
    EXPECT_EQ(first, second);
    // Compared exactly, with no tolerance: even rounding has to come out the same in both runs.
    EXPECT_EQ(p1, p2);
}

// ---- Queries -----------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, RaycastFindsTheNearestColliderOfEveryShape) {
    Box("box", {0.0f, 0.0f, 10.0f}, {2.0f, 4.0f, 2.0f});
    Sphere("ball", {0.0f, 0.0f, 5.0f}, 1.0f, false);
    GameObject& capsule = world.CreateObject("capsule");
    capsule.transform().SetPosition({3.0f, 0.0f, 0.0f});
    capsule.AddComponent<CapsuleCollider>();
    Box("zone", {0.0f, 0.0f, 2.0f}, {2.0f, 2.0f, 0.2f}, true);
    struct Case {
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
        bool triggers;
        const char* hit;  // nullptr: no hit
        float distance;
    };
    // Distances run to the near surface: zone 2 - 0.1 = 1.9, ball 5 - 1 = 4, box 10 - 1 = 9. The
    // ray at height 1.5 passes over the ball. A direction of length 2 still gives distances in
    // world units, a limit of 3.5 stops short of the ball, and a zero direction hits nothing.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 100.0f, true, "zone", 1.9f},
        {{0, 0, 0}, {0, 0, 2}, 100.0f, false, "ball", 4.0f},
        {{0, 1.5f, 0}, {0, 0, 1}, 100.0f, false, "box", 9.0f},
        {{0, 0, 0}, {1, 0, 0}, 100.0f, false, "capsule", 2.5f},
        {{3, 5, 0}, {0, -1, 0}, 100.0f, false, "capsule", 4.0f},
        {{0, 0, 0}, {0, 0, 1}, 3.5f, false, nullptr, 0.0f},
        {{0, 0, 0}, {0, 0, -1}, 100.0f, true, nullptr, 0.0f},
        {{0, 0, 0}, {0, 0, 0}, 100.0f, true, nullptr, 0.0f},
        {{0, 0, 10}, {0, 1, 0}, 100.0f, false, "box", 0.0f},  // starting inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin.x << "," << c.origin.y << "," << c.origin.z
                                        << " -> " << c.direction.z);
        RaycastHit hit;
        const bool found =
            physics().Raycast(c.origin, c.direction, &hit, c.maxDistance, c.triggers);
        ASSERT_EQ(found, c.hit != nullptr);
        // Without a hit there is no collider to name, and normalizing the zero direction would not
        // give usable numbers.
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)),
                    0.0f, 1e-4f);
    }
}

TEST_F(PhysicsWorldTest, OverlapSphereListsTouchingEnabledColliders) {
    Box("near", {1.0f, 0.0f, 0.0f}, Vec3(1.0f));
    Box("far", {5.0f, 0.0f, 0.0f}, Vec3(1.0f));
    // At the same distance as near and zone, so only its disabled state can keep it out of the
    // results.
    GameObject& off = Box("off", {0.0f, 1.0f, 0.0f}, Vec3(1.0f));
    off.GetComponent<BoxCollider>()->SetEnabled(false);
    Box("zone", {-1.0f, 0.0f, 0.0f}, Vec3(1.0f), true);
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject().name());
        return out;
    };
    // The near faces of near and zone are 1 - 0.5 = 0.5 away: a radius of 0.6 reaches them and 0.4
    // does not. The list is compared in order, here the order of creation.
    EXPECT_EQ(names(physics().OverlapSphere({0, 0, 0}, 0.6f)),
              (std::vector<std::string>{"near", "zone"}));
    EXPECT_EQ(names(physics().OverlapSphere({0, 0, 0}, 0.6f, false)),
              std::vector<std::string>{"near"});
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 0.4f).empty());
}

// ---- Bad input ---------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, BrokenValuesAreClampedWithOneWarning) {
    LogCapture capture;
    GameObject& nanBall = Sphere("nanBall", {0.0f, 0.0f, 0.0f}, 0.5f, true);
    nanBall.GetComponent<Rigidbody>()->velocity = {std::nanf(""), 0.0f, 0.0f};
    GameObject& massless = world.CreateObject("massless");
    auto& rb = massless.AddComponent<Rigidbody>();
    rb.mass = 0.0f;
    rb.useGravity = false;
    rb.AddForce({1.0f, 0.0f, 0.0f});
    // An infinite position must not spoil the rest of the scene; the final ray checks that queries
    // still answer with this object present.
    GameObject& lost =
        Sphere("lost", {std::numeric_limits<float>::infinity(), 0.0f, 0.0f}, 0.5f, false);
    (void)lost;
    Box("floor", {0.0f, 0.0f, 0.0f}, Vec3(1.0f));
    // Three steps over the same broken values: each warning may appear once, not once per step.
    Steps(3);
    // NaN never equals anything, itself included, so this passes only if the velocity was really
    // replaced by zero.
    EXPECT_EQ(nanBall.GetComponent<Rigidbody>()->velocity, Vec3(0.0f));
    EXPECT_NEAR(rb.velocity.x, kDt, 1e-6f);  // used as mass 1
    EXPECT_EQ(capture.Count("velocity is not finite"), 1);
    EXPECT_EQ(capture.Count("is not positive"), 1);
    EXPECT_EQ(capture.Count("non-finite position"), 1);
    RaycastHit hit;
    EXPECT_TRUE(physics().Raycast({0, 5, 0}, {0, -1, 0}, &hit));
}

}  // namespace
}  // namespace hf
