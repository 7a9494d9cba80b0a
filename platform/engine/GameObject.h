#pragma once
// A scene object: name, tag, active flag, transform, components. Created and destroyed only
// through its World, which owns it.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Tag.h"
#include "platform/engine/Transform.h"

namespace hf {

class World;

namespace detail {
std::uint32_t NextComponentType();
template <class T>
std::uint32_t ComponentTypeOf() {
    static const std::uint32_t type = NextComponentType();
    return type;
}
/// The frame hooks T (or a class between it and Component) declares: a hook T only inherits
/// from Component names Component's member, which does nothing.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
    using Hook = void (Component::*)();
    std::uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks |= Component::kFixedUpdateHook;
    if (!std::is_same_v<decltype(&T::Update), Hook>) hooks |= Component::kUpdateHook;
    if (!std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks |= Component::kLateUpdateHook;
    return hooks;
}
/// Per looked-up type T and concrete component class: 0 not asked yet, 1 is a T, 2 is not.
template <class T>
struct CastMemo {
    static inline std::vector<std::uint8_t> known;
};
}  // namespace detail

/// The component as a T, or nullptr: a dynamic_cast asked once per pair of classes.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        auto& known = detail::CastMemo<std::remove_cv_t<T>>::known;
        const std::uint32_t type = c->componentType();
        if (type != 0 && type < known.size() && known[type] != 0) {
            if (known[type] == 2) return nullptr;
            if constexpr (std::is_base_of_v<Component, T>) {
                return static_cast<T*>(c);
            } else {
                return dynamic_cast<T*>(c);
            }
        }
        T* t = dynamic_cast<T*>(c);
        if (type != 0) {
            if (type >= known.size()) known.resize(type + 1, 0);
            known[type] = t != nullptr ? 1 : 2;
        }
        return t;
    }
}

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, std::string name, std::uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Tag tag() const { return tag_; }
    void SetTag(Tag tag) { tag_ = tag; }
    void SetTag(std::string_view tag) { tag_ = Tag(tag); }
    bool CompareTag(Tag tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /// The object's own flag.
    bool activeSelf() const { return activeSelf_; }
    /// "Showing": active and every parent active.
    bool activeInHierarchy() const { return showing_; }
    void SetActive(bool active);

    /// Destroyed objects linger until the end of the frame; nothing should use them.
    bool destroyed() const { return destroyed_; }

    /// Adds a component. Outside a build its Awake and OnEnable run at once when the object is
    /// showing; inside a build (a scene or prefab being made) they run when the build ends.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->componentType_ = detail::ComponentTypeOf<T>();
        owned->frameHooks_ = detail::FrameHooksOf<T>();
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = ComponentAs<T>(c.get())) return t;
        }
        return nullptr;
    }
    /// This object's component or the first one found depth-first among its descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The same into `out` (cleared first), for callers that keep one list from frame to frame.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    /// Recomputes `showing_` for this subtree and runs enable/disable hooks where it changed.
    void RefreshShowing();
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

    World* world_;
    std::uint64_t id_;
    std::string name_;
    Tag tag_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool showing_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;  // survives scene loads
    bool inBuild_ = false;     // hooks wait for the end of the build
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !showing_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    AppendComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    AppendComponentsInChildren(out, includeInactive);
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !showing_) return;
    for (const auto& c : components_) {
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_.children()) {
        child->gameObject().AppendComponentsInChildren(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace hf
