/*
 * Gives empty service slots a default object. The slots are plain pointers, so the objects live in
 * an OwnedDefaults block that `owned` keeps alive and that copies of Services share.
 */
#include "platform/services/Services.h"

#include "platform/audio/Audio.h"
#include "platform/services/Haptics.h"
#include "platform/services/RandomSource.h"
#include "platform/services/Reachability.h"
#include "platform/services/ScreenshotService.h"
#include "platform/services/Vibrator.h"
#include "platform/services/WallClock.h"
#include "platform/store/MemoryStore.h"

namespace hf {
namespace {

/// The defaults made by one FillDefaults call, plus whatever an earlier call made.
struct OwnedDefaults {
    // Slots filled by an earlier call still point into that call's block, so the new block holds
    // on to it.
    std::shared_ptr<void> earlier;
    std::unique_ptr<MemoryStore> store;
    std::unique_ptr<SimulatedClock> clock;
    std::unique_ptr<SeededRandom> random;
    std::unique_ptr<SettableReachability> reachability;
    std::unique_ptr<NullHaptics> haptics;
    std::unique_ptr<NullVibrator> vibrator;
    std::unique_ptr<NullScreenshot> screenshot;
    std::unique_ptr<NullAudio> audio;
};

constexpr LocalDateTime kDefaultStart{2026, 1, 5, 12, 0, 0, 1};

// A slot already set is left alone and its holder stays empty. The slot gets a borrowed pointer;
// the holder owns the object.
template <class Slot, class Made>
void FillSlot(Slot*& slot, std::unique_ptr<Made>& holder, bool& madeAny) {
    if (slot != nullptr) return;
    holder = std::make_unique<Made>();
    slot = holder.get();
    madeAny = true;
}

}  // namespace

void Services::FillDefaults() {
    auto made = std::make_shared<OwnedDefaults>();
    bool madeAny = false;
    FillSlot(store, made->store, madeAny);
    // Done by hand because FillSlot can only default-construct, and this clock is given a start
    // time.
    if (clock == nullptr) {
        made->clock = std::make_unique<SimulatedClock>(kDefaultStart);
        clock = made->clock.get();
        madeAny = true;
    }
    FillSlot(random, made->random, madeAny);
    FillSlot(reachability, made->reachability, madeAny);
    FillSlot(haptics, made->haptics, madeAny);
    FillSlot(vibrator, made->vibrator, madeAny);
    FillSlot(screenshot, made->screenshot, madeAny);
    FillSlot(audio, made->audio, madeAny);
    if (!madeAny) return;
    // Must come before `owned` is replaced, or the earlier defaults could be destroyed while slots
    // still point to them.
    made->earlier = std::move(owned);
    owned = std::move(made);
}

}  // namespace hf
