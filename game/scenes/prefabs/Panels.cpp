// The "Panels" part: the end-of-level panels: win (with its coin counter and, in boss levels, the
// weapon award), lose, second chance and, in normal levels, the chest room. All showing when
// built: their buttons are found by name at start, and the player controller hides the panels
// after that. It leaves the coin counter, built hidden: the player controller shows it with the
// win panel, so its count starts when the player sees the panel rather than at the start of the
// level.

#include <string>
#include <vector>

#include "game/economy/AwardPanel.h"
#include "game/economy/CoinMove.h"
#include "game/economy/RewardVideoController.h"
#include "game/economy/WinAndLoseButtonSetting.h"
#include "game/flow/ObjectNames.h"
#include "game/flow/Tags.h"
#include "game/player/secondChance.h"
#include "game/presentation/PlayerWords.h"
#include "game/presentation/TripleClaimLabel.h"
#include "game/presentation/WeaponReveal.h"
#include "game/scenes/ChestRoomPrefab.h"
#include "game/scenes/ItemPictures.h"
#include "game/scenes/LevelBuild.h"
#include "game/scenes/PanelDressing.h"
#include "game/scenes/PrefabRegistry.h"
#include "game/scenes/ShopCatalogue.h"
#include "game/scenes/ShopPrefab.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

