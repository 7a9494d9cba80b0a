#pragma once
// A small line in the play interface while the save is not taking what the game writes (a full
// disk, a read-only folder, a file another program holds): for as long as that lasts the player
// reads that progress is not being saved. The store keeps retrying on its own; this only shows
// and hides the text it is given.

#include "platform/engine/Component.h"

namespace hf {
class GameObject;
class KeyValueStore;
}  // namespace hf

namespace hf::game {

class SaveNotice : public Behaviour {
public:
    /// The notice text, shown only while writes fail; set by the builder.
    GameObject* notice = nullptr;

    void Start() override;
    void Update() override;

private:
    const KeyValueStore* store_ = nullptr;
};

}  // namespace hf::game
