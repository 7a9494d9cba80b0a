/*
 * Takes bullets out of play on contact, with a sound and an optional burst.
 */
#include "game/player/UmbrellaCollision.h"

#include "game/flow/Tags.h"
#include "game/presentation/GameAudio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"

namespace hf::game {

void UmbrellaCollision::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag(tags::Bullet)) return;
    World& w = world();
    GameAudio::Play(w, Cue::Umbrella, &other.transform());
    // A missing point or template skips only the burst; the sound has already played and the
    // bullet still goes back.
    if (Transform* at = point.get(); at != nullptr && explotion) {
        if (GameObject* burst = Instantiate(w, explotion, at->position(), at->rotation(), at)) {
            w.Destroy(*burst, kBurstSeconds);
        }
    }
    w.Module<ObjectPool>().Return(other);
}

}  // namespace hf::game
