#include "app/SimBot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/economy/ChestRoomManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneKinds.h"
#include "game/flow/Tags.h"
#include "game/opponents/LiveBullets.h"
#include "game/opponents/Opponent.h"
#include "game/player/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TouchInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace hf::app {

namespace {
/// Gauge fill below which a player stops trusting the umbrella.
constexpr float kUmbrellaMargin = 0.3f;
/// Presses of the chest room's refill button a player makes before giving up on a video.
constexpr int kRefillTries = 3;
/// Frames (of 1/60 wall s) a player waits at a shut claim button for its video before taking the
/// plain way on: with no fill the video never comes, and waiting for it would end the level only
/// at the sim's time limit, with the win left unpaid.
constexpr int kClaimWaitFrames = 60 * 10;

// The human bot's reactions. The spread of log-reaction times of a simple visual reaction; a lapse
// (attention elsewhere for a moment) and greed (a few more shots before taking cover) now and
// then.
constexpr double kReactionSigma = 0.25;
constexpr double kLapseChance = 0.05;
constexpr double kGreedChance = 0.1;
constexpr double kGreedSeconds = 0.1;
/// How long before a press a player must see danger to hold the finger back.
constexpr double kStopSeconds = 0.2;
}  // namespace

std::optional<BotKind> ParseBotKind(std::string_view name) {
    if (name == "steady") return BotKind::Steady;
    if (name == "hold") return BotKind::Hold;
    if (name == "idle") return BotKind::Idle;
    if (name == "human") return BotKind::Human;
    return std::nullopt;
}

SimBot::SimBot(const BotSettings& settings, World& world, SimulatedAdNetwork* ads)
    : settings_(settings),
      world_(&world),
      ads_(ads),
      random_(settings.seed ^ 0x5eedb07ULL),
      shop_(world, *this, [this](const std::string& line) {
          if (report_) report_(line);
      }) {
    world.sceneLoaded.Subscribe(this, [this](const SceneInfo&) {
        ++sceneSerial_;
        // The finger stays where it was across a load; what it meant does not.
        pending_.reset();
    });
}

SimBot::~SimBot() { world_->sceneLoaded.Unsubscribe(this); }

void SimBot::BeforeFrame(double wallSeconds) {
    TouchInput& touch = world_->Module<TouchInput>();
    if (lifting_) {
        touch.Release();
        lifting_ = false;
        return;
    }
    HandleAdvert();
    if (advertOpen_ || settings_.kind == BotKind::Idle) return;
    game::GameManager* gm = game::GameManager::instance;
    if (gm == nullptr) return;
    if (gm->gameState == game::GameState::Play) {
        Play(wallSeconds);
    } else {
        EndOfLevel();
    }
}

void SimBot::HandleAdvert() {
    advertOpen_ = false;
    if (ads_ == nullptr) return;
    const SimulatedAdScreen screen = ads_->screen();
    if (screen.kind == SimulatedAdScreen::Kind::None) return;
    advertOpen_ = true;
    if (holding_) {
        world_->Module<TouchInput>().Release();
        holding_ = false;
    }
    // A rewarded video is watched to its end: closing it early forfeits the reward.
    const bool videoDone =
        screen.kind != SimulatedAdScreen::Kind::RewardedVideo || screen.secondsLeft <= 0.0;
    if (screen.canClose && videoDone) ads_->Close();
}

game::PlayerController* SimBot::Player() const {
    game::PlayerController* player = player_.get();
    if (player == nullptr || !player->gameObject().activeInHierarchy()) {
        player = world_->FindObjectOfType<game::PlayerController>();
        player_ = player;
    }
    return player;
}

bool SimBot::UmbrellaHolds(const game::PlayerController& player) {
    // The umbrella catches what comes, while the gauge shows enough of it left to outlast a
    // burst in flight (it drains by about a sixth each game second).
    if (!player.shieldControl) return false;
    const Image* gauge = player.progressImg.get();
    return gauge == nullptr || gauge->fillAmount() > kUmbrellaMargin;
}

bool SimBot::BulletComing(const game::PlayerController& player) const {
    // Bullets still flying at the player. One that has landed (on a wall, or stopped against
    // a body) or has flown past is no threat, though it lingers until its lifetime ends.
    const game::LiveBullets* live = world_->FindModule<game::LiveBullets>();
    if (live == nullptr) return false;
    const Vec3 head = player.transform().position() + Vec3(0.0f, 1.6f, 0.0f);
    for (GameObject* b : live->bullets()) {
        if (!b->activeInHierarchy()) continue;
        auto* c = b->GetComponent<Collider>();
        auto* body = b->GetComponent<Rigidbody>();
        if (c == nullptr || !c->enabled() || body == nullptr) continue;
        const Vec3 toHead = head - b->transform().position();
        if (glm::length(body->velocity) > 1.0f && glm::dot(body->velocity, toHead) > 0.0f) {
            return true;
        }
    }
    return false;
}

