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
    text->text =
        boss ? std::string(words::Boss) : words::LevelLabel(keys::GetLevel(StoreOf(world())));
}

}  // namespace hf::game