void BuildPanels(World& world, LevelBuild& build) {
    const LevelState kind = build.kind;
    GameObject& canvas = ScreenCanvas(world, "Panels", 10);
    Transform& root = canvas.transform();
    const Vec2 full = kDesignScreen;
    const Vec2 wide(520.0f, 150.0f);

    const bool boss = kind == LevelState::BossLevel;
    // The win panel sits low: the camera shows the character's dance in the screen's upper part
    // (a boss win has the weapon offer too, so its card reaches higher and its dance shows
    // smaller). Everything below is laid out about the panel's own centre.
    GameObject& win =
        UiElement(world, "WinPanel", root, Vec2(0.0f, boss ? -290.0f : -400.0f), full);
    win.SetTag(tags::WinPanel);
    // On a taller screen the card keeps its place above the bottom edge, and the dance above it
    // gets the extra height.
    Pin(win, edge::kBottom);
    PanelBackdrop(world, win.transform(), boss ? Vec2(0.0f, 10.0f) : Vec2(0.0f, 90.0f),
                  boss ? Vec2(820.0f, 1040.0f) : Vec2(820.0f, 920.0f), kWinDim);
    PanelTitle(world, "WinTitle", win.transform(), boss ? 420.0f : 460.0f,
               std::string(boss ? words::BossDefeated : words::LevelComplete), kPanelGold);
    // In a boss level the panel's own button asks for the weapon video; it sits in the weapon
    // offer, which the award hides when every weapon is owned and shows plain buttons instead.
    GameObject& offer = UiElement(world, "WeaponOffer", win.transform(), Vec2(0.0f), full);
    UiButton(world, std::string(names::WinButton), offer.transform(),
             Vec2(0.0f, boss ? -210.0f : -250.0f), wide,
             std::string(boss ? words::GetWeapon : words::Continue));
    // The triple-claim offers; their labels learn the amount from the counter built below.
    std::vector<GameObject*> tripleOffers;
    if (!boss) {
        GameObject& claim = UiButton(world, std::string(names::ClaimTriple), win.transform(),
                                     Vec2(0.0f, -60.0f), wide, std::string(words::ClaimX3))
                                .gameObject();
        claim.AddComponent<RewardVideoController>();
        tripleOffers.push_back(&claim);
    }
    Text& coins = UiText(world, "CoinCounter", win.transform(), Vec2(0.0f, boss ? -40.0f : 230.0f),
                         "0", Vec2(300.0f, 100.0f));
    coins.fontSize = 72.0f;
    coins.color = kPanelGold;
    auto& coinMove = coins.gameObject().AddComponent<CoinMove>();
    coinMove.CoinText = &coins;
    coinMove.coinPrefab = Prefab("Coin", [](World& w) -> GameObject& {
        GameObject& c = w.CreateObject("Coin");
        c.AddComponent<RectTransform>().sizeDelta = Vec2(60.0f);
        auto& look = c.AddComponent<Image>();
        look.sprite = "coin";
        look.color = kPanelGold;
        look.raycastTarget = false;
        return c;
    });
    // The counter hides its own icon once coins fly; the coin beside the number stays, with a
    // glint behind it while the count runs.
    const Vec2 iconAt(-130.0f, 0.0f);
    coinMove.CoinParticle = &UiImage(world, "CoinParticle", coins.transform(), iconAt, Vec2(130.0f),
                                     Vec4(1.0f, 0.9f, 0.45f, 0.55f), false)
                                 .gameObject();
    coinMove.CoinParticle->GetComponent<Image>()->sprite = "star";
    coinMove.CoinParticle->SetActive(false);
    Image& icon =
        UiImage(world, "CoinIcon", coins.transform(), iconAt, Vec2(80.0f), kPanelGold, false);
    icon.sprite = "coin";
    coinMove.CoinIcon = &icon.gameObject();
    UiImage(world, "CoinSymbol", coins.transform(), iconAt, Vec2(80.0f), kPanelGold, false).sprite =
        "coin";
    coins.gameObject().SetActive(false);
    if (boss) {
        // The award listens for the boss's death, which comes before the win panel opens, so it
        // sits beside the panel and shows from the start.
        GameObject& award = UiElement(world, std::string(names::Award), root, Vec2(0.0f, 450.0f),
                                      Vec2(600.0f, 300.0f));
        auto& panel = award.AddComponent<AwardPanel>();
        panel.weaponItemControl.assign(static_cast<std::size_t>(WeaponCount(world)), 0);
        for (int w = 0; w < WeaponCount(world); ++w) {
            GameObject& shown = UiElement(world, "AwardWeapon" + std::to_string(w),
                                          award.transform(), Vec2(0.0f), Vec2(200.0f));
            shown.SetActive(false);
            panel.awardList.push_back(&shown);
        }
        panel.unlockObj.push_back(&offer);
        // The win panel names and shows the weapon on offer over the coin counter.
        GameObject& reveal = UiElement(world, "WeaponReveal", win.transform(), Vec2(0.0f, 195.0f),
                                       Vec2(700.0f, 330.0f));
        auto& look = reveal.AddComponent<WeaponReveal>();
        look.award = &panel;
        look.content =
            &UiElement(world, "WonWeapon", reveal.transform(), Vec2(0.0f), Vec2(700.0f, 330.0f));
        Text& line = UiText(world, "WonWeaponLine", look.content->transform(), Vec2(0.0f, 125.0f),
                            std::string(words::NewWeapon), Vec2(640.0f, 70.0f));
        line.fontSize = type::kBody;
        line.color = kPanelGold;
        UiImage(world, "WonWeaponGlow", look.content->transform(), Vec2(0.0f, 5.0f), Vec2(170.0f),
                Vec4(1.0f, 0.9f, 0.5f, 0.35f), false)
            .sprite = "circle";
        look.picture = &UiIcon(world, "WonWeaponPicture", look.content->transform(),
                               Vec2(0.0f, 5.0f), 150.0f, "gun", Vec4(1.0f));
        look.name = &UiText(world, "WonWeaponName", look.content->transform(), Vec2(0.0f, -120.0f),
                            "", Vec2(640.0f, 80.0f));
        look.name->fontSize = type::kHeading;
        ItemPictures::Install(world, ShopCatalogue::Of(world));
        for (int w = 0; w < WeaponCount(world); ++w) {
            look.tints.push_back(
                glm::mix(ShopItemTint(static_cast<std::size_t>(w)), Vec4(1.0f), 0.3f));
            look.pictures.push_back(ItemPictures::CellOf(world, ItemPicture::Weapon, w));
        }
        look.content->SetActive(false);
        GameObject& plain = UiElement(world, "AllWeaponsOwned", win.transform(), Vec2(0.0f), full);
        UiButton(world, std::string(names::WinButton), plain.transform(), Vec2(0.0f, -390.0f), wide,
                 std::string(words::Continue));
        GameObject& claim = UiButton(world, std::string(names::ClaimTriple), plain.transform(),
                                     Vec2(0.0f, -210.0f), wide, std::string(words::ClaimX3))
                                .gameObject();
        claim.AddComponent<RewardVideoController>();
        tripleOffers.push_back(&claim);
        plain.SetActive(false);
        for (Transform* child : plain.transform().children()) {
            panel.winObj.push_back(&child->gameObject());
        }
        panel.winObj.push_back(&plain);
        // The decline button of a won boss level moves on without the weapon video.
        GameObject& decline = UiButton(world, std::string(names::NoThanksOnWin), win.transform(),
                                       Vec2(0.0f, -390.0f), wide, std::string(words::NoThanks))
                                  .gameObject();
        decline.SetTag(tags::BossNoThanks);
    }

    for (GameObject* claim : tripleOffers) {
        if (Text* label = claim->GetComponentInChildren<Text>(true)) {
            label->gameObject().AddComponent<TripleClaimLabel>().counter = &coinMove;
        }
    }

    GameObject& lose = UiElement(world, "DiePanel", root, Vec2(0.0f), full);
    lose.SetTag(tags::DiePanel);
    PanelBackdrop(world, lose.transform(), Vec2(0.0f, -90.0f), Vec2(820.0f, 700.0f));
    PanelTitle(world, "LoseTitle", lose.transform(), 120.0f, std::string(words::LevelFailed),
               kPanelRed);
    PanelLine(world, "LoseLine", lose.transform(), 10.0f, std::string(words::EnemiesGotYou));
    UiButton(world, std::string(names::LoseButton), lose.transform(), Vec2(0.0f, -300.0f), wide,
             std::string(words::TryAgain));

    GameObject& second = UiElement(world, "SecondPanel", root, Vec2(0.0f), full);
    second.SetTag(tags::SecondPanel);
    PanelBackdrop(world, second.transform(), Vec2(0.0f, 50.0f), Vec2(820.0f, 940.0f));
    PanelTitle(world, "SecondTitle", second.transform(), 420.0f, std::string(words::SecondChance),
               kPanelGold);
    PanelLine(world, "SecondLine", second.transform(), 320.0f, std::string(words::WatchToRevive));
    GameObject& revive = UiButton(world, std::string(names::Continue), second.transform(),
                                  Vec2(0.0f, -100.0f), wide, std::string(words::Revive))
                             .gameObject();
    revive.AddComponent<RewardVideoController>();
    GameObject& decline = UiButton(world, std::string(names::NoThanks), second.transform(),
                                   Vec2(0.0f, -300.0f), wide, std::string(words::NoThanks))
                              .gameObject();
    UiImage(world, "TimerBack", second.transform(), Vec2(0.0f, 150.0f), Vec2(300.0f, 40.0f),
            Vec4(0.25f, 0.27f, 0.35f, 1.0f), false);
    Image& timer = UiImage(world, "TimerFill", second.transform(), Vec2(0.0f, 150.0f),
                           Vec2(300.0f, 40.0f), Vec4(1.0f));
    timer.filled = true;
    timer.raycastTarget = false;
    auto& countdown = second.AddComponent<secondChance>();
    countdown.TimerFill = &timer;
    countdown.NoThanks = &decline.transform();

    if (kind == LevelState::NormalLevel) {
        BuildChestRoom(world, root);
    }
    canvas.AddComponent<WinAndLoseButtonSetting>().BossLevelValue = kind == LevelState::BossLevel;
    build.coinCounter = &coins.transform();
}

[[maybe_unused]] const bool registered =
    PrefabRegistry<LevelPartPrefab>::Register("Panels", &BuildPanels);

}  // namespace

}  // namespace hf::game