bool SimBot::Danger() const {
    const game::PlayerController* player = Player();
    if (player == nullptr) return false;
    if (UmbrellaHolds(*player)) return false;
    for (const game::Opponent* opponent : {player->enemyTransform.get(), player->boss.get()}) {
        if (opponent != nullptr && opponent->Attacking() && opponent->Alive()) return true;
    }
    return BulletComing(*player);
}

bool SimBot::SeenDanger() const {
    const game::PlayerController* player = Player();
    if (player == nullptr) return false;
    if (UmbrellaHolds(*player)) return false;
    return player->OpponentAims() || BulletComing(*player);
}

double SimBot::HumanReaction(bool held) {
    // Log-normal around the median: ln t = ln median + sigma z, z standard normal (Box-Muller
    // on two uniform draws, the first kept off 0).
    const double median = settings_.reactionMs / 1000.0;
    const double u1 = std::max(static_cast<double>(random_.Range(0.0f, 1.0f)), 1e-6);
    const double u2 = static_cast<double>(random_.Range(0.0f, 1.0f));
    const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    double seconds = median * std::exp(kReactionSigma * z);
    if (static_cast<double>(random_.Range(0.0f, 1.0f)) < kLapseChance) seconds *= 2.0;
    if (!held && static_cast<double>(random_.Range(0.0f, 1.0f)) < kGreedChance) {
        seconds += kGreedSeconds;
    }
    return seconds;
}

void SimBot::HumanHeld(bool held, double now) {
    if (pending_) {
        // A press about to go is held back by danger seen in time to stop the finger; a move to
        // cover always goes.
        if (*pending_ && !held && now + kStopSeconds <= pendingAt_) {
            pending_.reset();
            return;
        }
        if (now < pendingAt_) return;
        const bool decided = *pending_;
        pending_.reset();
        Touch(decided);
        return;
    }
    if (held == holding_) return;
    pending_ = held;
    pendingAt_ = now + HumanReaction(held);
}

void SimBot::Touch(bool held) {
    TouchInput& touch = world_->Module<TouchInput>();
    if (held) {
        touch.Press(kAimPoint);
        firedIn_ = sceneSerial_;
    } else {
        touch.Release();
    }
    holding_ = held;
}

void SimBot::SetHeld(bool held, double now) {
    if (pending_ && *pending_ == held) {
        if (now < pendingAt_) return;
    } else if (held != holding_) {
        // A reaction time, with a little human spread of up to a fifth either way.
        const double base = settings_.reactionMs / 1000.0;
        const double spread =
            base * 0.2 * (2.0 * static_cast<double>(random_.Range(0.0f, 1.0f)) - 1.0);
        pending_ = held;
        pendingAt_ = now + base + spread;
        if (now < pendingAt_) return;
    } else {
        pending_.reset();
        return;
    }
    pending_.reset();
    Touch(held);
}

bool SimBot::ClosePanel() {
    // A menu panel over the level (the daily reward at the day's first level, say) holds the
    // fight; a player takes what it offers or closes it before playing on.
    for (int day = 1; day <= 7; ++day) {
        if (Tap("DailyRewardClaim" + std::to_string(day))) return true;
    }
    return Tap("DailyQuestClose");
}

void SimBot::Play(double now) {
    // The shop comes before the fight, while its side button shows and no other panel is open.
    if (settings_.shop == ShopMode::Greedy &&
        (shop_.Busy() ||
         (game::GameManager::instance->attackPermission == game::AttackPermission::Close &&
          !holding_ && !world_->Module<TouchInput>().held())) &&
        shop_.Step(sceneSerial_)) {
        return;
    }
    if (game::GameManager::instance->attackPermission == game::AttackPermission::Open) {
        if (holding_) {
            world_->Module<TouchInput>().Release();
            holding_ = false;
            pending_.reset();
            return;
        }
        if (DailyQuest()) return;
        ClosePanel();
        return;
    }
    if (DailyQuest()) return;
    switch (settings_.kind) {
        case BotKind::Hold: SetHeld(true, now); break;
        case BotKind::Steady: SetHeld(!Danger(), now); break;
        case BotKind::Human: HumanHeld(!SeenDanger(), now); break;
        case BotKind::Idle: break;
    }
}

