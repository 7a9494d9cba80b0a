#include "game/presentation/GameAudio.h"

#include <algorithm>
#include <cmath>

#include "game/economy/ChestRoomManager.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/player/PlayerController.h"
#include "game/presentation/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/TouchInput.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiModule.h"

namespace hf::game {

namespace {

/// How far a figure at the screen's edge is panned: light, so nothing sounds from one ear.
constexpr float kPanWidth = 0.5f;
/// The game area is 9:16, so the view is this much narrower than it is tall.
constexpr float kAspect = 9.0f / 16.0f;
constexpr std::size_t kCoinPitchSteps = 12;
/// The music sits under the effects: a shot must always cut through it.
constexpr float kMusicLevel = 0.45f;

AudioCategory CategoryOf(Cue cue) {
    switch (cue) {
        case Cue::Button:
        case Cue::Panel:
        case Cue::Purchase:
        case Cue::NoCoins:
        case Cue::Coin:
        case Cue::CoinRunUp: return AudioCategory::Interface;
        default: return AudioCategory::Effects;
    }
}

}  // namespace

GameAudio::GameAudio(World& world) : world_(world), audio_(world.services().audio) {
    static NullAudio silent;
    if (audio_ == nullptr) audio_ = &silent;
    for (std::size_t i = 0; i < kCueCount; ++i) cues_[i] = audio_->FindSound(sounds::kCueNames[i]);
    for (std::size_t i = 0; i < shots_.size(); ++i)
        shots_[i] = audio_->FindSound(sounds::kShotNames[i]);
    menuMusic_ = audio_->FindSound(sounds::kMenuMusic);
    playMusic_ = audio_->FindSound(sounds::kPlayMusic);
    // The switches are the player's settings: read once here, then followed as they change.
    GameSettings& settings = GameSettings::Of(world);
    soundOn_ = settings.IsOn(Setting::Sound);
    musicOn_ = settings.IsOn(Setting::Music);
    settings.changed.Subscribe(this, [this](Setting setting, bool on) {
        if (setting == Setting::Sound) soundOn_ = on;
        if (setting == Setting::Music) musicOn_ = on;
        ApplyGains();
    });
    ApplyGains();
    ReadWeapon();

    // The lists belong to the world and go with it, as does this module: nothing to undo.
    GameEvents& events = GameEvents::Of(world);
    events.shoot.Subscribe(this, [this](GameObject& shot) {
        const std::size_t weapon = static_cast<std::size_t>(weapon_);
        const SoundId sound = shots_[weapon < shots_.size() ? weapon : 0];
        // A hair of pitch change from shot to shot, so a burst does not drone. Counted here,
        // never drawn from the game's random numbers.
        static constexpr float kPitches[5] = {1.0f, 1.03f, 0.98f, 1.015f, 0.97f};
        const Vec3 at = shot.transform().position();
        audio_->Play(sound, AudioCategory::Effects, 1.0f, kPitches[shotCount_++ % 5], PanOf(&at));
    });
    events.changeWeapon.Subscribe(this, [this] { ReadWeapon(); });
    events.bossDie.Subscribe(this, [this] { PlayCue(Cue::BossDeath); });
    events.chestOpened.Subscribe(this, [this](const ChestOpening&) {
        PlayCue(Cue::ChestOpen);
        PlayCue(Cue::CoinRunUp);
    });
    world.sceneLoaded.Subscribe(this, [this](const SceneInfo&) {
        player_ = world_.FindObjectOfType<PlayerController>();
        exposed_ = false;
        ReadWeapon();
    });
}

GameAudio::~GameAudio() = default;

void GameAudio::Play(World& world, Cue cue, const Transform* at) {
    GameAudio* audio = world.FindModule<GameAudio>();
    if (audio == nullptr) return;
    if (at == nullptr) {
        audio->PlayCue(cue);
        return;
    }
    const Vec3 where = at->position();
    audio->PlayCue(cue, &where);
}

void GameAudio::PlayAt(World& world, Cue cue, Vec3 at) {
    if (GameAudio* audio = world.FindModule<GameAudio>()) audio->PlayCue(cue, &at);
}

void GameAudio::PlayCue(Cue cue, const Vec3* at) {
    const auto index = static_cast<std::size_t>(cue);
    if (index >= kCueCount) return;
    float pitch = 1.0f;
    if (cue == Cue::CoinRunUp) coinStep_ = 0;
    if (cue == Cue::Coin) {
        // Each coin of a count rings a little higher than the one before.
        pitch = 1.0f + 0.04f * static_cast<float>(std::min<std::size_t>(
                                   static_cast<std::size_t>(coinStep_++), kCoinPitchSteps));
    }
    const float pan = PanOf(at);
    audio_->Play(cues_[index], CategoryOf(cue), 1.0f, pitch, pan);
    // Fired while the player is in cover, the bullet flies past overhead.
    if (cue == Cue::EnemyShot && !exposed_) {
        audio_->Play(cues_[static_cast<std::size_t>(Cue::Whiz)], AudioCategory::Effects, 0.8f, 1.0f,
                     -0.5f * pan);
    }
}

void GameAudio::SetSoundOn(bool on) { GameSettings::Of(world_).Set(Setting::Sound, on); }

void GameAudio::SetMusicOn(bool on) { GameSettings::Of(world_).Set(Setting::Music, on); }

void GameAudio::ApplyGains() {
    audio_->SetCategoryGain(AudioCategory::Effects, soundOn_ ? 1.0f : 0.0f);
    audio_->SetCategoryGain(AudioCategory::Interface, soundOn_ ? 1.0f : 0.0f);
    audio_->SetCategoryGain(AudioCategory::Music, musicOn_ ? kMusicLevel : 0.0f);
}

void GameAudio::ReadWeapon() {
    const KeyValueStore* store = world_.services().store;
    const std::int32_t weapon = store != nullptr ? store->GetInt(keys::SelectWeapon) : 0;
    weapon_ = weapon >= 0 && static_cast<std::size_t>(weapon) < shots_.size() ? weapon : 0;
}

float GameAudio::PanOf(const Vec3* at) const {
    if (at == nullptr) return 0.0f;
    const Camera* camera = Camera::Main(world_);
    if (camera == nullptr) return 0.0f;
    const Transform& view = camera->transform();
    const Vec3 d = *at - view.position();
    const float depth = glm::dot(d, view.forward());
    if (!(depth > 0.1f)) return 0.0f;
    const float halfWidth = depth * std::tan(0.5f * glm::radians(camera->fieldOfView)) * kAspect;
    if (!(halfWidth > 0.0f)) return 0.0f;
    return std::clamp(glm::dot(d, view.right()) / halfWidth, -1.0f, 1.0f) * kPanWidth;
}

void GameAudio::OnButton(bool took) { PlayCue(took ? Cue::Button : Cue::NoCoins); }

void GameAudio::FrameUpdate(World& world) {
    if (!buttonsHeard_) {
        if (UiModule* ui = world.FindModule<UiModule>()) {
            ui->buttonClicked.Subscribe(this, [this](bool took) { OnButton(took); });
            buttonsHeard_ = true;
        }
    }
    const GameManager* gm = GameManager::instance;
    if (gm != manager_) {
        // A new level (or a scene without one): its player, if any, is looked up once.
        manager_ = gm;
        player_ = gm != nullptr ? world.FindObjectOfType<PlayerController>() : nullptr;
        exposed_ = false;
        if (gm != nullptr) {
            state_ = gm->gameState;
            permission_ = gm->attackPermission;
        }
    } else if (gm != nullptr) {
        if (gm->gameState != state_) {
            if (gm->gameState == GameState::Win) {
                PlayCue(Cue::Win);
            } else if (gm->gameState == GameState::Lose) {
                PlayCue(Cue::Lose);
            } else if (state_ == GameState::Lose) {
                PlayCue(Cue::SecondChance);
            }
            state_ = gm->gameState;
        }
        if (gm->attackPermission != permission_) {
            if (gm->attackPermission == AttackPermission::Open) PlayCue(Cue::Panel);
            permission_ = gm->attackPermission;
        }
    }
    PlayerController* player = player_.get();
    if (player != nullptr && player->canDie != exposed_) {
        exposed_ = player->canDie;
        const Vec3 at = player->transform().position();
        PlayCue(exposed_ ? Cue::LeanOut : Cue::LeanBack, &at);
    }
    if (const TouchInput* touch = world.FindModule<TouchInput>(); touch != nullptr) {
        if (touch->began()) PlayCue(Cue::Press);
    }
    const bool fighting = gm != nullptr && player != nullptr && gm->gameState == GameState::Play &&
                          gm->attackPermission == AttackPermission::Close;
    audio_->PlayMusic(fighting ? playMusic_ : menuMusic_);
}

}  // namespace hf::game
