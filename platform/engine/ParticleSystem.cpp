/*
 * Keeps the play state of an effect as a flag and a start time on the game clock, so a changed
 * time scale stretches or shortens it; Update only has to notice when a non-looping effect is
 * over.
 */
#include "platform/engine/ParticleSystem.h"

#include "platform/engine/World.h"

namespace hf {

void ParticleSystem::Play() {
    playing_ = true;
    startedAt_ = time().time;
    ++playCount_;
}

void ParticleSystem::Stop() { playing_ = false; }

float ParticleSystem::playTime() const {
    return playing_ ? static_cast<float>(time().time - startedAt_) : 0.0f;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { playing_ = false; }

void ParticleSystem::Update() {
    // Started at 12.5 with a duration of 1, the effect ends in the first Update at 13.5 or later.
    if (playing_ && !loop && time().time - startedAt_ >= static_cast<double>(duration))
        playing_ = false;
}

const char* ToString(ParticleKind kind) {
    switch (kind) {
        case ParticleKind::MuzzleFlash: return "muzzle flash";
        case ParticleKind::Impact: return "impact";
        case ParticleKind::Confetti: return "confetti";
        case ParticleKind::CoinBurst: return "coin burst";
        case ParticleKind::Smoke: return "smoke";
        case ParticleKind::Other: break;
    }
    return "effect";
}

}  // namespace hf
