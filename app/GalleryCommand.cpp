// `holdfire gallery OUTDIR`: plays scripted moments of the game in a hidden window and writes one
// PNG per moment and OUTDIR/moments.json (what each picture shows: the character's and the
// target's screen rectangles, how much of the target is visible, every text and whether it fits).
// Each take is a fresh game on a memory save with the seeded services and fixed 1/60 s frames, and
// the bots play the fights, so the same build draws the same pictures every time.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/ContentFiles.h"
#include "app/GalleryShot.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/SimBot.h"
#include "game/economy/ShopBtnAnimation.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/ObjectNames.h"
#include "game/flow/SceneKinds.h"
#include "game/flow/Tags.h"
#include "game/opponents/Opponent.h"
#include "game/player/PlayerController.h"
#include "game/services/AdController.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/TouchInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/PausedOverlay.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneCollector.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UiModule.h"

#if defined(HOLDFIRE_HAS_DESKTOP)
#include "platform/desktop/DesktopScreenshot.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/render/GlApi.h"
#endif

namespace hf::app {

namespace {

struct GallerySettings {
    std::string outDir;
    std::string contentDir;
    int width = 540;
    int height = 960;
    /// Fight scenes to play instead of the standard set.
    std::vector<std::string> scenes;
    bool stats = false;
};

std::vector<OptionSpec> GalleryOptions(GallerySettings& s) {
    return {
        ContentOption(s.contentDir),
        {"--size", "WxH", "picture size in pixels (default 540x960)",
         [&s](std::string_view v) -> std::optional<std::string> {
             const auto x = v.find('x');
             if (x == std::string_view::npos) return "expected WIDTHxHEIGHT, such as 540x960";
             auto w = ParseInteger(v.substr(0, x));
             auto h = ParseInteger(v.substr(x + 1));
             if (!w || !h || *w < 90 || *h < 160 || *w > 4096 || *h > 4096) {
                 return "expected WIDTHxHEIGHT from 90x160 to 4096x4096";
             }
             s.width = static_cast<int>(*w);
             s.height = static_cast<int>(*h);
             return std::nullopt;
         }},
        {"--scene", "NAME|INDEX",
         "play the fight moments in this level, boss level or daily quest (repeatable; default: "
         "every moment in LEVEL1, NewBossLevel1 and the menus)",
         [&s](std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return "expected a scene name or build index";
             s.scenes.emplace_back(v);
             return std::nullopt;
         }},
        {"--stats", "", "draw every frame and print the per-frame CPU time and draw calls",
         [&s](std::string_view) -> std::optional<std::string> {
             s.stats = true;
             return std::nullopt;
         }},
    };
}

#if defined(HOLDFIRE_HAS_DESKTOP)

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// The figures of --stats, over every frame of every take.
struct FrameFigures {
    std::vector<double> step, collect, submit, raster;
    int drawCallsMax = 0;
    double drawCallsSum = 0.0;

    static double Mean(const std::vector<double>& v) {
        double s = 0.0;
        for (double x : v) s += x;
        return v.empty() ? 0.0 : s / static_cast<double>(v.size());
    }
    static double P95(std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * 95 / 100)];
    }
    void Print() const {
        std::vector<double> own(step.size());
        for (std::size_t i = 0; i < own.size(); ++i) own[i] = step[i] + collect[i] + submit[i];
        std::printf(
            "stats: %zu frames; game cpu per frame (step + collect + submit) mean %.3f ms, p95 "
            "%.3f ms (step %.3f, collect %.3f, submit %.3f); software rasterising adds %.3f ms "
            "mean; draw calls mean %.1f, max %d\n",
            own.size(), Mean(own), P95(own), Mean(step), Mean(collect), Mean(submit), Mean(raster),
            own.empty() ? 0.0 : drawCallsSum / static_cast<double>(own.size()), drawCallsMax);
    }
};

/// Everything the takes share: the window, the renderer, the pictures taken so far.
struct Studio {
    const GallerySettings& settings;
    const SceneList& sceneList;
    DesktopWindow& window;
    Renderer& renderer;
    std::vector<GalleryShot> shots;
    std::vector<std::string> missed;
    FrameFigures figures;
};

