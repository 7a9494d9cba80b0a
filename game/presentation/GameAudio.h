#pragma once
// The game's sound: every cue of SoundNames.h played from the moment that causes it, placed a
// little left or right by where its figure stands on screen, and the music that follows the
// game's state (the play loop while a level is fought, the menu loop on panels, shops and
// menus). It plays through the world's AudioService (no device or format here); a world
// without one (tests) hears nothing and changes nothing.
//
// Sound and music switch separately with the player's settings (GameSettings: "SoundValue" and
// "MusicValue"), applied the moment they change; SetSoundOn and SetMusicOn set them. Sound
// covers effects and the interface's clicks and coins.
//
// Nothing here touches a game rule, the game's random numbers or its timing: the module only
// listens. Playing a cue allocates nothing.

#include <array>
#include <cstdint>

#include "game/flow/GameTypes.h"
#include "game/presentation/SoundNames.h"
#include "platform/audio/Audio.h"
#include "platform/engine/World.h"

namespace hf {
class Button;
}

namespace hf::game {

class GameManager;
class PlayerController;

class GameAudio : public WorldModule {
public:
    explicit GameAudio(World& world);
    ~GameAudio() override;
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    /// Installs the module on `world` (once; later calls return the same one).
    static GameAudio& Install(World& world) { return world.Module<GameAudio>(); }
    /// Plays `cue` of `world`'s audio, panned by where `at` shows on screen (null: centre).
    /// Does nothing when the world has no GameAudio.
    static void Play(World& world, Cue cue, const Transform* at = nullptr);
    /// The same placed at a point of the world.
    static void PlayAt(World& world, Cue cue, Vec3 at);

    void PlayCue(Cue cue, const Vec3* at = nullptr);
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    bool soundOn() const { return soundOn_; }
    bool musicOn() const { return musicOn_; }

    /// Follows the game's state: the music, the win and lose stings, the revival, leaning.
    void FrameUpdate(World& world) override;

private:
    float PanOf(const Vec3* at) const;
    void OnButton(bool took);
    void ReadWeapon();
    void ApplyGains();

    World& world_;
    AudioService* audio_;
    std::array<SoundId, kCueCount> cues_{};
    std::array<SoundId, sounds::kShotNames.size()> shots_{};
    SoundId menuMusic_ = kNoSound;
    SoundId playMusic_ = kNoSound;
    std::int32_t weapon_ = 0;
    std::uint32_t shotCount_ = 0;
    int coinStep_ = 0;
    bool buttonsHeard_ = false;
    bool soundOn_ = true;
    bool musicOn_ = true;
    // What the last frame saw, so each change is heard once.
    const GameManager* manager_ = nullptr;
    GameState state_ = GameState::Play;
    AttackPermission permission_ = AttackPermission::Close;
    bool exposed_ = false;
    Ref<PlayerController> player_;
};

}  // namespace hf::game
