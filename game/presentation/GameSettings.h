#pragma once
// The player's settings: vibration, sound, music and reduced motion, each a stored 0/1 flag
// ("VibrationValue", "SoundValue", "MusicValue" start on; "ReducedMotion" starts off), read
// from the store whenever asked, so a change applies at once and survives a restart.
//
// Whatever plays sound or music, vibrates or shakes reads IsOn and may listen to `changed`.
// Vibration also keeps VibrationControl's shared flag in step, which every vibrating effect reads.
// A stored value other than 0 or 1 is put back to the setting's starting value, with a log line.

#include <cstdint>
#include <string_view>

#include "platform/engine/Callbacks.h"
#include "platform/engine/World.h"

namespace hf::game {

enum class Setting : std::uint8_t { Vibration, Sound, Music, ReducedMotion };

class GameSettings : public WorldModule {
public:
    explicit GameSettings(World& world) : world_(&world) {}
    static GameSettings& Of(World& world) { return world.Module<GameSettings>(); }

    static std::string_view KeyOf(Setting setting);
    static bool StartsOn(Setting setting) { return setting != Setting::ReducedMotion; }

    bool IsOn(Setting setting) const;
    /// Stores the flag and tells the listeners; setting what is already set tells nobody.
    void Set(Setting setting, bool on);
    void Toggle(Setting setting) { Set(setting, !IsOn(setting)); }

    Callbacks<Setting, bool> changed;

private:
    World* world_;
};

}  // namespace hf::game