/// One fresh game: a new memory save, a session started in a scene, and the moments taken.
class Take {
public:
    Take(Studio& studio, std::string prefix, const std::function<void(KeyValueStore&)>& prepare)
        : studio_(studio), prefix_(std::move(prefix)) {
        SingleInstances::ResetAll();
        game::AdController::ResetStatics();
        if (prepare) prepare(store_);
        GameSessionConfig config;
        config.seed = 1;
        config.contentDir = ResolveContentDir(studio.settings.contentDir);
        config.buildValues = BuildValues::ExampleOnly;
        config.ads.emplace();
        config.autoCloseAdverts = true;
        config.sessionName = "gallery";
        session_ = std::make_unique<GameSession>(studio.sceneList, store_, config);
        BotSettings idle;
        idle.kind = BotKind::Idle;
        finger_ = std::make_unique<SimBot>(idle, world(), session_->ads());
        world().sceneLoaded.Subscribe(this, [this](const SceneInfo&) { ++loads_; });
    }
    ~Take() {
        world().sceneLoaded.Unsubscribe(this);
        bot_.reset();
        finger_.reset();
        session_.reset();
        SingleInstances::ResetAll();
        game::AdController::ResetStatics();
    }
    Take(const Take&) = delete;
    Take& operator=(const Take&) = delete;

    World& world() { return session_->world(); }
    GameSession& session() { return *session_; }
    KeyValueStore& store() { return store_; }

    /// A bot of this kind plays from the next frame on; none gives the finger back.
    void Play(std::optional<BotKind> kind, bool revive = false) {
        if (bot_) world().Module<TouchInput>().Release();
        bot_.reset();
        if (!kind) return;
        BotSettings s;
        s.kind = *kind;
        s.revive = revive;
        s.seed = 1;
        bot_ = std::make_unique<SimBot>(s, world(), session_->ads());
    }

