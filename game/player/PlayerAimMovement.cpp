/*
 * Builds one relative move tween at start and loops it without end in yoyo fashion, linked to its
 * own game object.
 */
#include "game/player/PlayerAimMovement.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace hf::game {

void PlayerAimMovement::Start() {
    drift_ = Tweens::NewSequence(world());
    drift_.Append(
        Tweens::Move(transform(), position, duration).SetRelative().SetEase(Ease::InOutQuad));
    drift_.SetLoops(-1, LoopType::Yoyo);
    drift_.SetLink(gameObject());
}

}  // namespace hf::game
