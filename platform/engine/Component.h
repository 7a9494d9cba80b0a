#pragma once
// Components and behaviours: the game's code attached to scene objects.
//
// Hook order, the engine's whole lifecycle contract:
//   Awake          once, when the object is first showing (active and all parents active). Objects
//                  built together (a scene, a prefab) all exist before the first Awake runs.
//   OnEnable       right after Awake, and every time the object starts showing again or the
//                  component is enabled again.
//   scene loaded   World::sceneLoaded is raised after every object of a new scene is awake and
//                  enabled, before any Start.
//   Start          once, before the component's first physics step or frame (never twice, even
//                  after a disable and enable).
//   each frame:    FixedUpdate (zero or more physics steps, each followed by the contacts of the
//                  step: OnTriggerEnter / OnCollisionEnter), then Update, then the timed
//                  sequences, then the engine's frame modules (tweens), then LateUpdate, then
//                  end-of-frame work: objects destroyed this frame go, then a requested scene load.
//   OnDisable      when the object stops showing, the component is disabled, or before OnDestroy.
//                  Deactivating an object also stops the timed sequences its components own.
//   OnDestroy      once, when the object is destroyed (only if Awake ran).
//
// Structural changes made inside a hook are safe: objects created during a frame are updated from
// the next frame on; objects destroyed with World::Destroy stay valid until the end of the frame.

#include <cstdint>
#include <functional>

#include "platform/engine/Tag.h"

namespace hf {

class GameObject;
class Transform;
class World;
struct GameTime;
struct Services;
class SequenceBuilder;
using SequenceId = unsigned long long;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const GameTime& time() const;
    Services& services() const;

    /// The component's own switch; it acts only while enabled and its object is showing.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Hooks (see the order above). The defaults do nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnCollisionEnter(GameObject& /*other*/) {}

    /// Starts a timed sequence owned by this component ("wait 0.2 s, then ..."). It runs on the
    /// game clock after the frame updates and stops when the object is deactivated or destroyed.
    SequenceBuilder StartSequence();
    /// Runs `action` after `seconds` of game time; a one-step sequence.
    SequenceId Invoke(std::function<void()> action, float seconds);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    /// Components that never run per-frame hooks (colliders, images, texts) clear this so the
    /// frame loop skips them.
    bool wantsFrameHooks() const { return wantsFrameHooks_; }

    /// A small number per concrete component class (0 for one not made by AddComponent), so
    /// lookups by type remember what they found instead of casting each time.
    std::uint32_t componentType() const { return componentType_; }

    /// Bits of the per-frame hooks a component class defines itself.
    static constexpr std::uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;

protected:
    void SetWantsFrameHooks(bool wants) { wantsFrameHooks_ = wants; }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    std::uint32_t componentType_ = 0;
    // Which per-frame hooks the class defines (see GameObject::AddComponent); the frame loop
    // calls only those.
    std::uint8_t frameHooks_ = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingStart_ = false;
    bool wantsFrameHooks_ = true;
    bool destroyed_ = false;
};

/// The game's behaviours are components with hooks; the name says which is which.
using Behaviour = Component;

}  // namespace hf