    /// One frame as the window runs it, collected for a picture.
    void Frame() {
        const int w = studio_.window.framebufferWidth();
        const int h = studio_.window.framebufferHeight();
        world().Module<UiModule>().SetScreenSize(w, h);
        const double now = static_cast<double>(session_->framesRun()) / 60.0;
        if (bot_) {
            bot_->BeforeFrame(now);
        } else {
            finger_->BeforeFrame(now);
        }
        const Clock::time_point t0 = Clock::now();
        session_->StepFrame();
        const Clock::time_point t1 = Clock::now();
        collector_.Collect(world(), w, h, scene_, world().time().deltaTime);
        const Clock::time_point t2 = Clock::now();
        if (studio_.settings.stats) {
            studio_.renderer.Render(scene_, w, h);
            const Clock::time_point t3 = Clock::now();
            // Reading a pixel back waits for the software rasteriser to finish the frame.
            std::uint8_t pixel[4];
            gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            const Clock::time_point t4 = Clock::now();
            FrameFigures& f = studio_.figures;
            f.step.push_back(Ms(t1 - t0));
            f.collect.push_back(Ms(t2 - t1));
            f.submit.push_back(Ms(t3 - t2));
            f.raster.push_back(Ms(t4 - t3));
            const int calls = studio_.renderer.stats().drawCalls;
            f.drawCallsMax = std::max(f.drawCallsMax, calls);
            f.drawCallsSum += calls;
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Frames until `done` holds; false (logged) when `maxFrames` pass first.
    bool Until(const std::function<bool()>& done, int maxFrames, std::string_view what) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        if (done()) return true;
        Log::Warning("gallery: ", what, " did not happen in ", world().activeScene().name);
        return false;
    }

    /// Draws the last collected frame, saves it and measures it.
    void Shoot(const std::string& name, bool paused = false) {
        const int w = studio_.window.framebufferWidth();
        const int h = studio_.window.framebufferHeight();
        RenderScene scene = scene_;
        if (paused) AddPausedOverlay(scene, "Click to resume");
        studio_.renderer.Render(scene, w, h);
        GalleryShot shot = MeasureShot(world(), scene, studio_.renderer.texts());
        shot.name = name;
        shot.picture = prefix_ + name + ".png";
        const std::string path =
            (std::filesystem::path(studio_.settings.outDir) / shot.picture).string();
        if (!DesktopScreenshot::SaveFrame(studio_.renderer, studio_.window, path)) {
            studio_.missed.push_back(name + " (picture not written)");
            return;
        }
        if (shot.cameraInWall) {
            Log::Warning("gallery: the camera stands inside a wall in '", name, "'");
            studio_.missed.push_back(prefix_ + name + " (camera inside a wall)");
        }
        studio_.shots.push_back(std::move(shot));
    }

    /// Taps a showing button by name with the idle finger (lifted at the next frame).
    bool Tap(std::string_view name) {
        world().Module<UiModule>().SetScreenSize(studio_.window.framebufferWidth(),
                                                 studio_.window.framebufferHeight());
        return finger_->Tap(name);
    }
    /// Takes or closes the menu panels a level may open with (the day's reward).
    void ClosePanels() {
        // The day's reward comes up a little after the level opens.
        Frames(45);
        for (int i = 0; i < 10; ++i) {
            world().Module<UiModule>().SetScreenSize(studio_.window.framebufferWidth(),
                                                     studio_.window.framebufferHeight());
            if (!finger_->ClosePanel()) break;
            Frames(3);
        }
    }

    /// A moment taken `delay` frames after `when` first holds.
    struct Watch {
        Watch(std::string n, std::function<bool()> w, int d)
            : name(std::move(n)), when(std::move(w)), delay(d) {}
        std::string name;
        std::function<bool()> when;
        int delay = 0;
        /// The bot lifts its finger and stops once `when` holds: what follows is left to show.
        bool stopBot = false;
        std::optional<std::int64_t> due;
        bool taken = false;
    };
    /// Plays until every watch is taken or `maxFrames` pass; the ones left are reported missed.
    void Watching(std::vector<Watch>& watches, int maxFrames) {
        // A take's moments belong to the scene they started in: the next level is another story.
        const std::int64_t scene = loads_;
        for (int i = 0; i < maxFrames && loads_ == scene; ++i) {
            bool all = true;
            for (Watch& w : watches) {
                if (w.taken) continue;
                if (!w.due && w.when()) {
                    w.due = session_->framesRun() + w.delay;
                    if (w.stopBot) Play(std::nullopt);
                }
                if (w.due && session_->framesRun() >= *w.due) {
                    Shoot(w.name);
                    w.taken = true;
                    continue;
                }
                all = false;
            }
            if (all) return;
            Frame();
        }
        for (const Watch& w : watches) {
            if (!w.taken) Miss(w.name);
        }
    }
    void Miss(const std::string& name) {
        Log::Warning("gallery: no moment '", name, "' in ", world().activeScene().name);
        studio_.missed.push_back(prefix_ + name);
    }

    // ---- what the screen shows ----------------------------------------------------------------
    game::PlayerController* Player() { return world().FindObjectOfType<game::PlayerController>(); }
    game::Opponent* Target() {
        game::PlayerController* p = Player();
        if (p == nullptr) return nullptr;
        return p->boss.get() != nullptr ? p->boss.get() : p->enemyTransform.get();
    }
    bool Showing(Tag tag) { return world().FindWithTag(tag) != nullptr; }
    bool EnemyBulletsFlying() {
        for (GameObject* b : world().FindGameObjectsWithTag(game::tags::Bullet)) {
            const auto* body = b->GetComponent<Rigidbody>();
            if (body != nullptr && glm::length(body->velocity) > 1.0f) return true;
        }
        return false;
    }
    bool Held() { return world().Module<TouchInput>().held(); }
    bool SideMenuSliding() {
        for (const game::ShopBtnAnimation* b :
             world().FindObjectsOfType<game::ShopBtnAnimation>()) {
            if (b->sliding()) return true;
        }
        return false;
    }
    std::int32_t Stage() {
        return game::GameManager::instance != nullptr ? game::GameManager::instance->stage : -1;
    }

private:
    Studio& studio_;
    std::string prefix_;
    MemoryStore store_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<SimBot> finger_;
    std::unique_ptr<SimBot> bot_;
    SceneCollector collector_;
    RenderScene scene_;
    std::int64_t loads_ = 0;
};

constexpr int kLoadFrames = 60 * 6;
constexpr int kFightFrames = 60 * 240;

/// Starts a take in the loader and waits for the level it opens.
bool FromLoader(Take& take) {
    take.session().LoadScene(0);
    return take.Until(
        [&take] { return take.world().activeScene().kind != game::scenekind::Loader; }, kLoadFrames,
        "the loader's level");
}

/// Leaning out at a stage: the finger down for a third of a second, a shot of its own in flight.
Take::Watch LeanWatch(Take& take, std::string name, std::int32_t stage) {
    auto held = std::make_shared<int>(0);
    return {std::move(name),
            [&take, held, stage] {
                const game::PlayerController* p = take.Player();
                const bool out = take.Held() && p != nullptr && p->canDie &&
                                 p->playerState != game::PlayerState::Move &&
                                 p->playerState != game::PlayerState::Die;
                *held = out ? *held + 1 : 0;
                // The first press slides the side menu away: the moment waits until it has
                // gone, since a still of a word halfway past the edge says nothing of its fit.
                return take.Stage() == stage && *held >= 20 && !take.SideMenuSliding() &&
                       take.world().FindWithTag(game::tags::PlayerBullet) != nullptr;
            },
            0};
}

/// The watches of a normal level's fight (or a daily quest's), played by the steady bot: the
/// first shots, the current enemy's attack window and bullets, a hit, a kill, the walk on, the
/// later stages leaning out, the umbrella and the win.
std::vector<Take::Watch> FightWatches(Take& take, bool withUmbrella) {
    auto lastHealth = std::make_shared<std::pair<const void*, std::int32_t>>(nullptr, 0);
    auto wasAttacking = std::make_shared<bool>(true);
    std::vector<Take::Watch> w;
    w.push_back(LeanWatch(take, "lean_out_fire", 0));
    w.push_back({"enemy_attack_window",
                 [&take, wasAttacking] {
                     game::Opponent* o = take.Target();
                     const bool now = o != nullptr && o->Alive() && o->Attacking();
                     const bool opened = now && !*wasAttacking;
                     *wasAttacking = now;
                     return opened;
                 },
                 2});
    w.push_back({"enemy_bullets_in_flight",
                 [&take] { return take.Stage() == 0 && take.EnemyBulletsFlying(); }, 4});
    w.push_back({"enemy_hit",
                 [&take, lastHealth] {
                     game::Opponent* o = take.Target();
                     if (o == nullptr) return false;
                     const bool hit =
                         lastHealth->first == o && o->Health() < lastHealth->second && o->Alive();
                     *lastHealth = {o, o->Health()};
                     return hit;
                 },
                 2});
    w.push_back({"enemy_death", [&take] { return take.Stage() >= 1; }, 3});
    w.push_back({"walking_between_stages",
                 [&take] {
                     return take.Stage() == 1 && take.Player() != nullptr &&
                            take.Player()->playerState == game::PlayerState::Move;
                 },
                 45});
    w.push_back(LeanWatch(take, "lean_out_fire_stage2", 1));
    w.push_back(LeanWatch(take, "lean_out_fire_stage3", 2));
    if (withUmbrella) {
        w.push_back(
            {"umbrella_up", [&take] { return take.Player() && take.Player()->shieldControl; }, 20});
    }
    w.push_back({"win_panel", [&take] { return take.Showing(game::tags::WinPanel); }, 60});
    w.back().stopBot = true;
    return w;
}

/// `winPanel`: the fight goes on to the win panel and its weapon reveal.
void BossFight(Take& take, bool winPanel = false) {
    take.ClosePanels();
    take.Frames(40);
    take.Shoot("boss_level_start");
    // The character stays in cover until the boss has walked to a waypoint and fires from it,
    // then the steady bot fights it out.
    auto start = std::make_shared<std::optional<Vec3>>();
    std::vector<Take::Watch> waypoint;
    waypoint.push_back({"boss_waypoint_fire",
                        [&take, start] {
                            game::Opponent* o = take.Target();
                            if (o == nullptr) return false;
                            if (!*start) *start = o->Body().position();
                            return o->Alive() && o->Attacking() && take.EnemyBulletsFlying() &&
                                   glm::distance(o->Body().position(), **start) > 2.0f;
                        },
                        3});
    take.Watching(waypoint, kFightFrames);
    take.Play(BotKind::Steady, true);
    std::vector<Take::Watch> w;
    w.push_back(LeanWatch(take, "boss_lean_out_fire", 0));
    w.push_back({"boss_death",
                 [&take] {
                     game::Opponent* o = take.Target();
                     return o != nullptr && !o->Alive();
                 },
                 20});
    if (winPanel) {
        // The win panel reveals the weapon the award offers.
        w.push_back({"boss_win_panel", [&take] { return take.Showing(game::tags::WinPanel); }, 60});
        w.back().stopBot = true;
    }
    take.Watching(w, kFightFrames);
}

/// `opening`: the level's start was taken already (the menus were visited first).
void NormalFight(Take& take, bool withUmbrella, bool opening = true) {
    if (opening) {
        take.ClosePanels();
        take.Frames(30);
        take.Shoot("level_start");
    }
    take.Play(BotKind::Steady, true);
    std::vector<Take::Watch> w = FightWatches(take, withUmbrella);
    take.Watching(w, kFightFrames);
}

/// The standard set: the menus, LEVEL1's fight, a lost fight, the chest room, the daily quest
/// and the first boss.
void StandardTakes(Studio& studio) {
    {
        Take take(studio, "", nullptr);
        take.session().LoadScene(0);
        take.Frames(40);
        take.Shoot("loader");
        if (!FromLoader(take)) return;
        take.Frames(45);
        if (take.world().Find("DailyRewardPanel") != nullptr) {
            take.Shoot("seven_day_reward");
        } else {
            take.Miss("seven_day_reward");
        }
        take.ClosePanels();
        take.Frames(40);
        take.Shoot("level_start");
        take.Shoot("pause", true);
        // The settings and the day's challenge, each opened from its button and closed again.
        const std::array<std::array<const char*, 3>, 2> menus{{
            {"SettingBtn", "settings_panel", "SettingsClose"},
            {"DailyChallangeBtn", "daily_challenge", "DailyChallangeBtn"},
        }};
        for (const auto& [open, name, close] : menus) {
            if (!take.Tap(open)) {
                take.Miss(name);
                continue;
            }
            take.Frames(40);
            take.Shoot(name);
            take.Tap(close);
            take.Frames(40);
        }
        // The shop, before the first shot: its side button shows only then.
        GameObject* shop = take.world().FindWithTag(game::tags::ShopButton);
        if (shop != nullptr && take.Tap(shop->name())) {
            take.Frames(150);
            const std::pair<const char*, const char*> tabs[] = {
                {"TabDances", "shop_dances"},        {"TabOutfits", "shop_outfits"},
                {"TabGlasses", "shop_glasses"},      {"TabCaps", "shop_caps"},
                {"TabChestRoom", "shop_chest_room"}, {"TabWeapons", "shop_weapons"}};
            for (const auto& [tab, name] : tabs) {
                if (!take.Tap(tab)) {
                    take.Miss(name);
                    continue;
                }
                take.Frames(40);
                take.Shoot(name);
            }
            take.Tap("ShopClose");
            take.Frames(150);
        } else {
            take.Miss("shop");
        }
        NormalFight(take, true, false);
    }
    {
        // Held through every burst: the character is hit, falls, and the second chance opens.
        Take take(studio, "", nullptr);
        if (FromLoader(take)) {
            take.ClosePanels();
            take.Frames(30);
            take.Play(BotKind::Hold);
            std::vector<Take::Watch> w;
            w.push_back({"player_hit",
                         [] {
                             return game::GameManager::instance != nullptr &&
                                    game::GameManager::instance->gameState == game::GameState::Lose;
                         },
                         10});
            w.push_back({"second_chance_panel",
                         [&take] { return take.Showing(game::tags::SecondPanel); }, 60});
            take.Watching(w, kFightFrames);
        }
    }
    {
        // Shot again with the revival already spent: the lose panel.
        Take take(studio, "", nullptr);
        if (FromLoader(take)) {
            take.ClosePanels();
            take.Frames(30);
            if (game::GameManager* gm = game::GameManager::instance) gm->secondControl = 0;
            take.Play(BotKind::Hold);
            std::vector<Take::Watch> w;
            w.push_back({"lose_panel", [&take] { return take.Showing(game::tags::DiePanel); }, 40});
            // The holding finger would otherwise press the panel's own button.
            w.back().stopBot = true;
            take.Watching(w, kFightFrames);
        }
    }
    {
        // Three keys held at the win open the chest room instead of the win panel.
        Take take(studio, "", [](KeyValueStore& s) { s.SetInt(game::keys::ChestKeys, 3); });
        if (FromLoader(take)) {
            take.ClosePanels();
            take.Frames(30);
            take.Play(BotKind::Steady, true);
            take.Until(
                [] {
                    return game::GameManager::instance != nullptr &&
                           game::GameManager::instance->gameState == game::GameState::Win;
                },
                kFightFrames, "the win");
            take.Play(std::nullopt);
            if (take.Until([&take] { return take.Showing(game::tags::ChestPanel); }, 60 * 10,
                           "the chest room")) {
                take.Frames(60);
                take.Shoot("chest_room_closed");
                if (take.Tap("Chest0")) {
                    take.Frames(120);
                    take.Shoot("chest_room_opened");
                } else {
                    take.Miss("chest_room_opened");
                }
                // The last two keys on the middle and the bottom row, the one right above the
                // refill button; once the keys are spent the refill button shows, and the
                // no-thanks button after its two waits.
                bool spent = true;
                for (const char* chest : {"Chest4", "Chest7"}) {
                    spent = spent && take.Tap(chest);
                    take.Frames(30);
                }
                if (spent && take.Until(
                                 [&take] {
                                     return take.world().Find("ChestNoThanks") != nullptr &&
                                            take.world().Find("ChestRewardBtn") != nullptr;
                                 },
                                 60 * 8, "the refill and no-thanks buttons")) {
                    take.Frames(60);
                    take.Shoot("chest_room_out_of_keys");
                } else {
                    take.Miss("chest_room_out_of_keys");
                }
            } else {
                take.Miss("chest_room_closed");
            }
        }
    }
    {
        // The day's quest, opened from the first level's side button.
        Take take(studio, "", nullptr);
        if (FromLoader(take)) {
            take.ClosePanels();
            take.Frames(30);
            const int weekday = take.world().services().clock->Now().weekday;
            if (take.Tap("DailyQuestBtn")) {
                take.Frames(60);
                take.Shoot("daily_quest_panel");
            }
            if (take.Tap("DailyQuestPlay" + std::to_string(weekday)) &&
                take.Until(
                    [&take] { return take.world().activeScene().kind == game::scenekind::Daily; },
                    kLoadFrames, "the daily quest")) {
                take.ClosePanels();
                take.Frames(40);
                take.Shoot("daily_quest_level");
            } else {
                take.Miss("daily_quest_level");
            }
        }
    }
    {
        Take take(studio, "", nullptr);
        const SceneInfo* boss = studio.sceneList.ByName(game::scenename::Boss(1));
        if (boss != nullptr && take.session().StartAt(boss->buildIndex)) {
            BossFight(take, true);
        } else {
            take.Miss("boss_level_start");
        }
    }
}

/// The fight moments of each named scene.
void SceneTakes(Studio& studio) {
    for (const std::string& word : studio.settings.scenes) {
        const SceneInfo* scene = FindScene(studio.sceneList, word);
        if (scene == nullptr) continue;  // checked before the window opened
        Take take(studio, scene->name + "-", nullptr);
        if (!take.session().StartAt(scene->buildIndex)) {
            take.Miss("level_start");
            continue;
        }
        if (scene->kind == game::scenekind::Boss) {
            BossFight(take);
        } else {
            NormalFight(take, false);
        }
    }
}

#endif  // HOLDFIRE_HAS_DESKTOP

}  // namespace