bool SimBot::DailyQuest() {
    if (!settings_.daily || world_->activeScene().kind != game::scenekind::Level) return false;
    const WallClock* clock = world_->services().clock;
    if (clock == nullptr) return false;
    // A player glances at the date: one look at the quest panel a day is enough.
    const std::string date = clock->ShortDateText();
    if (date == questDate_) return false;
    // The day's reward panel comes first; until its first frame it shows even when it is about
    // to hide itself, and it covers the side buttons and the quest cards alike.
    if (world_->Find("DailyRewardPanel") != nullptr) return false;
    const int w = clock->Now().weekday;
    if (Tap("DailyQuestPlay" + std::to_string(w))) {
        questDate_ = date;
        return true;
    }
    if (world_->Find("DailyQuestPanel") != nullptr) {
        // Open without a play button: today's quest was already started. ClosePanel closes it.
        questDate_ = date;
        return false;
    }
    // Another menu panel is open: it is closed first. A level already being fought is played
    // out: the quest waits for the start of the next one.
    if (game::GameManager::instance->attackPermission == game::AttackPermission::Open) return false;
    if (firedIn_ == sceneSerial_) return false;
    return Tap("DailyQuestBtn");
}

bool SimBot::ChestRoom() {
    if (world_->FindWithTag(game::tags::ChestPanel) == nullptr) return false;
    if (chestVisit_ != sceneSerial_) {
        chestVisit_ = sceneSerial_;
        refillTaps_ = 0;
        refillsSeen_ = 0;
        keysShowing_ = true;
    }
    const bool keys = world_->Find("ChestKeyPanel") != nullptr;
    // The keys coming back after a refill tap mean the video paid.
    if (keys && !keysShowing_ && refillTaps_ > refillsSeen_) ++refillsSeen_;
    keysShowing_ = keys;
    if (keys) {
        for (int i = 0; i < game::ChestRoomManager::kChestCount; ++i) {
            if (Tap("Chest" + std::to_string(i))) return true;
        }
    }
    // A refill that found no video is tried again when the no-thanks button is back (3 s on),
    // three tries in all; then the player gives up and leaves.
    const bool noThanks = world_->Find("ChestNoThanks") != nullptr;
    const int unpaid = refillTaps_ - refillsSeen_;
    if (settings_.claim && (unpaid == 0 || (unpaid < kRefillTries && noThanks)) &&
        Tap("ChestRewardBtn")) {
        ++refillTaps_;
        return true;
    }
    if (noThanks) Tap("ChestNoThanks");
    return true;
}

bool SimBot::Tap(std::string_view buttonName) {
    GameObject* object = world_->Find(buttonName);
    if (object == nullptr) return false;
    auto* button = object->GetComponent<Button>();
    auto* rect = object->GetComponent<RectTransform>();
    if (button == nullptr || rect == nullptr || !button->IsInteractable()) return false;
    const Vec2 at = world_->Module<UiModule>().ScreenRect(*rect).center();
    TouchInput& touch = world_->Module<TouchInput>();
    touch.Press(at);
    lifting_ = true;
    return true;
}

void SimBot::EndOfLevel() {
    TouchInput& touch = world_->Module<TouchInput>();
    if (holding_ || touch.held()) {
        touch.Release();
        holding_ = false;
        pending_.reset();
        return;
    }
    game::GameManager* gm = game::GameManager::instance;
    const bool boss = gm->currentLevel == game::LevelState::BossLevel;
    if (gm->gameState == game::GameState::Win) {
        // Three keys at the win open the chest room instead of the win panel: open every chest
        // the keys pay for, take the key refills when claiming, then leave by "no thanks".
        if (ChestRoom()) return;
        if (settings_.claim && claimedIn_ != sceneSerial_) {
            // Normal levels: the triple claim. Boss levels: the weapon on offer.
            const bool offer = !boss || world_->Find("WeaponOffer") != nullptr;
            if (offer && Tap(boss ? "win bottom" : "claimx3")) {
                claimedIn_ = sceneSerial_;
                return;
            }
            // No video ready yet: the button's gate keeps it shut; wait for it a while.
            if (claimWaitIn_ != sceneSerial_) {
                claimWaitIn_ = sceneSerial_;
                claimWaitFrames_ = 0;
            }
            GameObject* gate = world_->Find(boss ? "win bottom" : "claimx3");
            if (offer && gate != nullptr && ++claimWaitFrames_ <= kClaimWaitFrames) return;
        }
        if (boss) {
            // The decline button appears a little after the win; with every weapon owned there
            // is no offer to decline and the plain win button moves on.
            if (!Tap("NoThanks2") && world_->Find("WeaponOffer") == nullptr) Tap("win bottom");
        } else {
            Tap("win bottom");
        }
        return;
    }
    // Lost: the second chance first, then the decline, then the lose panel's replay.
    if (settings_.revive && revivedIn_ != sceneSerial_ && Tap("Continue")) {
        revivedIn_ = sceneSerial_;
        return;
    }
    if (settings_.revive && revivedIn_ != sceneSerial_ && world_->Find("Continue") != nullptr &&
        world_->Find("NoThanks") == nullptr) {
        return;  // the revival video is not ready yet and declining is not offered yet
    }
    if (!Tap("NoThanks")) Tap("lose bottom");
}

}  // namespace hf::app
