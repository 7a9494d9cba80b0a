#pragma once
// The vibration setting: the stored "VibrationValue" (1 on, 0 off, created with 1) mirrored in the
// static `VibrationValue` that every haptic or vibrating effect reads, and the two indicator
// objects of the toggle button.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf::game {

class VibrationControl : public Behaviour {
public:
    /// 1 while vibration is on. Read by every effect that vibrates or pulses.
    static inline std::int32_t VibrationValue = 1;

    /// Shown while vibration is on.
    Ref<Transform> VibrationTrue;
    /// Shown while vibration is off.
    Ref<Transform> VibrationFalse;

    void Start() override;

    /// The toggle button: flips the stored value (a pulse when turning on) and refreshes.
    void VibrationSettingSystem();

    /// Whether effects may vibrate now.
    static bool IsOn() { return VibrationValue == 1; }

private:
    void Refresh();
};

}  // namespace hf::game
