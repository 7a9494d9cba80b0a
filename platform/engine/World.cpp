/*
 * Owns the scene objects and drives them frame by frame. Step advances the clocks, then runs
 * starts, fixed steps, updates, sequences, module updates and late updates, and EndOfFrame carries
 * out queued destroys and a requested scene load. Destroyed objects move from the object list to a
 * graveyard, which EndOfFrame empties, so pointers held by hooks still running stay valid. Objects
 * made inside a build scope are woken together when the outermost scope closes. The frame loops go
 * by index, because hooks may append to the lists being walked.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/Camera.h"

namespace hf {

World::World(Services services) : services_(std::move(services)) { services_.FillDefaults(); }

World::~World() {
    tearingDown_ = true;
    // Tear down with hooks, so behaviours unsubscribe from callback lists that outlive them.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        auto& o = objects_[i];
        if (o && !o->destroyed() && o->transform().parent() == nullptr) DestroyTree(*o);
    }
    sequences_.clear();
    graveyard_.clear();
    objects_.clear();
}

// ---- Objects -------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name), nextId_++);
    GameObject& ref = *object;
    if (parent != nullptr) {
        // Linked directly, so the object starts at its parent's pose; SetParent would by default
        // keep it at the world origin.
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
    }
    ref.inBuild_ = buildDepth_ > 0;
    Register(std::move(object));
    if (ref.inBuild_) building_.push_back(&ref);
    ref.RefreshShowing();
    return ref;
}

void World::Register(std::shared_ptr<GameObject> object) { objects_.push_back(std::move(object)); }

void World::Destroy(GameObject& object, float delaySeconds) {
    if (object.destroyed()) return;
    if (delaySeconds > 0.0f) {
        // Held weakly, since the object may be destroyed and freed before the delay is over. The
        // due time is on the scaled game clock, so it doesn't come closer while timeScale is 0.
        delayedDestroy_.push_back(
            {WeakRef(object), time_.time + static_cast<double>(delaySeconds)});
        return;
    }
    if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), &object) ==
        pendingDestroy_.end()) {
        pendingDestroy_.push_back(&object);
    }
    // During a step the object lives on until EndOfFrame; outside a step it is destroyed before
    // this returns.
    if (!stepping_) ProcessDestroys();
}

// Runs the hooks and marks the tree right away, even within a step. The memory stays until Compact
// has moved the objects to the graveyard and EndOfFrame clears it.
void World::DestroyImmediate(GameObject& object) {
    if (object.destroyed()) return;
    DestroyTree(object);
}

// Works in passes over the whole tree: disable and stop sequences, then OnDestroy, then the
// modules. The OnDisable hooks of all its objects thus run before the first OnDestroy.
void World::DestroyTree(GameObject& root) {
    // Collect first: hooks may re-parent or create objects while we walk.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroyed()) continue;
        tree.push_back(o);
        const auto& ch = o->transform().children();
        // Pushed in reverse so that they are popped in sibling order. A root with children a and b
        // gives root, a, everything under a, then b.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            Disable(c);
            StopSequencesOf(c);
        }
        o->showing_ = false;
    }
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // A component that never awoke gets no OnDestroy. The flag is set before the call, so
            // a nested destroy from within the hook can't run it a second time.
            if (c.awoken_ && !c.destroyed_) {
                c.destroyed_ = true;
                c.OnDestroy();
            }
            c.destroyed_ = true;
        }
        o->destroyed_ = true;
    }
    for (GameObject* o : tree) {
        for (const auto& [type, module] : modules_) module->OnObjectDestroyed(*o);
    }
    // Only the root is unlinked, so that a surviving parent no longer lists it; the links inside
    // the dead tree stay.
    root.transform_.DetachFromParent();
    needsCompact_ = true;
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad: '", object.name(),
                     "' is not a root object; its root is kept");
    }
    Transform* t = &object.transform();
    while (t->parent() != nullptr) t = t->parent();
    // DoSceneLoad checks this flag on roots only, so marking a child would not keep it.
    t->gameObject().persistent_ = true;
}

World::BuildScope::BuildScope(World& world) : world_(&world) { ++world_->buildDepth_; }
World::BuildScope::~BuildScope() {
    // Inner scopes only change the depth, so a prefab built within another build wakes along with
    // it.
    if (--world_->buildDepth_ == 0) world_->CloseBuild();
}

void World::CloseBuild() {
    // Every object of the build exists now; wake them in creation order. A hook may create
    // more objects (they wake at once, outside any build) or deactivate later ones.
    std::vector<GameObject*> built;
    // Swapped out first, so a scope opened by one of the hooks below collects into a list of its
    // own.
    built.swap(building_);
    for (GameObject* o : built) o->inBuild_ = false;
    for (GameObject* o : built) {
        if (o->destroyed() || !o->showing_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) AwakeAndEnable(*o->components_[i]);
    }
}

// ---- Hooks ---------------------------------------------------------------------------------

void World::AwakeAndEnable(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // Set before the hook, so a call that comes back here from within Awake doesn't run it
        // again.
        c.awoken_ = true;
        c.Awake();
        // Awake may have hidden or destroyed its own object.
        if (c.destroyed_ || !c.owner_->showing_) return;
    }
    if (c.enabled_ && !c.enableCalled_) {
        // Pairs OnEnable with the OnDisable in Disable: neither is called twice in a row.
        c.enableCalled_ = true;
        // Queued ahead of the hook, so this component starts before those that its OnEnable
        // enables.
        QueueStart(c);
        c.OnEnable();
    }
}

void World::Disable(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    c.OnDisable();
}

void World::QueueStart(Component& c) {
    // Start runs once in a component's life, and one that is switched off and on while waiting
    // keeps its single entry.
    if (c.started_ || c.pendingStart_) return;
    c.pendingStart_ = true;
    pendingStart_.push_back(&c);
}

void World::RunStarts() {
    // Start may enable more components; they join the end of the list and start in this pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        c->pendingStart_ = false;
        // A component disabled while it waited is dropped without being marked as started, so
        // enabling it again queues it anew.
        if (c->destroyed_ || c->started_ || !c->enableCalled_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

// ---- Lookups -------------------------------------------------------------------------------

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        // The first match in creation order wins, and hidden objects are passed over. The tag
        // lookups follow the same rule.
        if (o && o->showing_ && o->name() == name) return o.get();
    }
    return nullptr;
}

GameObject* World::FindWithTag(Tag tag) const {
    for (const auto& o : objects_) {
        if (o && o->showing_ && o->tag() == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(Tag tag) const {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

void World::FindGameObjectsWithTag(Tag tag, std::vector<GameObject*>& out) const {
    // Clearing keeps the capacity, so a caller that passes the same vector again can avoid a new
    // allocation.
    out.clear();
    for (const auto& o : objects_) {
        if (o && o->showing_ && o->tag() == tag) out.push_back(o.get());
    }
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    AllObjects(out);
    return out;
}

void World::AllObjects(std::vector<GameObject*>& out) const {
    out.clear();
    for (const auto& o : objects_) {
        // Hidden objects are included here, unlike in the lookups by name or tag.
        if (o && !o->destroyed()) out.push_back(o.get());
    }
}

std::size_t World::objectCount() const {
    std::size_t n = 0;
    for (const auto& o : objects_) n += (o && !o->destroyed()) ? 1u : 0u;
    return n;
}

std::weak_ptr<GameObject> World::WeakRef(GameObject& object) const {
    // Every object is made shared by CreateObject, so it knows its own owner.
    if (&object.world() != this) return {};
    return object.weak_from_this();
}

// ---- Frame ---------------------------------------------------------------------------------

void World::Step(float wallSeconds) {
    if (stepping_) {
        Log::Error("World::Step called from inside a step; ignored");
        return;
    }
    stepping_ = true;
    if (wallSeconds < 0.0f) wallSeconds = 0.0f;
    // After a long hitch the game clock moves by at most kMaximumDeltaTime before scaling, while
    // the unscaled clock moves by the full time. A negative timeScale counts as 0.
    const float frame = std::min(wallSeconds, GameTime::kMaximumDeltaTime);
    const float scale = std::max(0.0f, time_.timeScale);
    time_.unscaledDeltaTime = wallSeconds;
    time_.unscaledTime += wallSeconds;
    time_.deltaTime = frame * scale;
    time_.time += time_.deltaTime;

    // Comes before the updates, which skip components that have not started.
    RunStarts();

    accumulator_ += time_.deltaTime;
    const double fixed = time_.fixedDeltaTime;
    int steps = 0;
    // If the fixed step is 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next
    // frame. The small margin keeps rounding from delaying a step that is due.
    while (accumulator_ + 1e-9 >= fixed && steps < GameTime::kMaxStepsPerFrame) {
        const float frameDelta = time_.deltaTime;
        // Fixed hooks read the fixed step as deltaTime; the frame's own value is put back
        // afterwards.
        time_.deltaTime = time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // The count is taken beforehand, so components that a hook adds wait for the next pass.
        const std::size_t count = fixedUpdaters_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = fixedUpdaters_[i];
            if (c != nullptr && c->started_ && c->enableCalled_ && !c->destroyed_) c->FixedUpdate();
        }
        for (std::size_t m = 0; m < modules_.size(); ++m) modules_[m].second->FixedStep(*this);
        time_.fixedTime += fixed;
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
        accumulator_ -= fixed;
        ++steps;
        // Components enabled during the fixed step start here, in time for the next one or for
        // this frame's Update.
        RunStarts();
    }
    // Drop a backlog the cap left over rather than carrying it into the next frame.
    if (steps == GameTime::kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, fixed);

    {
        const std::size_t count = updaters_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = updaters_[i];
            if (c != nullptr && c->started_ && c->enableCalled_ && !c->destroyed_) c->Update();
        }
    }
    // Runs after the updates, so a sequence started in Update has its first pass in the same
    // frame.
    RunSequences();
    for (std::size_t m = 0; m < modules_.size(); ++m) modules_[m].second->FrameUpdate(*this);
    {
        const std::size_t count = lateUpdaters_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = lateUpdaters_[i];
            if (c != nullptr && c->started_ && c->enableCalled_ && !c->destroyed_) c->LateUpdate();
        }
    }
    EndOfFrame();
    // Raised only after EndOfFrame, so its callbacks still see this frame's number and a world
    // that is stepping. TouchInput relies on both to assign held-back events to the next frame.
    ++time_.frameCount;
    stepping_ = false;
}

void World::RunSequences() {
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Points to the sequence and not to its slot, because an action that starts another
        // sequence may make the list reallocate.
        TimedSequence* s = sequences_[i].get();
        if (!s->finished()) s->Advance(*this);
    }
    RetireFinishedSequences();
}

void World::RetireFinishedSequences() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i]->finished()) {
            // Frees whatever the steps' functions captured, while the list's memory is kept for
            // StartSequence to reuse.
            sequences_[i]->Clear();
            spareSequences_.push_back(std::move(sequences_[i]));
        } else {
            // Moves the survivors forward in their order. When nothing has been retired yet this
            // is a self-move, which leaves a unique_ptr unchanged.
            sequences_[out++] = std::move(sequences_[i]);
        }
    }
    sequences_.resize(out);
}

SequenceBuilder World::StartSequence(Component& owner) {
    if (owner.destroyed_ || owner.owner_ == nullptr || !owner.owner_->activeInHierarchy()) {
        // Mirrors the rule that sequences stop with their object: an inactive owner starts none.
        Log::Warning("StartSequence: '", owner.owner_ ? owner.owner_->name() : std::string("?"),
                     "' is not showing; the sequence does not run");
        return SequenceBuilder(nullptr);
    }
    if (spareSequences_.empty()) {
        sequences_.push_back(std::make_unique<TimedSequence>(&owner, nextSequence_++, time_.time,
                                                             time_.unscaledTime));
    } else {
        sequences_.push_back(std::move(spareSequences_.back()));
        spareSequences_.pop_back();
        // A reused sequence gets a fresh id, so a caller still holding the old one can't stop it
        // by mistake.
        sequences_.back()->Restart(&owner, nextSequence_++, time_.time, time_.unscaledTime);
    }
    return SequenceBuilder(sequences_.back().get());
}

void World::StopSequence(SequenceId id) {
    for (auto& s : sequences_) {
        // Only marks it as finished; RetireFinishedSequences takes it out later, so actions may
        // stop sequences while the list is being walked.
        if (s->id() == id) s->Stop();
    }
}

void World::StopSequencesOf(const Component& owner) {
    for (auto& s : sequences_) {
        if (s->owner() == &owner) s->Stop();
    }
}

std::size_t World::runningSequenceCount() const {
    std::size_t n = 0;
    for (const auto& s : sequences_) n += s->finished() ? 0u : 1u;
    return n;
}

void World::ProcessDestroys() {
    const double now = time_.time;
    for (std::size_t i = 0; i < delayedDestroy_.size(); ++i) {
        if (delayedDestroy_[i].at > now + 1e-5) continue;  // float frame times
        // Fails if the object has already been freed, and the entry is then just dropped.
        if (auto o = delayedDestroy_[i].object.lock()) {
            if (!o->destroyed()) pendingDestroy_.push_back(o.get());
        }
        delayedDestroy_[i].at = -1.0;  // handled
    }
    std::erase_if(delayedDestroy_, [](const Delayed& d) { return d.at < 0.0; });
    // Destroy hooks may destroy more objects; keep going until none is left.
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        for (GameObject* o : batch) {
            // An object may already have gone with its parent's tree, or be in the batch twice.
            if (!o->destroyed()) DestroyTree(*o);
        }
    }
    Compact();
}

void World::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    for (auto& o : objects_) {
        // Moving leaves a null pointer behind, which is what the erase below looks for.
        if (o && o->destroyed()) graveyard_.push_back(std::move(o));
    }
    std::erase_if(objects_, [](const auto& o) { return !o; });
    const auto gone = [](Component* c) { return c == nullptr || c->destroyed_; };
    // These lists hold raw component pointers, so the dead ones must leave before EndOfFrame frees
    // their objects.
    std::erase_if(fixedUpdaters_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    std::erase_if(cameras_, [](const Component* c) { return c->destroyed_; });
    RetireFinishedSequences();
}

void World::EndOfFrame() {
    ProcessDestroys();
    if (pendingScene_ != nullptr) {
        // Copied because the pointer leads into the scene list, where an Add may move the entries.
        // Clearing the request before the load means that a LoadScene made by a hook counts as a
        // new one and isn't wiped.
        const SceneInfo scene = *pendingScene_;
        pendingScene_ = nullptr;
        DoSceneLoad(scene);
    }
    // Everything destroyed this frame may now be freed: no hook of this frame is still running.
    graveyard_.clear();
    endOfFrame.Raise();
}

// ---- Scenes --------------------------------------------------------------------------------

bool World::LoadScene(int buildIndex) {
    const SceneInfo* scene = scenes_.ByIndex(buildIndex);
    if (scene == nullptr) {
        Log::Error("LoadScene: no scene with build index ", buildIndex, "; staying in '",
                   active_.name, "'");
        return false;
    }
    pendingScene_ = scene;
    // Within a step the load waits for EndOfFrame, and a later request in the same frame replaces
    // this one. Outside a step it is done before this returns.
    if (!stepping_) EndOfFrame();
    return true;
}

bool World::LoadScene(std::string_view name) {
    const SceneInfo* scene = scenes_.ByName(name);
    if (scene == nullptr) {
        Log::Error("LoadScene: no scene named '", name, "'; staying in '", active_.name, "'");
        return false;
    }
    return LoadScene(scene->buildIndex);
}

void World::DoSceneLoad(const SceneInfo& scene) {
    // Unload: every root that was not marked to survive.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Copies the shared pointer, since a hook that creates objects may make the list
        // reallocate during DestroyTree.
        auto o = objects_[i];
        if (o && !o->destroyed() && !o->persistent_ && o->transform().parent() == nullptr) {
            DestroyTree(*o);
        }
    }
    // Carries out destroys that the unload hooks queued and compacts the lists before the new
    // scene is built.
    ProcessDestroys();
    active_ = scene;
    {
        // The block closes the scope before sceneLoaded is raised, so unless an outer build is
        // open, subscribers find the new objects already awake.
        BuildScope build(*this);
        if (builder_) builder_(*this, scene);
    }
    sceneLoaded.Raise(active_);
}

}  // namespace hf
