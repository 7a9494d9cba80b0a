#pragma once
// Callback lists: the engine's multicast events (a world's game events such as "an enemy died"
// and per-instance ones such as "a rewarded video finished").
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
        if (!handler) return;
        // While raising, the running handlers stay where they are: a new one waits aside.
        (raising_ == 0 ? entries_ : added_).push_back({owner, std::move(handler), true});
    }

    /// Removes every handler of `owner`.
    void Unsubscribe(const void* owner) {
        bool any = false;
        for (auto& e : entries_) {
            if (e.owner == owner && e.live) {
                e.live = false;
                any = true;
            }
        }
        std::erase_if(added_, [owner](const Entry& e) { return e.owner == owner; });
        if (any) {
            dead_ = true;
            Tidy();
        }
    }

    bool IsSubscribed(const void* owner) const {
        for (const auto& e : entries_) {
            if (e.owner == owner && e.live) return true;
        }
        for (const auto& e : added_) {
            if (e.owner == owner) return true;
        }
        return false;
    }

    void Raise(Args... args) {
        ++raising_;
        // The list neither grows nor shrinks during the raise (see Subscribe and Tidy), so a
        // handler runs in place, even while it unsubscribes itself.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& e = entries_[i];
            if (e.live) e.handler(args...);
        }
        --raising_;
        Tidy();
    }

    std::size_t size() const {
        std::size_t n = added_.size();
        for (const auto& e : entries_) n += e.live ? 1u : 0u;
        return n;
    }
    bool empty() const { return size() == 0; }
    void Clear() {
        for (auto& e : entries_) e.live = false;
        added_.clear();
        dead_ = true;
        Tidy();
    }

private:
    struct Entry {
        const void* owner;
        Handler handler;
        bool live;
    };
    /// Drops removed handlers and lets waiting ones in, once no raise is running.
    void Tidy() {
        if (raising_ != 0) return;
        if (dead_ || !added_.empty()) {
            std::erase_if(entries_, [](const Entry& e) { return !e.live; });
            for (auto& e : added_) entries_.push_back(std::move(e));
            added_.clear();
        }
        dead_ = false;
    }
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    int raising_ = 0;
    bool dead_ = false;
};

}  // namespace hf
