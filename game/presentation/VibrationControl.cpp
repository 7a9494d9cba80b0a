/*
 * Keeps the stored setting, its static copy and the two indicators in step. Refresh is the one
 * path from the store to the other two; the toggle only writes the store and then calls it.
 */
#include "game/presentation/VibrationControl.h"

#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/services/Haptics.h"

namespace hf::game {

namespace {

void ResetVibrationValue() { VibrationControl::VibrationValue = 1; }

// The mirrored setting is process-wide: test fixtures reset it with the single instances.
const bool kRegistered = [] {
    SingleInstances::Register(&ResetVibrationValue);
    return true;
}();

void Show(const Ref<Transform>& object, bool show) {
    if (Transform* t = object.get()) t->gameObject().SetActive(show);
}

}  // namespace

void VibrationControl::Start() {
    (void)kRegistered;
    Refresh();
}

void VibrationControl::Refresh() {
    KeyValueStore& store = StoreOf(world());
    // Stores the default on first use, so the key exists from then on.
    if (!store.HasKey(keys::VibrationValue)) store.SetInt(keys::VibrationValue, 1);
    std::int32_t value = store.GetInt(keys::VibrationValue);
    if (value != 0 && value != 1) {
        // A damaged value would leave the toggle dead and every effect silent: back to on.
        Log::Warning("VibrationControl: stored VibrationValue ", value, " is not 0 or 1; set to 1");
        value = 1;
        store.SetInt(keys::VibrationValue, value);
    }
    // Copied only after the check above, so the static receives nothing but 0 or 1 here.
    VibrationValue = value;
    Show(VibrationFalse, value == 0);
    Show(VibrationTrue, value == 1);
}

void VibrationControl::VibrationSettingSystem() {
    KeyValueStore& store = StoreOf(world());
    // Decides by the static copy, not the store, and so relies on an earlier Refresh having
    // brought the two together.
    if (VibrationValue == 1) {
        store.SetInt(keys::VibrationValue, 0);
    } else if (VibrationValue == 0) {
        store.SetInt(keys::VibrationValue, 1);
        // Asked of the service without going through IsOn, which still answers false here: the
        // copy holds 0 until Refresh runs below.
        if (Haptics* h = services().haptics) h->SelectionPulse();
    } else {
        return;
    }
    Refresh();
}

}  // namespace hf::game
