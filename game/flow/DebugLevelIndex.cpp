/*
 * Writes the active scene's name once, at Start, into the object's own Text in a development run,
 * and otherwise deactivates the object.
 */
#include "game/flow/DebugLevelIndex.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace hf::game {

void DebugLevelIndex::Start() {
    if (!developmentRun) {
        gameObject().SetActive(false);
        return;
    }
    txt = gameObject().GetComponent<Text>();
    if (txt != nullptr) txt->text = world().activeScene().name;
}

}  // namespace hf::game
