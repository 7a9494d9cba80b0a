/*
 * Reduces a world and its key-value store to one number, and plays fixed bot runs to pin such
 * numbers. Fold carries the running hash, and each value mixed in acts on the result of those
 * before it, so the order of objects, fields and store entries counts. PinnedStateHashes steps a
 * session frame by frame, samples GameStateHash at intervals and folds the samples into one hash
 * per scene, which PinnedHashLines prints.
 */
#include "app/StateHash.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "app/GameSession.h"
#include "app/SimBot.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/Tags.h"
#include "game/opponents/BossControllerForSmallScenes.h"
#include "game/opponents/Enemy.h"
#include "game/player/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryStore.h"

namespace hf::app {
namespace {

/// FNV-1a over 64-bit words: stable across compilers and byte orders we build for.
class Fold {
public:
    // Takes the low byte first by shifting, not by reading memory, so the host's byte order has no
    // effect.
    void Mix(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (8 * i)) & 0xffu;
            h_ *= 1099511628211ULL;
        }
    }
    void Mix(std::string_view text) {
        // The length goes in first, so "ab" then "c" does not fold the same bytes as "a" then
        // "bc".
        Mix(static_cast<std::uint64_t>(text.size()));
        for (const char c : text) {
            h_ ^= static_cast<unsigned char>(c);
            h_ *= 1099511628211ULL;
        }
    }
    void MixPosition(Vec3 p) {
        for (const float f : {p.x, p.y, p.z}) {
            // 1.23456 becomes 12345.6 and is rounded to 12346; a NaN or infinity counts as 0. The
            // step through int64 is needed since converting a negative double straight to unsigned
            // is undefined.
            const double tenths = std::isfinite(f) ? std::round(static_cast<double>(f) * 1e4) : 0.0;
            Mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(tenths)));
        }
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ULL;
};

/// The scenes of the pinned run, each with the stored level a player reaches it at: the first
/// level, a later normal level and the first boss.
struct PinnedScene {
    const char* name;
    std::int32_t level;
};
constexpr PinnedScene kPinnedScenes[] = {{"LEVEL1", 1}, {"Level_7", 7}, {"NewBossLevel1", 5}};
// 3600 frames, a minute at the 60 frames per second the bot's time is counted in; sampled every
// 300, that gives 12 hashes per scene, the last on the final frame.
constexpr int kPinnedFrames = 60 * 60;
constexpr int kSampleEvery = 60 * 5;

}  // namespace

std::uint64_t GameStateHash(World& world, const KeyValueStore& store) {
    Fold fold;
    for (GameObject* o : world.AllObjects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (const auto* player = o->GetComponent<game::PlayerController>()) {
            // The numbers 1 to 4 mark the kind of object, so a player and an enemy at the same
            // spot fold differently. The first matching branch wins, and an object that matches
            // none adds nothing.
            fold.Mix(1);
            fold.MixPosition(o->transform().position());
            fold.Mix(static_cast<std::uint64_t>(player->playerState));
            fold.Mix(player->shieldControl ? 1u : 0u);
        } else if (const auto* enemy = o->GetComponent<game::Enemy>()) {
            fold.Mix(2);
            fold.MixPosition(o->transform().position());
            fold.Mix(static_cast<std::uint64_t>(enemy->healt));
        } else if (const auto* boss = o->GetComponent<game::BossControllerForSmallScenes>()) {
            fold.Mix(3);
            fold.MixPosition(o->transform().position());
            fold.Mix(static_cast<std::uint64_t>(boss->bossHealth));
        } else if (o->CompareTag(game::tags::Bullet) || o->CompareTag(game::tags::PlayerBullet) ||
                   o->CompareTag(game::tags::Grenade)) {
            fold.Mix(4);
            fold.Mix(o->tag().text());
            fold.MixPosition(o->transform().position());
        }
    }
    if (const game::GameManager* gm = game::GameManager::instance) {
        fold.Mix(static_cast<std::uint64_t>(gm->stage));
        fold.Mix(static_cast<std::uint64_t>(gm->gameState));
    }
    fold.Mix(world.activeScene().name);
    for (const KeyValueStore::Entry& e : store.Entries()) {
        fold.Mix(e.key);
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) {
            // A negative value is sign-extended: -1 goes in as 64 set bits.
            fold.Mix(static_cast<std::uint64_t>(*i));
        } else {
            fold.Mix(std::get<std::string>(e.value));
        }
    }
    return fold.value();
}

std::vector<PinnedLevelHash> PinnedStateHashes(const SceneList& scenes,
                                               const std::string& contentDir) {
    std::vector<PinnedLevelHash> out;
    for (const auto& [name, level] : kPinnedScenes) {
        const SceneInfo* scene = scenes.ByName(name);
        if (scene == nullptr) continue;  // the run hashes the scenes it has; the pin shows the gap
        // Clears the single instances left by the scene before, so that a run does not depend on
        // what was played ahead of it.
        SingleInstances::ResetAll();
        MemoryStore store;
        store.SetInt(game::keys::Level, level);
        GameSessionConfig config;
        config.seed = 1;
        config.contentDir = contentDir;
        config.ads.emplace();
        config.sessionName = "pinned";
        GameSession session(scenes, store, config);
        BotSettings bot;
        bot.seed = 1;
        SimBot player(bot, session.world(), session.ads());
        session.StartAt(scene->buildIndex);
        Fold fold;
        for (int frame = 1; frame <= kPinnedFrames; ++frame) {
            player.BeforeFrame(static_cast<double>(session.framesRun()) / 60.0);
            session.StepFrame();
            if (frame % kSampleEvery == 0) fold.Mix(GameStateHash(session.world(), store));
        }
        out.push_back({name, fold.value()});
    }
    SingleInstances::ResetAll();
    return out;
}

std::string PinnedHashLines(const std::vector<PinnedLevelHash>& hashes) {
    std::string text;
    for (const PinnedLevelHash& h : hashes) {
        // Sixteen digits and the closing zero; a small hash is padded, so 255 prints as
        // 00000000000000ff.
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h.hash));
        text += h.scene + " " + hex + "\n";
    }
    return text;
}

}  // namespace hf::app
