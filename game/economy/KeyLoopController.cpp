/*
 * Turns a touch by the player into a stored chest key, then plays the visuals for it. Start sets
 * the spin going and fills in whatever key-bar references were left empty. OnTriggerEnter writes
 * the store first and treats the bar slot, the canvas anchor and the flying image as optional, so
 * a missing one costs only its part of the show. The object hides at once but lives on until the
 * delayed slot change has run.
 */
#include "game/economy/KeyLoopController.h"

#include <algorithm>

#include "game/economy/ChestKeyEffectControls.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/Keys.h"
#include "game/flow/StoredRange.h"
#include "game/flow/Tags.h"
#include "game/presentation/GameAudio.h"
#include "game/presentation/VibrationControl.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderable.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace hf::game {

namespace {

constexpr float kFlightSeconds = 1.0f;
// Must stay longer than the flight: the sequence that lights the slot is started by this component
// and fires after 1 s, while the object is destroyed after 1.5 s.
constexpr float kLingerSeconds = 1.5f;

/// A flying key when no template is set (the shipped key prefab sets none): one small image.
Prefab PlainFlyingKey() {
    static const Prefab prefab("FlyingKey", [](World& world) -> GameObject& {
        GameObject& o = world.CreateObject("FlyingKey");
        o.AddComponent<RectTransform>().sizeDelta = Vec2(120.0f);
        auto& image = o.AddComponent<Image>();
        image.sprite = "KeyOpen";
        // Keeps the flying image from catching touches meant for the interface beneath it.
        image.raycastTarget = false;
        return o;
    });
    return prefab;
}

}  // namespace

void KeyLoopController::Start() {
    Sequence spin = Tweens::NewSequence(world());
    spin.Append(Tweens::Rotate(transform(), Vec3(0.0f, 180.0f, 0.0f), 1.0f).SetRelative());
    spin.SetLoops(-1, LoopType::Yoyo);
    // The loop has no end of its own, so it is tied to the life of this object.
    spin.SetLink(gameObject());

    ckec = world().FindObjectOfType<ChestKeyEffectControls>(true);
    if (ChestKeyEffectControls* bar = ckec.get()) {
        if (!keyOnTheCanvas) keyOnTheCanvas = bar->keyOnTheCanvas;
    }
    if (keysOnTheTop.empty()) {
        if (GameObject* bar = world().FindWithTag(tags::Keys)) {
            keys = &bar->transform();
            for (Transform* child : bar->transform().children()) {
                // Further children of the bar are not key slots; the order of the first three
                // decides which one lights for which count.
                if (keysOnTheTop.size() == 3) break;
                keysOnTheTop.emplace_back(child);
            }
        } else if (ChestKeyEffectControls* b = ckec.get()) {
            keysOnTheTop = b->keysOnTheTop;
        }
    }
}

void KeyLoopController::OnTriggerEnter(GameObject& other) {
    // The collected key stays in the scene for another 1.5 s, so a second contact in that time
    // must not pay again.
    if (isEntered || !other.CompareTag(tags::Player)) return;
    isEntered = true;
    GameAudio::Play(world(), Cue::Key, &transform());

    KeyValueStore& store = StoreOf(world());
    // No key is placed while three are held, so the cap only matters for a tampered save.
    keyCount = std::min<std::int32_t>(StoredChestKeys(world()) + 1, kMostChestKeys);
    store.SetInt(keys::ChestKeys, keyCount);
    store.SetInt(keys::KeySceneControl, 0);

    for (MeshRenderer* mesh : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        // Only the visuals go now; destroying the object here would cut off the timed steps below.
        mesh->SetEnabled(false);
    }
    for (ParticleSystem* particles : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        particles->Stop();
    }

    // Slots count from 0: with two keys held before, keyCount is 3 and the slot is 2. A count
    // below 1 would wrap to a huge index and fail the bounds test.
    const auto slotIndex = static_cast<std::size_t>(keyCount - 1);
    Transform* slot = slotIndex < keysOnTheTop.size() ? keysOnTheTop[slotIndex].get() : nullptr;
    if (slot == nullptr) {
        Log::Warning("KeyLoopController: no key-bar slot ", keyCount - 1,
                     "; the key flies nowhere");
    }

    Transform* anchor = keyOnTheCanvas.get();
    Transform* parent = anchor != nullptr ? anchor->parent() : nullptr;
    // Without an anchor the key flies under the slot's own parent; with neither, no key is
    // spawned.
    if (parent == nullptr && slot != nullptr) parent = slot->parent();
    const Prefab& flying = keyOnTheCanvasPref ? keyOnTheCanvasPref : PlainFlyingKey();
    if (GameObject* spawned = parent != nullptr ? Instantiate(world(), flying, parent) : nullptr) {
        go = &spawned->transform();
        if (anchor != nullptr) spawned->transform().SetPosition(anchor->position());
        Image* image = spawned->GetComponentInChildren<Image>(true);
        if (image != nullptr && slot != nullptr) {
            // The image may sit on a child of the spawned object, so the image's own transform is
            // moved and scaled.
            Transform& flier = image->transform();
            Tweens::Move(flier, slot->position(), kFlightSeconds);
            Tweens::Scale(flier, 0.25f, kFlightSeconds);
        }
        world().Destroy(*spawned, kLingerSeconds);
    }

    if (slot != nullptr) {
        // Held as a Ref and looked up again after the wait, since the slot may be gone by then.
        Ref<Transform> target(slot);
        StartSequence().Wait(kFlightSeconds).Then([target, sprite = openKey] {
            Transform* t = target.get();
            Image* image = t != nullptr ? t->gameObject().GetComponent<Image>() : nullptr;
            if (image != nullptr) image->sprite = sprite;
        });
    }

    if (VibrationControl::IsOn() && services().haptics != nullptr) {
        services().haptics->SelectionPulse();
    }
    world().Destroy(gameObject(), kLingerSeconds);
}

}  // namespace hf::game
