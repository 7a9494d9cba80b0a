#pragma once
// The pause button of touch screens: shown while a level is being played (the settings button
// has gone), it asks the front end to pause when tapped. It sits on an always-active holder and
// shows or hides the button under it.

#include "platform/engine/Component.h"

namespace hf {
class GameObject;
}

namespace hf::game {

class PauseButton : public Behaviour {
public:
    /// The button shown during play.
    GameObject* button = nullptr;
    /// The settings button: the pause button shows once it is gone.
    GameObject* settings = nullptr;

    void Update() override;
    /// Bound to the button.
    void Pause();
};

}  // namespace hf::game
