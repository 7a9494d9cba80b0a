#pragma once
// A small level scene with the end-of-level panels, for the economy tests: the game manager, the
// win and lose buttons with their wiring, the win panel's coin counter (hidden until the win), the
// coin balance and, in boss levels, the award panel with six award displays, its offer and its
// plain win buttons. The fixture installs it as the world's scene builder and keeps a level
// manager alive across loads, so the panels' buttons really move between scenes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/AwardPanel.h"
#include "game/economy/CoinMove.h"
#include "game/economy/GetCoins.h"
#include "game/economy/WinAndLoseButtonSetting.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneKinds.h"
#include "game/presentation/VibrationControl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/GameWorldFixture.h"

namespace hf::test {

/// Clicks a button from inside a frame, as a tap does: a scene load a handler asks for then waits
/// for the end of the frame, so the rest of the click list still runs on a live scene.
class Finger final : public Behaviour {
public:
    std::vector<Ref<Button>> taps;
    void Update() override {
        for (auto& b : taps) {
            if (Button* button = b.get()) button->Click();
        }
        taps.clear();
    }
};

inline GameObject& AddButton(World& world, const std::string& name, Transform* parent,
                             bool active = true) {
    GameObject& o = world.CreateObject(name, parent);
    o.AddComponent<Button>();
    o.SetActive(active);
    return o;
}

inline void BuildPanelScene(World& world, const SceneInfo& scene) {
    const auto kind = game::scenekind::ToLevelState(scene.kind);
    if (!kind) return;  // the loader: nothing the panels need
    auto& gm = world.CreateObject("GameManager").AddComponent<game::GameManager>();
    gm.currentLevel = *kind;
    gm.finalStage = 1;

    GameObject& panels = world.CreateObject("Panels");
    auto& wiring = panels.AddComponent<game::WinAndLoseButtonSetting>();
    wiring.BossLevelValue = false;
    for (const char* name : {"lose bottom", "NoThanks", "Continue"}) {
        AddButton(world, name, &panels.transform());
    }
    if (*kind == game::LevelState::BossLevel) {
        GameObject& award = world.CreateObject("Award");
        auto& panel = award.AddComponent<game::AwardPanel>();
        for (int i = 0; i < 6; ++i) {
            GameObject& display =
                world.CreateObject("Weapon" + std::to_string(i), &award.transform());
            display.SetActive(false);
            panel.awardList.push_back(&display);
        }
        GameObject& offer = world.CreateObject("Offer", &award.transform());
        AddButton(world, "win bottom", &offer.transform());  // watch a video for the weapon
        AddButton(world, "NoThanks2", &offer.transform());   // decline and move on
        panel.unlockObj.push_back(&offer);
        panel.winObj.push_back(&AddButton(world, "win bottom", &award.transform(), false));
        panel.winObj.push_back(&AddButton(world, "claimx3", &award.transform(), false));
    } else {
        for (const char* name : {"win bottom", "claimx3", "NoThanks2"}) {
            AddButton(world, name, &panels.transform());
        }
    }

    GameObject& winPanel = world.CreateObject("WinPanel");
    GameObject& counter = world.CreateObject("CoinCounter", &winPanel.transform());
    auto& coins = counter.AddComponent<game::CoinMove>();
    coins.coinPrefab =
        Prefab("Coin", [](World& w) -> GameObject& { return w.CreateObject("Coin"); });
    coins.CoinIcon = &world.CreateObject("CoinIcon", &counter.transform());
    coins.CoinParticle = &world.CreateObject("CoinParticle", &counter.transform());
    coins.CoinParticle->SetActive(false);
    coins.CoinText = &world.CreateObject("CoinText", &counter.transform()).AddComponent<Text>();
    winPanel.SetActive(false);

    GameObject& balance = world.CreateObject("Balance");
    balance.AddComponent<game::GetCoins>().GetCoinText = &balance.AddComponent<Text>();
}

class PanelFixture : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        game::VibrationControl::VibrationValue = 1;
        world->services().haptics = &haptics;
        world->SetSceneBuilder(&BuildPanelScene);
        world->CreateObject("LevelManager").AddComponent<game::LevelManager>();
        store.SetInt(game::keys::FirstPlay, 0);
        store.SetInt(game::keys::BossLevelControl, 1);
    }
    void TearDown() override {
        game::VibrationControl::VibrationValue = 1;
        GameWorldFixture::TearDown();
    }

    /// Enters a scene with stored "level" `level` and runs its first frame.
    game::GameManager& Enter(std::string_view scene, std::int32_t level) {
        store.SetInt(game::keys::Level, level);
        Load(scene);
        world->Step(kFrame);
        return *game::GameManager::instance;
    }
    /// The level is won: the win panel (and its coin counter) shows.
    void Win() {
        game::GameManager::instance->gameState = game::GameState::Win;
        for (GameObject* o : world->AllObjects()) {
            if (o->name() == "WinPanel") o->SetActive(true);
        }
    }
    /// Taps every named button (the showing one of that name) within one frame.
    void Tap(std::initializer_list<std::string_view> names) {
        auto& finger = world->CreateObject("Finger").AddComponent<Finger>();
        for (std::string_view name : names) {
            GameObject* o = world->Find(name);
            ASSERT_NE(o, nullptr) << name;
            finger.taps.push_back(o->GetComponent<Button>());
        }
        world->Step(kFrame);
    }
    void Tap(std::string_view name) { Tap({name}); }
    /// The rewarded video the last request showed pays (or not).
    void VideoEnds(game::RewardedAdResult result) { ads.results.Raise(result); }

    game::CoinMove* coinMove() const { return world->FindObjectOfType<game::CoinMove>(true); }
    game::AwardPanel* award() const { return world->FindObjectOfType<game::AwardPanel>(true); }
    std::string CounterText() const { return coinMove()->CoinText->text; }
    /// Runs frames until the counter has stood still for a second, recording each value shown.
    std::vector<std::string> CountShown() {
        std::vector<std::string> shown;
        double still = 0.0;
        while (still < 1.0) {
            world->Step(kFrame);
            const std::string now = CounterText();
            if (shown.empty() ? !now.empty() : now != shown.back()) {
                shown.push_back(now);
                still = 0.0;
            } else {
                still += world->time().deltaTime;
            }
        }
        return shown;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    RecordingHaptics haptics;
};

/// The counter texts of a count: step, 2 step, ..., n step, then `last` when it differs.
inline std::vector<std::string> CountTexts(int step, int n, int last) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(std::to_string(i * step));
    if (last != n * step) out.push_back(std::to_string(last));
    return out;
}

}  // namespace hf::test
