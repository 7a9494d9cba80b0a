/*
 * Runs a list of steps as a state machine that can pause and resume. Advance first looks at the
 * pending wait and returns if it is not over, then carries on through the list until another wait
 * holds it up or the steps run out. The kind of wait and its due time or frame stay in the
 * sequence between calls. The builder appends to the same list, and does nothing when it was given
 * no sequence.
 */
#include "platform/engine/TimedSequence.h"

#include "platform/engine/World.h"

namespace hf {

namespace {
// Game time is a double summed from float frame times; allow for its rounding.
constexpr double kTimeSlack = 1e-5;
}  // namespace

void TimedSequence::Advance(World& world) {
    const GameTime& t = world.time();
    switch (pending_) {
        case Pending::None: break;
        case Pending::Game:
            if (t.time + kTimeSlack < resumeAt_) return;
            break;
        case Pending::Realtime:
            if (t.unscaledTime + kTimeSlack < resumeAt_) return;
            break;
        case Pending::Frame:
            if (t.frameCount < resumeFrame_) return;
            break;
        case Pending::Until: {
            // Found by index, because appending steps may move the elements of the list.
            const auto& until = std::get<WaitUntil>(steps_[untilStep_]);
            if (until.condition && !until.condition()) return;
            break;
        }
    }
    pending_ = Pending::None;
    // The first pass counts from the start: a 0.2 s wait begun at 10.0 is due at 10.2, even if
    // this pass runs at 10.016. Later passes count from the current frame's time, so a wait that
    // ended late pushes the following ones back.
    const double gameBase = fresh_ ? createdAt_ : t.time;
    const double wallBase = fresh_ ? createdAtWall_ : t.unscaledTime;
    fresh_ = false;
    // An action that stops this sequence sets finished_, so no step after it runs.
    while (!finished_) {
        if (next_ >= steps_.size()) {
            // An empty list ends here even when it is set to loop.
            if (!loop_ || steps_.empty()) {
                finished_ = true;
                return;
            }
            next_ = 0;
            const bool hadWait = iterationHadWait_;
            iterationHadWait_ = false;
            if (!hadWait) {
                // A loop without waits yields one frame per iteration.
                pending_ = Pending::Frame;
                resumeFrame_ = t.frameCount + 1;
                return;
            }
        }
        const std::size_t index = next_++;
        auto& step = steps_[index];
        if (auto* action = std::get_if<Action>(&step)) {
            // The action may stop this very sequence or start others; copy the function first.
            auto run = action->run;
            if (run) run();
            continue;
        }
        iterationHadWait_ = true;
        if (const auto* w = std::get_if<WaitGame>(&step)) {
            pending_ = Pending::Game;
            resumeAt_ = gameBase + static_cast<double>(w->seconds);
        } else if (const auto* r = std::get_if<WaitRealtime>(&step)) {
            pending_ = Pending::Realtime;
            resumeAt_ = wallBase + static_cast<double>(r->seconds);
        } else if (std::holds_alternative<WaitFrame>(step)) {
            pending_ = Pending::Frame;
            resumeFrame_ = t.frameCount + 1;
        } else if (const auto* until = std::get_if<WaitUntil>(&step)) {
            if (!until->condition || until->condition()) continue;
            pending_ = Pending::Until;
            untilStep_ = index;
        }
        return;
    }
}

SequenceBuilder& SequenceBuilder::Wait(float gameSeconds) {
    if (sequence_) sequence_->steps_.emplace_back(TimedSequence::WaitGame{gameSeconds});
    return *this;
}
SequenceBuilder& SequenceBuilder::WaitRealtime(float wallSeconds) {
    if (sequence_) sequence_->steps_.emplace_back(TimedSequence::WaitRealtime{wallSeconds});
    return *this;
}
SequenceBuilder& SequenceBuilder::WaitFrame() {
    if (sequence_) sequence_->steps_.emplace_back(TimedSequence::WaitFrame{});
    return *this;
}
SequenceBuilder& SequenceBuilder::WaitUntil(std::function<bool()> condition) {
    if (sequence_) sequence_->steps_.emplace_back(TimedSequence::WaitUntil{std::move(condition)});
    return *this;
}
SequenceBuilder& SequenceBuilder::Then(std::function<void()> action) {
    if (sequence_) sequence_->steps_.emplace_back(TimedSequence::Action{std::move(action)});
    return *this;
}
// Sets a flag that is read only at the end of the list, so its place in the chain doesn't matter.
SequenceBuilder& SequenceBuilder::Loop() {
    if (sequence_) sequence_->loop_ = true;
    return *this;
}

}  // namespace hf
