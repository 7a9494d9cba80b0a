#pragma once
// The world: every scene object, the frame loop, the game clock, the scenes and the services.
// One world runs one game; tests make as many as they like. See Component.h for the hook order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Callbacks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/SceneList.h"
#include "platform/engine/TimedSequence.h"
#include "platform/services/Services.h"

namespace hf {

class World;
class Camera;

namespace detail {
template <class T>
const void* ModuleKey() {
    static const char key = 0;
    return &key;
}
}  // namespace detail

/// An engine facility stepped with the world (physics, tweens, interface). Modules run in the
/// order they were added.
class WorldModule {
public:
    virtual ~WorldModule() = default;
    /// After the FixedUpdate hooks of one physics step.
    virtual void FixedStep(World&) {}
    /// After the timed sequences of a frame, before LateUpdate.
    virtual void FrameUpdate(World&) {}
    /// An object is being destroyed (its hooks have run; its memory lasts to the end of frame).
    virtual void OnObjectDestroyed(GameObject&) {}
};

/// A reference to a component that turns null when its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT(google-explicit-constructor)
    T* get() const {
        auto o = object_.lock();
        return (o && !o->destroyed()) ? component_ : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<GameObject> object_;
    T* component_ = nullptr;
};

class World {
public:
    using SceneBuilder = std::function<void(World&, const SceneInfo&)>;

    explicit World(Services services = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- Objects -------------------------------------------------------------------------
    /// A new active object (under `parent`, or at the root).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Destroys the object and its children at the end of the frame, or after `delaySeconds`
    /// of game time.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    /// Runs the destroy hooks now; the memory lasts until the end of the frame.
    void DestroyImmediate(GameObject& object);
    /// The root object and its children survive scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// While a build is open, new objects and components wait: their Awake and OnEnable run
    /// when the outermost build closes, in creation order, so every object of a scene or prefab
    /// exists before any of them wakes.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World* world_;
    };

    // ---- Lookups (only objects that are showing, unless said otherwise) --------------------
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(Tag tag) const;
    GameObject* FindWithTag(std::string_view tag) const { return FindWithTag(Tag(tag)); }
    std::vector<GameObject*> FindGameObjectsWithTag(Tag tag) const;
    /// The same into `out` (cleared first), for callers that keep one list from frame to frame.
    void FindGameObjectsWithTag(Tag tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// The same into `out` (cleared first), for callers that keep one list from frame to frame.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    /// Every live object, in creation order (including inactive ones).
    std::vector<GameObject*> AllObjects() const;
    /// The same into `out` (cleared first), for callers that keep one list from frame to frame.
    void AllObjects(std::vector<GameObject*>& out) const;
    std::size_t objectCount() const;
    std::weak_ptr<GameObject> WeakRef(GameObject& object) const;

    // ---- Frame ---------------------------------------------------------------------------
    /// Advances one frame that took `wallSeconds` of wall-clock time.
    void Step(float wallSeconds);
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    bool stepping() const { return stepping_; }
    /// True while the world itself is being destroyed (the game shutting down): components
    /// then see OnDisable and OnDestroy without any scene being left.
    bool tearingDown() const { return tearingDown_; }
    /// A scene load was requested this frame and happens at its end.
    bool sceneLoadPending() const { return pendingScene_ != nullptr; }

    // ---- Scenes --------------------------------------------------------------------------
    void SetSceneList(SceneList list) { scenes_ = std::move(list); }
    const SceneList& sceneList() const { return scenes_; }
    void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    /// Requests a scene load; it takes effect at the end of the current frame (at once when
    /// no frame is running). An unknown index or name logs one line and changes nothing.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    /// The active scene; build index -1 before the first load.
    const SceneInfo& activeScene() const { return active_; }
    /// Raised after a new scene's objects are awake and enabled, before any of their Start.
    Callbacks<const SceneInfo&> sceneLoaded;
    /// Raised at the end of the frame, after destroys and scene loads.
    Callbacks<> endOfFrame;

    // ---- Modules and services ------------------------------------------------------------
    template <class T>
    T& Module();
    template <class T>
    T* FindModule() const;
    Services& services() { return services_; }

    // ---- Timed sequences (see TimedSequence.h) ------------------------------------------
    SequenceBuilder StartSequence(Component& owner);
    void StopSequence(SequenceId id);
    void StopSequencesOf(const Component& owner);
    std::size_t runningSequenceCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Camera;
    void Register(std::shared_ptr<GameObject> object);
    void AwakeAndEnable(Component& c);
    void Disable(Component& c);
    void QueueStart(Component& c);
    void RunStarts();
    void RunSequences();
    void RetireFinishedSequences();
    void EndOfFrame();
    void ProcessDestroys();
    void DoSceneLoad(const SceneInfo& scene);
    void CloseBuild();
    void DestroyTree(GameObject& root);
    void Compact();

    Services services_;
    GameTime time_;
    double accumulator_ = 0.0;
    bool stepping_ = false;
    bool tearingDown_ = false;
    int buildDepth_ = 0;
    std::uint64_t nextId_ = 1;
    SequenceId nextSequence_ = 1;

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<GameObject*> building_;
    // The components whose class has each frame hook, in the order they were added.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroy_;
    struct Delayed {
        std::weak_ptr<GameObject> object;
        double at;
    };
    std::vector<Delayed> delayedDestroy_;
    std::vector<std::shared_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<TimedSequence>> sequences_;
    // Finished sequences, emptied, kept for the next StartSequence with their step lists.
    std::vector<std::unique_ptr<TimedSequence>> spareSequences_;
    // GameObject::RefreshShowing's stack of children still to visit.
    std::vector<Transform*> showingStack_;
    bool needsCompact_ = false;
    // Every camera component, in the order FindObjectsOfType would list them (see Camera::Main).
    std::vector<Camera*> cameras_;

    SceneList scenes_;
    SceneBuilder builder_;
    SceneInfo active_;
    const SceneInfo* pendingScene_ = nullptr;

    // Keyed by an address unique to each module class: asked for every frame, so no type_info
    // comparison (which may compare names).
    std::vector<std::pair<const void*, std::unique_ptr<WorldModule>>> modules_;
};

// ---- Template definitions ----------------------------------------------------------------

template <class T>
Ref<T>::Ref(T* component) : component_(component) {
    if (component != nullptr) {
        GameObject& o = component->gameObject();
        object_ = o.world().WeakRef(o);
    }
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!o || o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (const auto& o : objects_) {
        if (!o || o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components()) {
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        }
    }
}

template <class T>
T& World::Module() {
    if (T* existing = FindModule<T>()) return *existing;
    std::unique_ptr<T> owned;
    if constexpr (std::is_constructible_v<T, World&>) {
        owned = std::make_unique<T>(*this);
    } else {
        owned = std::make_unique<T>();
    }
    T& ref = *owned;
    modules_.emplace_back(detail::ModuleKey<T>(), std::move(owned));
    return ref;
}

template <class T>
T* World::FindModule() const {
    for (const auto& [type, module] : modules_) {
        if (type == detail::ModuleKey<T>()) return static_cast<T*>(module.get());
    }
    return nullptr;
}

}  // namespace hf
