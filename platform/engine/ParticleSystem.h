#pragma once
// A particle effect the renderer shows while it plays. Nothing is simulated here: the component
// only knows whether it plays, for how long, and what kind of effect it is.
//
// Contract: Play starts (or restarts) the effect; a non-looping effect stops by itself `duration`
// game seconds later; Stop ends it at once. With playOnAwake the effect starts each time its object
// starts showing (so a spawned effect plays at once). Deactivating the object stops it.

#include <string>

#include "platform/engine/Component.h"

namespace hf {

enum class ParticleKind { MuzzleFlash, Impact, Confetti, CoinBurst, Smoke, Other };

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleKind k, float seconds = 1.0f) : kind(k), duration(seconds) {}

    ParticleKind kind = ParticleKind::Other;
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    /// Game seconds since the last Play, for the renderer's animation of the burst.
    float playTime() const;
    /// Play calls so far (tests check that an effect fired).
    int playCount() const { return playCount_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool playing_ = false;
    double startedAt_ = 0.0;
    int playCount_ = 0;
};

/// A readable name of the kind, for the renderer's labels and log lines.
const char* ToString(ParticleKind kind);

}  // namespace hf
