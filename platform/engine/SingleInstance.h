#pragma once
// The single-instance pattern of the game's managers (`GameManager::instance` and friends).
//
// A behaviour derives from SingleInstance<T>, claims the slot in its create hook and releases it
// in its destroy hook. What happens to a second instance is the behaviour's own rule: keep the
// first (ClaimIfFree returns false and the newcomer destroys itself) or replace it (Claim).
// Test fixtures call SingleInstances::ResetAll() so no slot leaks from one test into the next.

#include <functional>
#include <vector>

namespace hf {

class SingleInstances {
public:
    static void ResetAll();
    static void Register(void (*reset)());
};

template <class T>
class SingleInstance {
public:
    static inline T* instance = nullptr;

    static void ResetInstance() { instance = nullptr; }

protected:
    /// Takes the slot, replacing any previous holder.
    void Claim(T* self) {
        RegisterOnce();
        instance = self;
    }
    /// Takes the slot only if it is free (or already ours). Returns whether `self` holds it.
    bool ClaimIfFree(T* self) {
        RegisterOnce();
        if (instance != nullptr && instance != self) return false;
        instance = self;
        return true;
    }
    /// Frees the slot if `self` holds it.
    void Release(T* self) {
        if (instance == self) instance = nullptr;
    }

private:
    static void RegisterOnce() {
        static const bool registered = [] {
            SingleInstances::Register(&SingleInstance<T>::ResetInstance);
            return true;
        }();
        (void)registered;
    }
};

}  // namespace hf
