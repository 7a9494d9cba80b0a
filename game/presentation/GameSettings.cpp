/*
 * Keeps four on/off flags in the world's key-value store and caches none of them in the object, so
 * no load step is needed. Set judges a change through IsOn, which resolves a missing or
 * out-of-range value first.
 */
#include "game/presentation/GameSettings.h"

#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "game/presentation/VibrationControl.h"
#include "platform/core/Log.h"
#include "platform/services/Haptics.h"

namespace hf::game {

std::string_view GameSettings::KeyOf(Setting setting) {
    switch (setting) {
        case Setting::Vibration: return keys::VibrationValue;
        case Setting::Sound: return keys::SoundValue;
        case Setting::Music: return keys::MusicValue;
        case Setting::ReducedMotion: return keys::ReducedMotion;
    }
    return keys::VibrationValue;
}

bool GameSettings::IsOn(Setting setting) const {
    KeyValueStore& store = StoreOf(*world_);
    const std::string_view key = KeyOf(setting);
    if (!store.HasKey(key)) return StartsOn(setting);
    const std::int32_t value = store.GetInt(key);
    if (value != 0 && value != 1) {
        // Put right once, so the toggle works again and the line is not repeated.
        Log::Warning("GameSettings: stored ", key, " ", value, " is not 0 or 1; set to ",
                     StartsOn(setting) ? 1 : 0);
        store.SetInt(key, StartsOn(setting) ? 1 : 0);
        return StartsOn(setting);
    }
    return value == 1;
}

void GameSettings::Set(Setting setting, bool on) {
    KeyValueStore& store = StoreOf(*world_);
    const std::string_view key = KeyOf(setting);
    // Taken before the write: afterwards IsOn would give the new value, and neither the pulse nor
    // the listeners would fire.
    const bool was = IsOn(setting);
    // A missing key is written even when `on` equals the starting value; an equal stored value is
    // not written again.
    if (!store.HasKey(key) || store.GetInt(key) != (on ? 1 : 0)) store.SetInt(key, on ? 1 : 0);
    if (setting == Setting::Vibration) {
        VibrationControl::VibrationValue = on ? 1 : 0;
        // The pulse shows the player what they just turned on.
        if (on && !was) {
            if (Haptics* h = world_->services().haptics) h->SelectionPulse();
        }
    }
    // Raised last, so a listener that calls IsOn reads the new value.
    if (was != on) changed.Raise(setting, on);
}

}  // namespace hf::game
