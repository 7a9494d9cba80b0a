/*
 * Keeps two rings of particle effects, one per kind, which Build fills and Play walks with a
 * wrapping index. Build has to run first: with an empty ring Play returns without effect.
 */
#include "game/presentation/ShotEffects.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"

namespace hf::game {

void ShotEffects::Build(World& world, std::size_t count) {
    // Each level makes its own; the last level's went with its objects.
    for (Slots* slots : {&flashes_, &sparks_}) {
        slots->effects.clear();
        slots->next = 0;
    }
    for (Slots* slots : {&flashes_, &sparks_}) {
        const bool flash = slots == &flashes_;
        for (std::size_t i = 0; i < count; ++i) {
            GameObject& o = world.CreateObject(std::string(flash ? "MuzzleFlash" : "HitSpark") +
                                               std::to_string(i));
            auto& p = o.AddComponent<ParticleSystem>(
                flash ? ParticleKind::MuzzleFlash : ParticleKind::Impact,
                flash ? kFlashSeconds : kSparkSeconds);
            p.playOnAwake = false;
            slots->effects.emplace_back(&p);
        }
    }
}

void ShotEffects::Play(Kind kind, Vec3 position, Vec3 facing) {
    Slots& slots = kind == Kind::MuzzleFlash ? flashes_ : sparks_;
    if (slots.effects.empty()) return;
    ParticleSystem* p = slots.effects[slots.next % slots.effects.size()].get();
    // Moves on even when this slot's effect is gone, so a dead reference costs one shot its effect
    // and does not stall the ring. With 4 effects the index runs 0, 1, 2, 3, 0.
    slots.next = (slots.next + 1) % slots.effects.size();
    if (p == nullptr) return;
    Transform& t = p->transform();
    t.SetPosition(position);
    // A facing shorter than about 0.001 gives no usable direction, so the effect keeps the
    // rotation of its last use.
    if (glm::dot(facing, facing) > 1e-6f) t.SetRotation(LookRotation(facing));
    p->Play();
}

}  // namespace hf::game
