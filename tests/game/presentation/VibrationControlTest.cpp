/*
 * Checks that the vibration switch keeps the stored value, the static VibrationValue and the two
 * indicator objects in step. Each test prepares the store, calls Build to wire the control and run
 * one frame, then toggles through VibrationSettingSystem. Pulses are counted by the fixture's
 * recording haptics.
 */
#include "game/presentation/VibrationControl.h"

#include "game/flow/Keys.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Haptics.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::test {
namespace {

using game::VibrationControl;

class VibrationControlTest : public GameWorldFixture {
protected:
    // Haptics and both indicators are assigned before the step, so the control's first frame
    // already has them. A test that needs a particular stored value must write it before calling
    // this.
    void Build() {
        world->services().haptics = &haptics;
        GameObject& o = world->CreateObject("Vibration");
        control = &o.AddComponent<VibrationControl>();
        on = &world->CreateObject("VibrationTrue").transform();
        off = &world->CreateObject("VibrationFalse").transform();
        control->VibrationTrue = on;
        control->VibrationFalse = off;
        world->Step(1.0f / 60.0f);
    }
    bool Shows(Transform* t) const { return t->gameObject().activeSelf(); }
    RecordingHaptics haptics;
    VibrationControl* control = nullptr;
    Transform* on = nullptr;
    Transform* off = nullptr;
};

TEST_F(VibrationControlTest, FreshStoreIsOnAndTogglesPulseOnlyWhenTurningOn) {
    Build();
    EXPECT_EQ(store.GetInt(game::keys::VibrationValue), 1);
    EXPECT_EQ(VibrationControl::VibrationValue, 1);
    EXPECT_TRUE(Shows(on));
    EXPECT_FALSE(Shows(off));

    control->VibrationSettingSystem();
    EXPECT_EQ(store.GetInt(game::keys::VibrationValue), 0);
    EXPECT_EQ(VibrationControl::VibrationValue, 0);
    EXPECT_FALSE(Shows(on));
    EXPECT_TRUE(Shows(off));
    // Still zero here, so neither the first frame nor turning off has pulsed.
    EXPECT_EQ(haptics.pulses, 0);

    control->VibrationSettingSystem();
    EXPECT_EQ(store.GetInt(game::keys::VibrationValue), 1);
    EXPECT_TRUE(Shows(on));
    EXPECT_EQ(haptics.pulses, 1);
}

TEST_F(VibrationControlTest, DamagedStoredValueIsSetBackToOnWithOneWarning) {
    store.SetInt(game::keys::VibrationValue, 7);
    // The capture starts before Build because the warning comes while Build runs.
    LogCapture log;
    Build();
    EXPECT_EQ(store.GetInt(game::keys::VibrationValue), 1);
    EXPECT_EQ(VibrationControl::VibrationValue, 1);
    EXPECT_TRUE(Shows(on));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Toggling gives 0, so the switch works from the repaired 1, not from the damaged 7.
    control->VibrationSettingSystem();
    EXPECT_EQ(store.GetInt(game::keys::VibrationValue), 0);
}

}  // namespace
}  // namespace hf::test
