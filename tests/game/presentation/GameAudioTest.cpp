// The game's sound: cues played from the fight's events and placed by the figure's place on
// screen, the music and stings that follow the game's state, and the stored switches.

#include "game/presentation/GameAudio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/Keys.h"
#include "game/presentation/GameSettings.h"
#include "platform/engine/Camera.h"
#include "tests/game/opponents/CombatScene.h"
#include "tests/support/LogExpectations.h"

namespace hf::test {
namespace {

using game::Cue;
using game::GameAudio;

/// Knows every sound by name and records what the game asked for.
class RecordingAudio final : public AudioService {
public:
    struct Played {
        std::string name;
        AudioCategory category;
        float pan;
    };
    SoundId FindSound(std::string_view name) const override {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return static_cast<SoundId>(i);
        }
        names.emplace_back(name);
        return static_cast<SoundId>(names.size() - 1);
    }
    void Play(SoundId sound, AudioCategory category, float, float, float pan) override {
        played.push_back({names.at(static_cast<std::size_t>(sound)), category, pan});
    }
    void PlayMusic(SoundId sound) override {
        music = sound == kNoSound ? "" : names.at(static_cast<std::size_t>(sound));
    }
    void SetCategoryGain(AudioCategory category, float gain) override {
        gains[static_cast<std::size_t>(category)] = gain;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const Played& p : played) n += p.name == name ? 1 : 0;
        return n;
    }
    float Gain(AudioCategory c) const { return gains[static_cast<std::size_t>(c)]; }

    mutable std::vector<std::string> names;
    std::vector<Played> played;
    std::string music;
    float gains[kAudioCategoryCount] = {-1.0f, -1.0f, -1.0f};
};

class GameAudioTest : public CombatFixture {
protected:
    GameAudio& Install() {
        world->services().audio = &audio;
        return GameAudio::Install(*world);
    }
    void TearDown() override {
        // The module listens for the world's whole life; the fixture checks that behaviours
        // let go, so it is let go of first.
        if (GameAudio* module = world->FindModule<GameAudio>()) {
            game::GameEvents& events = game::GameEvents::Of(*world);
            events.shoot.Unsubscribe(module);
            events.changeWeapon.Unsubscribe(module);
            events.bossDie.Unsubscribe(module);
            events.chestOpened.Unsubscribe(module);
        }
        CombatFixture::TearDown();
    }
    RecordingAudio audio;
};

TEST_F(GameAudioTest, TheFightIsHeardShotsHitsAndTheKillWithThePlayLoopAndTheWinSting) {
    Install();
    Build(game::LevelState::NormalLevel, {3, 50, 50});
    // The first enemy's death ends the level here.
    gm->finalStage = 1;
    Expose();
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(audio.music, "play");
    touch().Press(Vec2(100.0f, 100.0f));
    StepGameSeconds(1.0);
    EXPECT_EQ(audio.Count("press"), 1);
    EXPECT_GE(audio.Count("shot0"), 3);
    // Three bullets land, the last one the kill.
    GameObject& bullet = world->CreateObject("bullet");
    bullet.SetTag("playerBullet");
    for (int i = 0; i < 3; ++i) enemies[0]->OnTriggerEnter(bullet);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(audio.Count("hit"), 3);
    EXPECT_EQ(audio.Count("kill"), 1);
    // The last enemy's death won the level: the sting once, and the menu loop under the panel.
    ASSERT_EQ(gm->gameState, game::GameState::Win);
    EXPECT_EQ(audio.Count("win"), 1);
    EXPECT_EQ(audio.music, "menu");
    for (const RecordingAudio::Played& p : audio.played) {
        EXPECT_EQ(p.category, AudioCategory::Effects) << p.name;
    }
}

