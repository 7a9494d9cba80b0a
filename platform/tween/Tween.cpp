/*
 * Forwards calls on a tween handle to the entry its id names in the store. Each call locks the
 * weak store pointer and searches for the entry, and a handle whose store or tween is gone falls
 * through without effect. Simple settings are written straight into the entry, while pausing,
 * killing and adding tweens to a sequence go through the store, which keeps parents and children
 * consistent. Settings that shape the start or the timeline are accepted only until the entry has
 * started.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenStore.h"

namespace hf {

// Every call looks the tween up by id: a handle never holds a pointer into the store. The
// macro's arguments are the names it declares, which cannot take parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define HF_TWEEN_ENTRY(store, e) \
    auto store = Store();        \
    TweenEntry* e = store ? store->FindActive(id_) : nullptr
// NOLINTEND(bugprone-macro-parentheses)

Tween& Tween::SetEase(Ease ease) {
    HF_TWEEN_ENTRY(store, e);
    if (e != nullptr) e->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    HF_TWEEN_ENTRY(store, e);
    if (e != nullptr) {
        e->loops = count < 0 ? -1 : std::max(1, count);
        e->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    HF_TWEEN_ENTRY(store, e);
    if (e != nullptr && !e->started) {
        // The negated comparison also catches NaN, which fails every comparison; infinity needs
        // the second test.
        if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
            Log::Warning("Tween: delay ", seconds, " is not a length of time; no delay");
            seconds = 0.0f;
        }
        // Both are set because they serve different clocks: a tween on its own counts delayLeft
        // down, while a sequence reads the unchanged delay on every loop.
        e->delay = seconds;
        e->delayLeft = seconds;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    HF_TWEEN_ENTRY(store, e);
    if (e != nullptr && !e->started) e->relative = relative;
    return *this;
}

Tween& Tween::SetLink(GameObject& owner) {
    HF_TWEEN_ENTRY(store, e);
    if (e == nullptr) return *this;
    // An owner that is already gone ends the tween here, uncompleted, instead of being stored as a
    // link.
    if (owner.destroyed()) {
        store->Kill(*e, false);
    } else {
        e->link = &owner;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    HF_TWEEN_ENTRY(store, e);
    if (e != nullptr) e->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int)> callback) {
    HF_TWEEN_ENTRY(store, e);
    if (e != nullptr) e->onWaypoint = std::move(callback);
    return *this;
}

void Tween::Pause() {
    HF_TWEEN_ENTRY(store, e);
    if (e != nullptr) store->Pause(*e);
}

void Tween::Resume() {
    HF_TWEEN_ENTRY(store, e);
    if (e != nullptr) store->Resume(*e);
}

void Tween::Kill(bool complete) {
    HF_TWEEN_ENTRY(store, e);
    if (e != nullptr) store->Kill(*e, complete);
}

bool Tween::IsActive() const {
    HF_TWEEN_ENTRY(store, e);
    return e != nullptr;
}

bool Tween::IsPlaying() const {
    HF_TWEEN_ENTRY(store, e);
    // A tween inside a sequence has no clock of its own, so the outermost parent gives the answer.
    if (e == nullptr) return false;
    while (e->parent != nullptr) e = e->parent;
    return e->playing;
}

int Tween::CompletedLoops() const {
    auto store = Store();
    // Find also returns ended entries, so an OnComplete callback can still read the count before
    // the store sweeps the tween away.
    const TweenEntry* e = store ? store->Find(id_) : nullptr;
    return e != nullptr ? e->loopsDone : 0;
}

Sequence& Sequence::Append(const Tween& tween) {
    HF_TWEEN_ENTRY(store, e);
    if (e == nullptr) return *this;
    // Ids are counted per store, so the same number in another store would name a different tween.
    if (tween.Store() == store) {
        store->Append(*e, tween.id(), false);
    } else {
        Log::Warning("Tween sequence: the tween belongs to another world or has ended; not added");
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    HF_TWEEN_ENTRY(store, e);
    if (e == nullptr) return *this;
    if (tween.Store() == store) {
        store->Append(*e, tween.id(), true);
    } else {
        Log::Warning("Tween sequence: the tween belongs to another world or has ended; not added");
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    HF_TWEEN_ENTRY(store, e);
    // The timeline is laid out once, at the start; an item added later would have no place on it.
    if (e == nullptr || e->started) return *this;
    SequenceItem item;
    item.kind = SequenceItem::Kind::Interval;
    item.interval = (seconds >= 0.0f && std::isfinite(seconds)) ? seconds : 0.0f;
    e->items.push_back(std::move(item));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    HF_TWEEN_ENTRY(store, e);
    if (e == nullptr || e->started) return *this;
    SequenceItem item;
    item.kind = SequenceItem::Kind::Callback;
    item.callback = std::move(callback);
    e->items.push_back(std::move(item));
    return *this;
}

#undef HF_TWEEN_ENTRY

}  // namespace hf
