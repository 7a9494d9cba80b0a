#pragma once
// The level's chest key: spins in place until the character runs into it, then adds one to the
// stored "ChestKeys" (never above 3), closes this level's key offer, and sends a small key image
// flying to its slot of the key bar, which lights up with the held-key sprite a second later.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace hf::game {

class ChestKeyEffectControls;

class KeyLoopController : public Behaviour {
public:
    /// The key bar's three slots; taken at start from the first children of "Keys2" (or, without
    /// that object, from the key bar's own slots).
    std::vector<Ref<Transform>> keysOnTheTop;
    /// Template of the flying key; empty: a plain interface image.
    Prefab keyOnTheCanvasPref;
    /// The object whose parent receives the flying key; the key bar's, found at start.
    Ref<Transform> keyOnTheCanvas;
    /// Sprite of a held key.
    SpriteId openKey = "KeyOpen";
    /// The flying key, once spawned.
    Ref<Transform> go;
    /// Keys held after this key was collected.
    std::int32_t keyCount = 0;
    /// The scene object tagged "Keys2".
    Ref<Transform> keys;
    /// The scene's key bar.
    Ref<ChestKeyEffectControls> ckec;
    /// The key was collected (a key pays once, whatever touches it next).
    bool isEntered = false;

    void Start() override;
    void OnTriggerEnter(GameObject& other) override;
};

}  // namespace hf::game
