#pragma once
// Callback lists: the engine's multicast events (static ones such as "an enemy died" and
// per-instance ones such as "a rewarded video finished").
//
// Contract:
// - Raise with no subscriber does nothing.
// - Handlers run in the order they subscribed.
// - A handler may subscribe or unsubscribe anyone while the list is being raised. A handler
//   removed during a raise is not called afterwards in that raise; one added during a raise
//   is first called by the next raise.
// - Subscribers are identified by an owner pointer (usually the behaviour), so a behaviour
//   unsubscribes everything it added with one call from its disable hook.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace hf {

template <class... Args>
class Callbacks {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const void* owner, Handler handler) {
        entries_.push_back({owner, std::move(handler)});
    }

    /// Removes every handler of `owner`.
    void Unsubscribe(const void* owner) {
        for (auto& e : entries_) {
            if (e.owner == owner) e.handler = nullptr;
        }
        if (raising_ == 0) Compact();
    }

    bool IsSubscribed(const void* owner) const {
        for (const auto& e : entries_) {
            if (e.owner == owner && e.handler) return true;
        }
        return false;
    }

    void Raise(Args... args) {
        ++raising_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copy: the handler may unsubscribe itself and so clear the stored function.
            if (!entries_[i].handler) continue;
            Handler h = entries_[i].handler;
            h(args...);
        }
        if (--raising_ == 0) Compact();
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.handler ? 1u : 0u;
        return n;
    }
    bool empty() const { return size() == 0; }
    void Clear() {
        for (auto& e : entries_) e.handler = nullptr;
        if (raising_ == 0) Compact();
    }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    }
    std::vector<Entry> entries_;
    int raising_ = 0;
};

}  // namespace hf
