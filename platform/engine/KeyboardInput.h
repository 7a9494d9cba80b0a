#pragma once
// The development keys of a windowed front end (the game itself is played with one finger). The
// front end reports which keys are held before each frame; behaviours read them through
// world.FindModule<KeyboardInput>(), which is null where there is no keyboard (headless, tests
// that do not make one).

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/engine/World.h"

namespace hf {

enum class KeyCode : std::uint8_t { S, Escape, Count };

class KeyboardInput : public WorldModule {
public:
    explicit KeyboardInput(World&) {}

    /// Fed by the front end between frames.
    void SetHeld(KeyCode key, bool held) {
        if (key < KeyCode::Count) held_[static_cast<std::size_t>(key)] = held;
    }
    /// The key is held down now.
    bool GetKey(KeyCode key) const {
        return key < KeyCode::Count && held_[static_cast<std::size_t>(key)];
    }

private:
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> held_{};
};

}  // namespace hf
