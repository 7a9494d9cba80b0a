#pragma once
// The outside services a world reaches: the save store and the device. Each slot holds an
// interface; FillDefaults() puts a harmless stand-in into every empty device slot (an in-memory
// store, a fixed clock, a seeded random source, no-op haptics), so code never meets a null one.

#include <memory>

namespace hf {

class KeyValueStore;
class WallClock;
class RandomSource;
class Reachability;
class Haptics;
class Vibrator;
class ScreenshotService;
class AdSdk;
class AnalyticsService;
class AttributionTracker;
class AudioService;

struct Services {
    KeyValueStore* store = nullptr;
    WallClock* clock = nullptr;
    RandomSource* random = nullptr;
    Reachability* reachability = nullptr;
    Haptics* haptics = nullptr;
    Vibrator* vibrator = nullptr;
    ScreenshotService* screenshot = nullptr;
    AdSdk* ads = nullptr;
    AnalyticsService* analytics = nullptr;
    AttributionTracker* attribution = nullptr;
    AudioService* audio = nullptr;

    /// Keeps alive the defaults FillDefaults created. Copies share them, so a world that copied
    /// these services keeps its defaults for as long as it lives.
    std::shared_ptr<void> owned;

    /// Fills every empty slot (except the ad, analytics and attribution slots, whose owners fill
    /// them) with a fresh default owned through `owned`: an in-memory store, a simulated clock at
    /// 2026-01-05T12:00:00, SeededRandom(1), reachable, no haptics, no vibrator, no screenshot,
    /// no sound.
    /// Each call makes new objects, so two worlds never share a default store.
    void FillDefaults();
};

}  // namespace hf
