/*
 * Writes the title once, at start, into the Text on its own object, so `kind` must be set before
 * Start runs.
 */
#include "game/presentation/LevelTitle.h"

#include <string>

#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "game/presentation/PlayerWords.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace hf::game {

void LevelTitle::Start() {
    Text* text = gameObject().GetComponent<Text>();
    if (text == nullptr) return;
    switch (kind) {
        case LevelState::BossLevel: text->text = std::string(words::Boss); break;
        case LevelState::DailyQuest: text->text = std::string(words::DailyQuest); break;
        // The stored level is read here once; a later change to it does not alter the text.
        default: text->text = words::LevelLabel(keys::GetLevel(StoreOf(world()))); break;
    }
}

}  // namespace hf::game
