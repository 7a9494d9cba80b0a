#pragma once
// The outside services a world reaches: the save store and the device. Each slot holds an
// interface; FillDefaults() puts a harmless stand-in into every empty slot (an in-memory store,
// a fixed clock, a seeded random source, no-op haptics), so code never meets a null service.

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

    /// Fills every empty slot with a default owned by this process.
    void FillDefaults();
};

}  // namespace hf
