#pragma once
// A development aid: while `key` is held, saves a screenshot to "Screenshot.png" through the
// platform's screenshot service (every frame the key stays down). The lower-case class name is
// the game's own, kept on purpose.

#include "platform/engine/Component.h"
#include "platform/engine/KeyboardInput.h"

namespace hf::game {

class ekran : public Behaviour {
public:
    static constexpr const char* kFileName = "Screenshot.png";

    KeyCode key = KeyCode::S;

    void Update() override;
};

}  // namespace hf::game
