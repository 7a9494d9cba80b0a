#pragma once
// The bots of `holdfire sim`: stand-ins for a player's finger. A bot looks only at what the
// screen shows (the current enemy taking aim, bullets in flight, the umbrella, the panels and
// their buttons, an advert) and acts only as a finger would: holding or lifting the touch, and
// tapping a button at its screen rectangle. The game does not know a bot is playing.
//
// Kinds:
//   steady: holds to shoot and takes cover while the current enemy (or the boss) is firing or its
//           bullets are in flight, unless the umbrella is up;
//   hold:   holds all the time while a level is being played;
//   idle:   never touches the game (its levels end by the sim's timeout);
//   human:  plays as a person does: takes cover when it sees the current opponent's attack pose
//           (its raised gun) or a bullet coming, and leans out again once neither shows, each
//           decision a reaction time late: drawn from a log-normal spread around the median
//           reactionMs, now and then twice as late (a lapse), and now and then a little later
//           still on taking cover (greed: a few more shots into the window). A move to cover,
//           once decided, is carried out even when what caused it has gone; a press is held
//           back only by danger seen at least 0.2 s before it would go.
// The bots find the opponents through the player and the bullets through the world's list of
// bullets in flight; no bot walks the scene's objects each frame.
// Every bot closes an advert as soon as it may be closed, as a player would: an interstitial
// when its close button appears, a rewarded video when it has played to its end.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ShopBot.h"
#include "platform/core/Math.h"
#include "platform/engine/World.h"
#include "platform/services/RandomSource.h"

namespace hf::game {
class PlayerController;
}

namespace hf {
class SimulatedAdNetwork;
}

namespace hf::app {

enum class BotKind { Steady, Hold, Idle, Human };

std::optional<BotKind> ParseBotKind(std::string_view name);

struct BotSettings {
    BotKind kind = BotKind::Steady;
    /// Buy the second chance with a rewarded video when it is offered.
    bool revive = false;
    /// Take the rewarded triple claim (normal levels) or the weapon award (boss levels).
    bool claim = false;
    /// Once per date, open the daily-quest panel from a normal level and play today's quest.
    bool daily = false;
    /// Delay between seeing a change and acting on it, in wall milliseconds (the human bot's
    /// median).
    int reactionMs = 150;
    /// Greedy: at the start of each level, buy the cheapest affordable item and wear the newest
    /// weapon (see ShopBot).
    ShopMode shop = ShopMode::None;
    std::uint64_t seed = 1;
};

class SimBot {
public:
    /// Where the finger rests while shooting: on the 3D view, clear of every interface element.
    static constexpr Vec2 kAimPoint{540.0f, 760.0f};

    /// `ads` may be null (no advert is ever shown then).
    SimBot(const BotSettings& settings, World& world, SimulatedAdNetwork* ads);
    /// The world must still exist: the bot lets go of its scene-loaded notice.
    ~SimBot();
    SimBot(const SimBot&) = delete;
    SimBot& operator=(const SimBot&) = delete;

    /// Looks and acts once; call it between frames, before each World::Step, with the wall time
    /// of the frame about to run.
    void BeforeFrame(double wallSeconds);

    /// A tap on the named button: press now, lift before the next frame. False when no showing
    /// button of that name takes input.
    bool Tap(std::string_view buttonName);

    /// Taps the way out of a menu panel open over the level (takes the daily reward, closes the
    /// quest list); false when none is showing.
    bool ClosePanel();

    const BotSettings& settings() const { return settings_; }

    /// Where the shop step's purchase and unlock lines go (one JSON object each); none by default.
    void SetReport(std::function<void(const std::string&)> report) { report_ = std::move(report); }

private:
    void HandleAdvert();
    void Play(double now);
    void EndOfLevel();
    /// The chest room, read off the screen: every chest the shown keys pay for, the key refills
    /// when claiming, then the way out. False when the room is not showing.
    bool ChestRoom();
    /// The daily-quest step of --daily: true when it acted (or waits) this frame.
    bool DailyQuest();
    /// Whether holding now would expose the player to fire.
    bool Danger() const;
    /// What a player sees of danger: the current opponent's attack pose, or a bullet coming.
    bool SeenDanger() const;
    /// The scene's player controller (found again only once the last one stops showing).
    game::PlayerController* Player() const;
    /// The umbrella is up with enough of the gauge left to outlast what is in flight.
    static bool UmbrellaHolds(const game::PlayerController& player);
    /// A bullet in flight is coming at the player's head.
    bool BulletComing(const game::PlayerController& player) const;
    void SetHeld(bool held, double now);
    /// The human bot's finger: commits to `held` a drawn reaction time after seeing the need.
    void HumanHeld(bool held, double now);
    /// One reaction time in seconds for a change to `held`.
    double HumanReaction(bool held);
    void Touch(bool held);

    BotSettings settings_;
    World* world_;
    SimulatedAdNetwork* ads_;
    SeededRandom random_;
    /// The player Danger last found, looked for again only once it stops showing.
    mutable Ref<game::PlayerController> player_;
    /// The finger is down for shooting.
    bool holding_ = false;
    /// A tap is half done: lift the finger before the next frame.
    bool lifting_ = false;
    /// A change of mind waiting out the reaction time.
    std::optional<bool> pending_;
    double pendingAt_ = 0.0;
    /// Scene whose end-of-level choices were already made (one claim, one revival per level).
    std::int64_t sceneSerial_ = 0;
    std::int64_t claimedIn_ = -1;
    /// Scene in which the bot waits at a shut claim button, and the frames it has waited there.
    std::int64_t claimWaitIn_ = -1;
    int claimWaitFrames_ = 0;
    std::int64_t revivedIn_ = -1;
    /// Scene in which the finger has gone down to shoot.
    std::int64_t firedIn_ = -1;
    bool advertOpen_ = false;
    std::function<void(const std::string&)> report_;
    ShopBot shop_;
    /// The chest-room visit being played: refill taps made, refills seen paid (the key panel
    /// came back), and whether the key panel showed at the last look.
    std::int64_t chestVisit_ = -1;
    int refillTaps_ = 0;
    int refillsSeen_ = 0;
    bool keysShowing_ = true;
    /// The date text of the day whose quest the bot has played or found done.
    std::string questDate_;
};

}  // namespace hf::app
