#pragma once
// One chest of the chest room: the coins it holds this visit (written by the room each time the
// room opens), its animation switch and its reward picture. The chest's button sits on the
// animation's object; opening the chest turns the animation on and stops the button taking input.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace hf {
class Animator;
class Button;
class Image;
}  // namespace hf

namespace hf::game {

class ChestValue : public Behaviour {
public:
    /// Coins in the chest, set by the room.
    std::int32_t value = 0;
    /// The chest's animation; off until the chest is opened. Empty: the first one on this object
    /// or below it, found on creation.
    Ref<Animator> anim;
    /// The chest's reward picture (scaled up and given the short when it is the best reward).
    Ref<Image> img;

    void Awake() override;

    /// The button of the chest: on `anim`'s object, else on this object or below it.
    Button* button() const;
    /// Turns the animation on and makes the button ignore input.
    void Open();
    /// The chest has been opened this visit (its button no longer takes input).
    bool opened() const;
};

}  // namespace hf::game