int RunGalleryCommand(const Args& args) {
    GallerySettings settings;
    Args rest;
    // The first word that is not an option names the folder.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool takesValue =
            args[i] == "--size" || args[i] == "--scene" || args[i] == "--content";
        if (settings.outDir.empty() && !args[i].empty() && args[i][0] != '-') {
            settings.outDir = args[i];
            continue;
        }
        rest.push_back(args[i]);
        if (takesValue && i + 1 < args.size()) rest.push_back(args[++i]);
    }
    const std::vector<OptionSpec> table = GalleryOptions(settings);
    switch (ParseOptions("gallery", rest, table, std::cerr)) {
        case ParseOutcome::Help:
            PrintUsage("gallery OUTDIR",
                       "Play scripted moments in a hidden window and write one PNG per moment "
                       "and OUTDIR/moments.json.",
                       table, std::cout);
            return kExitOk;
        case ParseOutcome::Error: return kExitUsage;
        case ParseOutcome::Run: break;
    }
    if (settings.outDir.empty()) {
        std::cerr
            << "holdfire gallery: expected the folder to write to (holdfire gallery OUTDIR)\n";
        return kExitUsage;
    }
#if defined(HOLDFIRE_HAS_DESKTOP)
    std::optional<SceneList> scenes = LoadSceneListOrReport(settings.contentDir);
    if (!scenes) return kExitFailed;
    for (const std::string& word : settings.scenes) {
        const SceneInfo* s = FindScene(*scenes, word);
        if (s == nullptr || s->kind == game::scenekind::Loader) {
            std::cerr << "holdfire gallery: bad value '" << word
                      << "' for --scene: no level, boss level or daily quest of that name (see "
                         "holdfire scenes)\n";
            return kExitUsage;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(settings.outDir, ec);
    if (ec) {
        std::cerr << "holdfire gallery: cannot make the folder " << settings.outDir << ": "
                  << ec.message() << '\n';
        return kExitUsage;
    }
    WindowOptions options;
    options.width = settings.width;
    options.height = settings.height;
    options.visible = false;
    options.vsync = false;
    options.resizable = false;
    auto window = DesktopWindow::Open(options);
    if (!window) {
        std::cerr << "holdfire gallery: no window could be opened (run under xvfb-run -a)\n";
        return kExitUsage;
    }
    Renderer renderer;
    if (!renderer.Init(DesktopWindow::ProcLookup())) {
        std::cerr << "holdfire gallery: the renderer cannot start on this GL\n";
        return kExitUsage;
    }
    Studio studio{settings, *scenes, *window, renderer, {}, {}, {}};
    if (settings.scenes.empty()) {
        StandardTakes(studio);
    } else {
        SceneTakes(studio);
    }
    // The item pictures as the interface samples them, for a look at every cell at once.
    const PictureAtlas& pictures = renderer.pictures();
    if (pictures.count() > 0) {
        WritePng((std::filesystem::path(settings.outDir) / "item_pictures.png").string(),
                 pictures.width(), pictures.height(), pictures.pixels());
    }
    const std::string jsonPath = (std::filesystem::path(settings.outDir) / "moments.json").string();
    std::ofstream(jsonPath) << MomentsJson(studio.shots);
    std::cout << "gallery: " << studio.shots.size() << " pictures and moments.json in "
              << settings.outDir << '\n';
    if (settings.stats) studio.figures.Print();
    if (!studio.missed.empty()) {
        std::cerr << "holdfire gallery: moments not taken or at fault:";
        for (const std::string& m : studio.missed) std::cerr << ' ' << m;
        std::cerr << '\n';
        return kExitFailed;
    }
    return kExitOk;
#else
    std::cerr << "holdfire gallery: this build has no window (HOLDFIRE_DESKTOP is OFF)\n";
    return kExitUsage;
#endif
}

}  // namespace hf::app