TEST_F(GameAudioTest, LoseRevivalAndPanelsEachSoundOnceWhenTheStateChanges) {
    Install();
    Build(game::LevelState::NormalLevel, {50, 50, 50});
    // The player's own behaviour runs here, in a scene without its interface.
    AllowLogLine(LogLevel::Error, "no shield gauge image");
    world->Step(1.0f / 60.0f);
    struct Step {
        game::GameState state;
        game::AttackPermission permission;
        const char* heard;
        const char* music;
    };
    const Step steps[] = {
        {game::GameState::Play, game::AttackPermission::Open, "panel", "menu"},
        {game::GameState::Play, game::AttackPermission::Close, nullptr, "play"},
        {game::GameState::Lose, game::AttackPermission::Close, "lose", "menu"},
        {game::GameState::Play, game::AttackPermission::Close, "secondChance", "play"},
    };
    for (const Step& s : steps) {
        const std::size_t before = audio.played.size();
        gm->gameState = s.state;
        gm->attackPermission = s.permission;
        world->Step(1.0f / 60.0f);
        world->Step(1.0f / 60.0f);
        if (s.heard != nullptr) {
            ASSERT_EQ(audio.played.size(), before + 1) << s.heard;
            EXPECT_EQ(audio.played.back().name, s.heard);
        } else {
            EXPECT_EQ(audio.played.size(), before);
        }
        EXPECT_EQ(audio.music, s.music);
    }
    EXPECT_EQ(audio.played.front().category, AudioCategory::Interface);
}

TEST_F(GameAudioTest, CuesArePannedLightlyByWhereTheyShowOnScreen) {
    Install();
    GameObject& eye = world->CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    world->Step(1.0f / 60.0f);
    struct Case {
        Vec3 at;
        float low, high;
    };
    const Case cases[] = {
        {Vec3(0.0f, 0.0f, 10.0f), -0.01f, 0.01f}, {Vec3(3.0f, 0.0f, 10.0f), 0.2f, 0.5f},
        {Vec3(-3.0f, 0.0f, 10.0f), -0.5f, -0.2f}, {Vec3(100.0f, 0.0f, 10.0f), 0.5f, 0.5f},
        {Vec3(3.0f, 0.0f, -10.0f), 0.0f, 0.0f},  // behind the camera: centred
    };
    for (const Case& c : cases) {
        GameAudio::PlayAt(*world, Cue::Hit, c.at);
        EXPECT_GE(audio.played.back().pan, c.low) << c.at.x << "," << c.at.z;
        EXPECT_LE(audio.played.back().pan, c.high) << c.at.x << "," << c.at.z;
    }
}

TEST_F(GameAudioTest, SwitchesAreStoredAppliedAtOnceAndReadBack) {
    GameAudio& first = Install();
    EXPECT_TRUE(first.soundOn());
    EXPECT_TRUE(first.musicOn());
    EXPECT_EQ(audio.Gain(AudioCategory::Effects), 1.0f);
    EXPECT_GT(audio.Gain(AudioCategory::Music), 0.0f);
    EXPECT_FALSE(store.HasKey(game::keys::SoundValue));

    first.SetSoundOn(false);
    EXPECT_EQ(store.GetInt(game::keys::SoundValue), 0);
    EXPECT_EQ(audio.Gain(AudioCategory::Effects), 0.0f);
    EXPECT_EQ(audio.Gain(AudioCategory::Interface), 0.0f);
    EXPECT_GT(audio.Gain(AudioCategory::Music), 0.0f);
    first.SetMusicOn(false);
    EXPECT_EQ(store.GetInt(game::keys::MusicValue), 0);
    EXPECT_EQ(audio.Gain(AudioCategory::Music), 0.0f);
    // The settings panel sets the player's settings; the sound follows at once.
    game::GameSettings::Of(*world).Set(game::Setting::Sound, true);
    EXPECT_TRUE(first.soundOn());
    EXPECT_EQ(audio.Gain(AudioCategory::Interface), 1.0f);

    // Another world on the same save starts muted; a damaged value reads as on, with one line.
    struct Case {
        std::int32_t sound, music;
        bool soundOn, musicOn;
        int warnings;
    };
    const Case cases[] = {{0, 0, false, false, 0}, {1, 0, true, false, 0}, {7, -1, true, true, 2}};
    for (const Case& c : cases) {
        TestStore save;
        save.SetInt(game::keys::SoundValue, c.sound);
        save.SetInt(game::keys::MusicValue, c.music);
        RecordingAudio heard;
        Services services;
        services.store = &save;
        services.audio = &heard;
        LogCapture log;
        World other(services);
        GameAudio& again = GameAudio::Install(other);
        EXPECT_EQ(again.soundOn(), c.soundOn) << c.sound;
        EXPECT_EQ(again.musicOn(), c.musicOn) << c.music;
        EXPECT_EQ(heard.Gain(AudioCategory::Effects), c.soundOn ? 1.0f : 0.0f);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
}

}  // namespace
}  // namespace hf::test
