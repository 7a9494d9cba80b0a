// The shop: first start on an empty store, badges by balance and level, purchases and refusals,
// the outfit bundle, the random unlock by coins and by video, colours and chest-room shorts, tab
// switches, weapon unlock by level, and stored values from a tampered or old save.

#include <gtest/gtest.h>

#include <set>

#include "game/economy/PlayerWeaponSelect.h"
#include "game/economy/ShopManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/goals/DailyChallangeManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/ShopPrefab.h"
#include "platform/engine/Animator.h"
#include "platform/services/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/LogExpectations.h"

namespace hf::game {
namespace {

namespace k = keys;

// Each test builds a shop screen under one root object, plants values in the store, calls the
// methods the screen's buttons would call, then reads back the store, active flags, sprites and
// log. MakeShop sets root and shop, and the helpers below depend on them: Child parents new
// objects to root, and Active compares sprites with shop->ActiveItem. Tests that run several cases
// clear the store first and destroy root at the end, so each case starts with one fresh screen.
// Prices that the first frame must see are written between MakeShop(false) and the first Step.
class ShopFixture : public test::GameWorldFixture {
protected:
    void TearDown() override {
        // Subscribers here are lambdas that hold a test's local counters by reference, and those
        // locals are gone once the test body returns. The event is reached through world, so it is
        // cleared before the base class takes the world down.
        ShopManager::OnChangeWeapon(*world).Clear();
        test::GameWorldFixture::TearDown();
    }

    // New objects hang under root, so root must be set before any helper that creates objects is
    // called. Being children, they go away with the screen when a test destroys root.
    Transform& Child(const std::string& name) {
        return world->CreateObject(name, &root->transform()).transform();
    }
    std::vector<Ref<Transform>> Objects(const std::string& name, int n) {
        std::vector<Ref<Transform>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(&Child(name + std::to_string(i)));
        return out;
    }
    std::vector<Ref<Image>> Frames(const std::string& name, int n) {
        std::vector<Ref<Image>> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back(&Child(name + std::to_string(i)).gameObject().AddComponent<Image>());
        return out;
    }
    // The Image is added as well as the Button because the random sweep highlights an item by
    // changing the picture on the button's own object, and the rewarded unlock test reads it
    // there.
    std::vector<Ref<Button>> Buttons(const std::string& name, int n) {
        std::vector<Ref<Button>> out;
        for (int i = 0; i < n; ++i) {
            GameObject& o = Child(name + std::to_string(i)).gameObject();
            o.AddComponent<Image>();
            out.emplace_back(&o.AddComponent<Button>());
        }
        return out;
    }

    /// A shop screen with every list the shop reads; its first frame runs ShopStart.
    ShopManager& MakeShop(bool start = true) {
        {
            // All wiring happens inside this scope, which is closed before the Step below. The
            // first frame therefore finds the lists already filled.
            World::BuildScope build(*world);
            root = &world->CreateObject("ShopCanvas");
            root->SetTag("ShopCanvas");
            shop = &root->AddComponent<ShopManager>();
            ShopManager& s = *shop;
            s.UnlockRandomAnimation = &Child("UnlockAnim").gameObject().AddComponent<Animator>();
            s.PlayerDanceAnimation = &Child("Dancer").gameObject().AddComponent<Animator>();
            s.RewardUnlockRandom = &Child("RewardUnlockRandom");
            s.UnlockRandom = &Child("UnlockRandom");
            s.Confetti = &Child("Confetti");
            s.WarningImage = Objects("Warning", 5);
            s.CoinText = &Child("Coins").gameObject().AddComponent<Text>();
            s.WeaponLevelText = &Child("WeaponLevel").gameObject().AddComponent<Text>();
            for (int i = 0; i < 5; ++i) {
                GameObject& b = Child("Buy" + std::to_string(i)).gameObject();
                b.AddComponent<Button>();
                s.BuyButtons.emplace_back(&b.transform());
            }
            // The table holds pointers to the shop's own rows, so one loop fills the six of them
            // in place. List lengths come from each row's Count() rather than a fixed number,
            // which keeps locks, buttons and frames parallel by item index.
            const std::pair<ShopRow*, std::string> rows[] = {
                {&s.weapons, "Weapon"},  {&s.dances, "Dance"},    {&s.shorts, "Short"},
                {&s.chestRoom, "Chest"}, {&s.glasses, "Glasses"}, {&s.caps, "Cap"}};
            for (const auto& [row, name] : rows) {
                const int n = row->Count();
                row->locked = Objects(name + "Lock", n);
                row->buttons = Buttons(name + "Button", n);
                row->frames = Frames(name + "Frame", n);
            }
            // Badge lists are one shorter than the row because item 0 is owned from the start and
            // has nothing to announce. The badge of item n is therefore at n - 1: dance 2 uses
            // badges[1].
            for (ShopRow* row : {&s.dances, &s.shorts, &s.weapons})
                row->badges = Objects("Badge", row->Count() - 1);
            // Only these rows show an item as an object that is switched on. A short is shown as
            // the body material's texture and a dance as an animator integer, so neither gets
            // models.
            for (ShopRow* row : {&s.glasses, &s.caps, &s.weapons})
                row->models = Objects("Model", row->Count());
            s.UpgradeItem = Frames("UpgradeFrame", 2);
            // The order here fixes the tab numbers used throughout the tests. ShopSelect takes a
            // number one higher than the index, so ShopSelect(2) is tabs[1], the dances, with
            // panel 1, and ShopSelect(7) is tabs[6], the chest room.
            std::vector<Ref<Image>> tabs = Frames("Tab", 7);
            s.ShopWaterGun = tabs[0];
            s.ShopDance = tabs[1];
            s.ShopShort = tabs[2];
            s.ShopGlasses = tabs[3];
            s.ShopCap = tabs[4];
            s.ShopUpgrade = tabs[5];
            s.ShopChestRoom = tabs[6];
            // Each tab gets its own pair of names, so a test can tell not only that a picture
            // changed but that it came from the right slot: after ShopSelect(2) the dance tab must
            // read TabOn1 and no other string.
            for (int i = 0; i < 7; ++i) {
                s.ShopOptionsActive.push_back("TabOn" + std::to_string(i));
                s.ShopOptionsPassive.push_back("TabOff" + std::to_string(i));
            }
            s.ShopItems = Objects("Panel", 7);
            s.PlayerColorTransform = Objects("Swatch", 5);
            s.PlayerMaterial = MakeMaterial("Body");
        }
        // Passing false leaves the first frame to the caller, who can then set prices or hide the
        // screen before ShopStart has looked at anything.
        if (start) world->Step(1.0f / 60.0f);
        return *shop;
    }

    // An empty reference counts as not shown, so the check can be used on optional links without a
    // null test of its own.
    static bool Shows(const Ref<Transform>& t) {
        return t.get() != nullptr && t->gameObject().activeSelf();
    }
    bool Active(const std::vector<Ref<Image>>& frames, std::size_t i) const {
        return frames[i]->sprite == shop->ActiveItem;
    }
    // Returning the list of lit indices, rather than testing one frame, lets a comparison with {0}
    // prove two things at once: frame 0 is lit and no other frame is.
    std::vector<std::size_t> ActiveFrames(const std::vector<Ref<Image>>& frames) const {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (Active(frames, i)) out.push_back(i);
        }
        return out;
    }

    // Both point into the screen built last. After DestroyImmediate(*root) they must not be used
    // until the next build sets them again.
    GameObject* root = nullptr;
    ShopManager* shop = nullptr;
};

// ---- First start --------------------------------------------------------------------------------

TEST_F(ShopFixture, FirstStartCreatesTheStartingKeysAndAnnouncesTheWeaponOncePerStart) {
    int changes = 0;
    // The subscription comes before MakeShop because the announcement to be counted is raised
    // during the first frame, inside that call.
    ShopManager::OnChangeWeapon(*world).Subscribe(this, [&changes] { ++changes; });
    ShopManager& s = MakeShop();
    EXPECT_EQ(changes, 1);

    // The dance selection starts at 1 where the others start at 0, because dances are stored as
    // item index plus one. Item 0 is stored as 1, and buying dance 2 later stores 3.
    const std::vector<std::pair<std::string, int>> expected{
        {"DanceShopValue", 1}, {"DanceShopBuyId0", 1},  {"WeaponShopBuyId0", 1},
        {"CapShopBuyId0", 1},  {"ShortShopBuyId0", 1},  {"GlassesShopBuyId0", 1},
        {"CapShopValue", 0},   {"PlayerColorValue", 0}, {"ShortShopValue", 0},
        {"SelectWeapon", 0},   {"GlassesShopValue", 0}};
    for (const auto& [key, value] : expected) {
        // The key's presence is tested separately from its value, since an expected 0 would not by
        // itself show that anything was written.
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key), value) << key;
    }
    EXPECT_EQ(ActiveFrames(s.dances.frames), std::vector<std::size_t>{0});
    EXPECT_EQ(ActiveFrames(s.shorts.frames), std::vector<std::size_t>{0});
    EXPECT_EQ(ActiveFrames(s.weapons.frames), std::vector<std::size_t>{0});
    EXPECT_TRUE(ActiveFrames(s.chestRoom.frames).empty());
    EXPECT_TRUE(Shows(s.weapons.models[0]));
    EXPECT_FALSE(Shows(s.weapons.models[1]));
    EXPECT_FALSE(Shows(s.Confetti));
    EXPECT_FALSE(Shows(s.dances.locked[0]));
    EXPECT_TRUE(Shows(s.dances.locked[1]));
    EXPECT_FALSE(s.dances.buttons[1]->interactable);

    s.ShopStart();
    s.ShopStart();
    // One announcement came from the first frame and two from the direct calls, so repeated starts
    // are neither merged nor doubled.
    EXPECT_EQ(changes, 3);
    // A present "DanceShopValue" is never recreated, even when it reads 0.
    store.SetInt(k::DanceShopValue, 0);
    store.SetInt(k::DanceShopBuyId(0), 0);
    s.ShopStart();
    EXPECT_EQ(store.GetInt(k::DanceShopValue), 0);
    // With dances stored as index plus one, a stored 0 names no item, and so no dance frame is
    // lit.
    EXPECT_TRUE(ActiveFrames(s.dances.frames).empty());
}

TEST_F(ShopFixture, CloseTouchPanelShowsOneSecondAfterTheScreenIsEnabled) {
    ShopManager& s = MakeShop(false);
    s.closeTouchPanel = &Child("CloseTouch");
    s.closeTouchPanel->gameObject().SetActive(false);
    root->SetActive(false);
    root->SetActive(true);
    // The two waits bracket the delay: after 1.0 s the panel must still be hidden, and after 1.2 s
    // it must be visible. Re-enabling the screen above is what starts the wait.
    StepGameSeconds(1.0);
    EXPECT_FALSE(Shows(s.closeTouchPanel));
    StepGameSeconds(0.2);
    EXPECT_TRUE(Shows(s.closeTouchPanel));
}

// ---- Badges ------------------------------------------------------------------------------------

TEST_F(ShopFixture, BadgesFollowTheBalanceTheBundlePriceAndTheLevel) {
    struct Case {
        const char* name;
        int coin;
        int level;
        // The overall set uses the indices of WarningImage: 0 is the shop as a whole, 1 the
        // dances, 2 the outfits and 4 the weapons. Index 3 stays dark in all of these cases.
        std::set<int> dances, outfits, weapons, overall;  // lit per-item badges (item n) and tabs
        bool attention;
    };
    // Prices: dances 2 at 400 and 3 at 600; outfit 2 costs 300 alone but 900 as a bundle; weapon 3
    // unlocks at level 10. Every other item is dearer than any balance here or above the level.
    const std::vector<Case> cases{
        {"dance affordable", 500, 1, {2}, {}, {}, {0, 1}, true},
        {"bundle price decides the outfit", 800, 1, {2, 3}, {}, {}, {0, 1}, true},
        {"outfit by bundle", 900, 1, {2, 3}, {2}, {}, {0, 1, 2}, true},
        {"weapon by level", 0, 12, {}, {}, {3}, {0, 4}, false},
        {"nothing", 100, 9, {}, {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Clear();
        store.SetInt(k::Coin, c.coin);
        store.SetInt(k::Level, c.level);
        ShopManager& s = MakeShop(false);
        s.dances.price = {0, 5000, 400, 600, 5000, 5000};
        s.shorts.price = {0, 5000, 300, 5000, 5000, 5000};
        // The cap's price is the price of the whole bundle at that index. With 800 coins outfit 2
        // stays dark although its short alone costs 300; with 900 it lights, so a balance equal to
        // the price is enough.
        s.caps.price = {0, 5000, 900, 5000, 5000, 5000};
        // For weapons this list holds levels, not coins. Weapon 3 lights at level 12 with 0 coins
        // and stays dark at level 9 with 100 coins.
        s.weapons.price = {0, 50, 50, 10, 50, 50};
        world->Step(1.0f / 60.0f);
        for (int n = 1; n < 6; ++n) {
            EXPECT_EQ(Shows(s.dances.badges[n - 1]), c.dances.count(n) == 1) << "dance " << n;
            EXPECT_EQ(Shows(s.shorts.badges[n - 1]), c.outfits.count(n) == 1) << "outfit " << n;
            EXPECT_EQ(Shows(s.weapons.badges[n - 1]), c.weapons.count(n) == 1) << "weapon " << n;
        }
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(Shows(s.WarningImage[b]), c.overall.count(b) == 1) << "tab " << b;
        // The attention animation follows what coins can buy. A weapon unlocked by level lights
        // its badges but leaves the animation off, which is why that case expects false.
        EXPECT_EQ(s.UnlockRandomAnimation->enabled(), c.attention);
        world->DestroyImmediate(*root);
    }
}

TEST_F(ShopFixture, AnAffordableCapLightsOnlyTheShopBadge) {
    store.SetInt(k::Coin, 900);
    // Every outfit owned: only the cap can light a badge.
    for (int n = 1; n < 6; ++n) store.SetInt(k::ShortShopBuyId(n), 1);
    ShopManager& s = MakeShop(false);
    // Dances cost 5000 against a balance of 900, so they light nothing. Set before the first
    // frame, this leaves the cap at index 1, priced at exactly 900, as the reason badge 0 lights.
    s.dances.price.assign(6, 5000);
    s.caps.price = {0, 900, 5000, 5000, 5000, 5000};
    world->Step(1.0f / 60.0f);
    EXPECT_TRUE(Shows(s.WarningImage[0]));
    for (int b = 1; b < 5; ++b) EXPECT_FALSE(Shows(s.WarningImage[b])) << b;
    EXPECT_EQ(s.caps.warning, 1);
}

// ---- Purchases ---------------------------------------------------------------------------------

TEST_F(ShopFixture, PurchasesChargeStoreAndSelectOrAreRefused) {
    struct Case {
        const char* name;
        int category;  // 0 dance, 1 short, 2 glasses, 3 cap
        int item;
        int price;
        int coin;
        bool bought;
        const char* ownedKey;
        const char* selectionKey;
        // This is the raw stored number, not the item index: dance 2 is stored as 3, while short 3
        // is stored as 3. A refused purchase keeps the starting value, 1 for dances and 0 for
        // caps.
        int selection;
        // Of the single purchases listed, only the dance raises confetti; a short or glasses
        // bought alone does not.
        bool confetti;
    };
    // The cases sit close to the price on both sides. A short at 800 with 800 coins is sold and
    // leaves 0, while a cap at 700 with 699 coins is refused and the balance stays 699.
    const std::vector<Case> cases{
        {"dance", 0, 2, 400, 1000, true, "DanceShopBuyId2", "DanceShopValue", 3, true},
        {"dance refused", 0, 2, 400, 300, false, "DanceShopBuyId2", "DanceShopValue", 1, false},
        {"short", 1, 3, 800, 900, true, "ShortShopBuyId3", "ShortShopValue", 3, false},
        {"short exact balance", 1, 3, 800, 800, true, "ShortShopBuyId3", "ShortShopValue", 3,
         false},
        {"glasses", 2, 4, 500, 600, true, "GlassesShopBuyId4", "GlassesShopValue", 4, false},
        {"cap refused", 3, 1, 700, 699, false, "CapShopBuyId1", "CapShopValue", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Clear();
        store.SetInt(k::Coin, c.coin);
        ShopManager& s = MakeShop();
        // The array is indexed by category, so its order must match the switch below. The price is
        // changed after the first frame, which works because the preview and the purchase that
        // follow read the row's current price.
        std::vector<std::int32_t>* prices[] = {&s.dances.price, &s.shorts.price, &s.glasses.price,
                                               &s.caps.price};
        (*prices[c.category])[static_cast<std::size_t>(c.item)] = c.price;
        LogCapture log;
        switch (c.category) {
            case 0:
                // Buying takes two calls. The first puts the item on preview and remembers its
                // index; the second takes no argument and buys whatever was previewed last, so
                // their order cannot be swapped.
                s.DanceBuySystem(c.item);
                s.DanceBuyButton();
                break;
            case 1:
                s.ShortBuySystem(c.item);
                s.ShortBuyButton();
                break;
            case 2:
                s.GlassesBuySystem(c.item);
                s.GlassesBuyButton();
                break;
            default:
                s.CapBuySystem(c.item);
                s.CapBuyButton();
                break;
        }
        EXPECT_EQ(log.Contains("Not Buy Item"), !c.bought);
        // The refusal text contains the success text, so finding "Buy Item" proves a sale only
        // when "Not Buy Item" is absent.
        EXPECT_EQ(log.Contains("Buy Item") && !log.Contains("Not Buy Item"), c.bought);
        EXPECT_EQ(store.GetInt(k::Coin), c.bought ? c.coin - c.price : c.coin);
        EXPECT_EQ(s.CoinText->text, std::to_string(store.GetInt(k::Coin)));
        EXPECT_EQ(store.GetInt(c.ownedKey), c.bought ? 1 : 0);
        EXPECT_EQ(store.GetInt(c.selectionKey), c.selection);
        EXPECT_EQ(Shows(s.Confetti), c.confetti);
        // Confetti raised by a purchase must have gone out by itself after 2.1 s. For the other
        // cases the wait shows that nothing turns it on late.
        StepGameSeconds(2.1);
        EXPECT_FALSE(Shows(s.Confetti));
        world->DestroyImmediate(*root);
    }
}

TEST_F(ShopFixture, AFridayPurchaseCompletesTheDaysChallenge) {
    // Friday's challenge is one purchase: it counts the first, the day's tracker sees the count
    // reach its target and completes the challenge (its counter back to 0). Another day counts
    // nothing, and neither does a Friday whose challenge is already done.
    struct Case {
        const char* what;
        LocalDateTime day;
        int purchases;
        std::int32_t doneBefore;
        // This is the state of the done flag at the end, not whether this case set it. In the last
        // case the flag was already 1 before the purchase, so true is expected there too.
        bool completed;
    };
    constexpr LocalDateTime kFriday{2026, 1, 9, 12, 0, 0, 5};
    const Case cases[] = {
        {"Friday", kFriday, 1, 0, true},
        {"Friday, two purchases", kFriday, 2, 0, true},
        {"Thursday", {2026, 1, 8, 12, 0, 0, 4}, 1, 0, false},
        {"Friday, the challenge done", kFriday, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new world because the clock service is replaced and a challenge
        // manager is added outside the shop's root, so destroying root alone would not restore the
        // starting state.
        TearDown();
        SetUp();
        SimulatedClock clock(c.day);
        // The world keeps a pointer to a clock that lives only for this pass of the loop. The
        // world has to be torn down before the pass ends, or the pointer would outlive the clock.
        world->services().clock = &clock;
        store.SetInt(k::Coin, 10000);
        store.SetInt(k::ChallangeDay, c.day.weekday);
        store.SetInt(k::DC_DailyControl, c.doneBefore);
        {
            World::BuildScope build(*world);
            world->CreateObject("DailyChallangeManager").AddComponent<DailyChallangeManager>();
        }
        ShopManager& s = MakeShop();
        for (int i = 0; i < c.purchases; ++i) {
            // Each pass buys a different dance, 2 and then 3, so the second purchase is a real
            // sale and not a repeat of an owned item.
            s.DanceBuySystem(2 + i);
            s.DanceBuyButton();
            // The tracker looks at the count on a frame of its own, so each purchase is followed
            // by a step before the next one.
            world->Step(1.0f / 60.0f);
        }
        EXPECT_LT(store.GetInt(k::Coin), 10000) << "nothing was bought";
        EXPECT_EQ(store.GetInt(k::DC_DailyControl) == 1, c.completed);
        // With two Friday purchases the first brings the count to its target, which sets the flag
        // and resets the count to 0. The second finds the flag set and adds nothing, so 0 remains.
        EXPECT_EQ(store.GetInt(k::DC_BuyShop), 0) << "a count left over after the day's target";
        TearDown();  // before the clock goes
        // The fixture's TearDown uses world when the test returns, so a live world must be put
        // back even after the last case.
        SetUp();
    }
}

TEST_F(ShopFixture, PreviewShowsOneBuyButtonTakingInputOnlyWhenAffordable) {
    store.SetInt(k::Coin, 500);
    ShopManager& s = MakeShop();
    s.glasses.price[3] = 600;
    s.GlassesBuySystem(3);
    // Each buy button belongs to one category: 0 is for dances, 1 for shorts, 2 for glasses and 4
    // for weapons. At 600 with 500 coins the glasses button is still shown, but it takes no input.
    for (int b = 0; b < 5; ++b) EXPECT_EQ(Shows(s.BuyButtons[b]), b == 2) << b;
    EXPECT_FALSE(s.BuyButtons[2]->gameObject().GetComponent<Button>()->interactable);
    EXPECT_EQ(s.glasses.priceText.get(), nullptr);  // no label wired: the preview still works
    EXPECT_TRUE(Shows(s.glasses.models[3]));
    EXPECT_FALSE(Shows(s.glasses.models[0]));
    // The preview is not stored: the next refresh puts the stored glasses back.
    s.ShopSelect(5);
    EXPECT_TRUE(Shows(s.glasses.models[0]));
    EXPECT_FALSE(Shows(s.glasses.models[3]));
    EXPECT_EQ(store.GetInt(k::GlassesShopValue), 0);
}

TEST_F(ShopFixture, APurchaseKeepsCoinsCreditedAfterThePreview) {
    store.SetInt(k::Coin, 1000);
    ShopManager& s = MakeShop();
    s.dances.price[2] = 400;
    s.DanceBuySystem(2);
    keys::AddCoin(store, 3000);  // a reward paid while the item was on preview
    s.DanceBuyButton();
    // The charge is taken from the balance at the time of buying: 1000 + 3000 - 400 = 3600.
    // Writing back a balance remembered from the preview would leave 600 and lose the reward.
    EXPECT_EQ(store.GetInt(k::Coin), 3600);
}

TEST_F(ShopFixture, TheBundleBuysAndSelectsShortCapAndGlassesOfOneIndex) {
    for (const bool affordable : {true, false}) {
        SCOPED_TRACE(affordable ? "affordable" : "refused");
        store.Clear();
        store.SetInt(k::Coin, affordable ? 2000 : 1499);
        ShopManager& s = MakeShop();
        // The bundle costs what its cap costs and nothing is added for the short or the glasses:
        // 2000 - 1500 leaves 500. The refused case has 1499, one coin short.
        s.caps.price[4] = 1500;
        // The bundle purchase takes no item argument and reads the previewed index of the three
        // rows. Setting them directly stands for the draw that normally chooses a common index.
        s.shorts.previewed = s.caps.previewed = s.glasses.previewed = 4;
        // Confetti is switched on beforehand so the refused case proves that it is turned off;
        // starting from hidden, that case would pass without the shop doing anything.
        s.Confetti->gameObject().SetActive(true);
        LogCapture log;
        s.RandomBuyAllThreeItems();
        EXPECT_EQ(store.GetInt(k::Coin), affordable ? 500 : 1499);
        for (const char* key : {"ShortShopBuyId4", "CapShopBuyId4", "GlassesShopBuyId4"}) {
            EXPECT_EQ(store.GetInt(key), affordable ? 1 : 0) << key;
        }
        for (const char* key : {"ShortShopValue", "CapShopValue", "GlassesShopValue"}) {
            EXPECT_EQ(store.GetInt(key), affordable ? 4 : 0) << key;
        }
        EXPECT_EQ(Shows(s.Confetti), affordable);
        EXPECT_EQ(log.Contains("Not Buy Item"), !affordable);
        if (affordable) {
            EXPECT_TRUE(Shows(s.caps.models[4]));
            EXPECT_TRUE(Shows(s.glasses.models[4]));
            EXPECT_EQ(s.PlayerMaterial->mainTexture, s.WhiteShort[4]);
        }
        world->DestroyImmediate(*root);
    }
}

// ---- Random unlock
// -------------------------------------------------------------------------------

TEST_F(ShopFixture, RandomUnlockStartsOnlyOnItsTabsWithItemOneAffordable) {
    struct Case {
        const char* name;
        int tab;
        int coin;
        bool bought;
    };
    // Item 1 of dances costs 300; an unsold dance at 0 coins would still be refused.
    const std::vector<Case> cases{
        {"glasses tab", 4, 5000, false},
        {"dances below item 1", 2, 299, false},
        {"dances at item 1", 2, 300, true},
        {"balance 0 with a free item 1", 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Clear();
        store.SetInt(k::Coin, c.coin);
        ShopManager& s = MakeShop();
        // Only the last case makes item 1 free. There the balance of 0 equals the price of 0, yet
        // the unlock must not start, so an empty balance is refused on its own.
        s.dances.price = {0, c.coin == 0 ? 0 : 300, 300, 300, 300, 300};
        s.ShopSelect(c.tab);
        s.UnlockRandomItem();
        // Five seconds is ample for the sweep, which takes ten highlights of 0.2 s, or 2 s, for
        // five unsold dances. A purchase that was going to happen has happened by the time the
        // items are counted.
        StepGameSeconds(5.0);
        int owned = 0;
        // Counting starts at 1 because item 0 is owned from the first start and would be counted
        // in every case.
        for (int d = 1; d < 6; ++d) owned += store.GetInt(k::DanceShopBuyId(d));
        EXPECT_EQ(owned, c.bought ? 1 : 0);
        world->DestroyImmediate(*root);
    }
}

TEST_F(ShopFixture, RewardedUnlockPaysThreeThousandSweepsTwiceAndBuysOneOutfit) {
    GameObject& managerObject = world->CreateObject("GameManager");
    managerObject.AddComponent<GameManager>();
    ShopManager& s = MakeShop();
    // Every cap costs the same, so the charge does not depend on which outfit is drawn: the 3000
    // paid by the video always ends as 2000.
    s.caps.price.assign(6, 1000);
    s.ShopSelect(3);
    ASSERT_TRUE(Shows(s.UnlockRandom));
    ASSERT_TRUE(Shows(s.RewardUnlockRandom));

    ads.rewardedReady = true;
    s.RequstRewardedForUnlockRandomItem();
    EXPECT_EQ(ads.rewardedAsks, 1);
    ads.results.Raise(RewardedAdResult::Finished);
    EXPECT_EQ(store.GetInt(k::Coin), 3000);

    // Five unsold outfits: ten highlights of 0.2 s each, then the draw.
    std::vector<int> highlights(6, 0);
    // A highlight lasts about 12 frames at 60 frames a second. Remembering the previous frame's
    // state counts only the change from off to on, so each highlight counts once.
    std::vector<bool> was(6, false);
    for (int frame = 0; frame < 60 * 3; ++frame) {
        world->Step(1.0f / 60.0f);
        for (std::size_t i = 0; i < 6; ++i) {
            const bool on =
                s.shorts.buttons[i]->gameObject().GetComponent<Image>()->sprite == s.ActiveItem;
            if (on && !was[i]) ++highlights[i];
            was[i] = on;
        }
        // Frame 90 is 1.5 s in, while the sweep takes 2 s. The balance must still hold the full
        // 3000 here, since the purchase comes only after the last highlight. The loop runs to 3 s
        // to include it.
        if (frame == 60 * 3 / 2) {
            EXPECT_EQ(store.GetInt(k::Coin), 3000) << "bought before the sweep ended";
        }
    }
    // Item 0 is already owned and is skipped; each of the five unsold outfits is lit once per
    // sweep, twice in all.
    EXPECT_EQ(highlights, (std::vector<int>{0, 2, 2, 2, 2, 2}));
    EXPECT_EQ(store.GetInt(k::Coin), 2000);
    int bought = -1;
    for (int n = 1; n < 6; ++n) {
        if (store.GetInt(k::ShortShopBuyId(n)) == 1) {
            EXPECT_EQ(bought, -1) << "more than one outfit bought";
            bought = n;
        }
    }
    ASSERT_NE(bought, -1);
    EXPECT_EQ(store.GetInt(k::CapShopBuyId(bought)), 1);
    EXPECT_EQ(store.GetInt(k::GlassesShopBuyId(bought)), 1);
    EXPECT_EQ(store.GetInt(k::ShortShopValue), bought);
}

TEST_F(ShopFixture, RandomPickWithEverythingOwnedBuysNothing) {
    store.SetInt(k::Coin, 5000);
    for (int d = 0; d < 6; ++d) store.SetInt(k::DanceShopBuyId(d), 1);
    ShopManager& s = MakeShop();
    s.ShopSelect(2);
    EXPECT_FALSE(Shows(s.UnlockRandom));
    EXPECT_FALSE(Shows(s.RewardUnlockRandom));
    // The buttons are hidden when nothing is left to sell, so the method is called directly to
    // show that it also copes with an empty pool and charges nothing.
    s.UnlockRandomItem();
    StepGameSeconds(1.0);
    EXPECT_EQ(store.GetInt(k::Coin), 5000);
}

// ---- Colours, chest-room shorts and tabs
// ---------------------------------------------------------

TEST_F(ShopFixture, ColourAndChestRoomShortPickTheBodyTextureAndFrames) {
    store.SetInt(k::ShortShopValue, 8);
    ShopManager& s = MakeShop();
    EXPECT_TRUE(ActiveFrames(s.shorts.frames).empty());
    // Outfit shorts and chest-room shorts share one stored number, with the chest room at 6 to 11.
    // Its frame index is the stored value minus 6, so 8 lights frame 2 and leaves the outfit
    // frames dark.
    EXPECT_EQ(ActiveFrames(s.chestRoom.frames), std::vector<std::size_t>{2});
    EXPECT_EQ(s.PlayerMaterial->mainTexture, s.WhiteShort[8]);

    s.PlayerColorSelect(3);
    // The colour picks the list of textures and the stored short picks the entry in it. Changing
    // colour 0 to 3 moves from WhiteShort[8] to RedShort[8] and leaves the short alone.
    EXPECT_EQ(s.PlayerMaterial->mainTexture, s.RedShort[8]);
    EXPECT_EQ(store.GetInt(k::PlayerColorValue), 3);
    for (int c = 0; c < 5; ++c) {
        EXPECT_FLOAT_EQ(s.PlayerColorTransform[c]->localScale().x, c == 3 ? 1.3f : 0.9f) << c;
    }

    // The argument is the stored number and not the position in the chest-room row: 9 lights frame
    // 3. Selecting such a short also marks it as owned, without a purchase.
    s.ChestRoomSelect(9);
    EXPECT_EQ(ActiveFrames(s.chestRoom.frames), std::vector<std::size_t>{3});
    EXPECT_TRUE(ActiveFrames(s.shorts.frames).empty());
    EXPECT_EQ(store.GetInt(k::ShortShopBuyId(9)), 1);
    EXPECT_EQ(s.PlayerMaterial->mainTexture, s.RedShort[9]);
}

TEST_F(ShopFixture, TabsSwitchPicturesAndPanelsAndLeaveTheRandomButtonsWhereTheTableSays) {
    ShopManager& s = MakeShop();
    // A nonzero dance is planted so a reset can be seen. Opening the dances tab keeps the 4, while
    // the glasses and upgrade tabs set it back to 0.
    s.PlayerDanceAnimation->SetInteger("DanceSelectId", 4);
    s.ShopSelect(2);
    EXPECT_EQ(s.PlayerDanceAnimation->GetInteger("DanceSelectId"), 4);
    EXPECT_EQ(s.ShopDance->sprite, "TabOn1");
    EXPECT_EQ(s.ShopWaterGun->sprite, "TabOff0");
    for (int p = 0; p < 7; ++p) EXPECT_EQ(Shows(s.ShopItems[p]), p == 1) << p;
    EXPECT_TRUE(Shows(s.UnlockRandom));

    s.ShopSelect(4);  // glasses leave the random buttons as tab 2 set them
    EXPECT_TRUE(Shows(s.UnlockRandom));
    EXPECT_TRUE(Shows(s.ShopItems[3]));
    EXPECT_EQ(s.PlayerDanceAnimation->GetInteger("DanceSelectId"), 0);

    s.PlayerDanceAnimation->SetInteger("DanceSelectId", 2);
    s.ShopSelect(6);  // upgrades: no picture, no panel, the preview stops
    EXPECT_EQ(s.ShopGlasses->sprite, "TabOn3");
    EXPECT_EQ(s.ShopUpgrade->sprite, "TabOff5");
    EXPECT_TRUE(Shows(s.ShopItems[3]));
    EXPECT_FALSE(Shows(s.ShopItems[5]));
    EXPECT_EQ(s.PlayerDanceAnimation->GetInteger("DanceSelectId"), 0);

    s.ShopSelect(7);
    EXPECT_FALSE(Shows(s.UnlockRandom));
    EXPECT_FALSE(Shows(s.RewardUnlockRandom));
    EXPECT_EQ(s.selectedTab, 7);
}

// ---- Weapons
// -------------------------------------------------------------------------------------

TEST_F(ShopFixture, WeaponsUnlockByLevelWithoutCoins) {
    for (const int level : {9, 10}) {
        SCOPED_TRACE(level);
        store.Clear();
        store.SetInt(k::Level, level);
        store.SetInt(k::Coin, 250);
        ShopManager& s = MakeShop();
        s.weapons.price[2] = 10;
        int changes = 0;
        // Subscribing after MakeShop leaves out the announcement made by the first frame, so the
        // counter shows only what the purchase itself raises.
        ShopManager::OnChangeWeapon(*world).Subscribe(this, [&changes] { ++changes; });
        s.WeaponBuyLevel(2);
        EXPECT_EQ(s.WeaponLevelText->text, "Unlocks at level 10");
        EXPECT_TRUE(Shows(s.weapons.models[2]));
        EXPECT_FALSE(Shows(s.weapons.models[0]));
        // The weapon's buy button is hidden until the level is reached: absent at 9, shown at 10.
        // Items sold for coins behave differently, showing their button but taking no input when
        // the balance is too low.
        EXPECT_EQ(Shows(s.BuyButtons[4]), level >= 10);
        EXPECT_EQ(store.GetInt(k::SelectWeapon), 0);  // viewing is not selecting

        LogCapture log;
        s.WeaponBuyButton();
        const bool unlocked = level >= 10;
        EXPECT_EQ(log.Contains("Not Buy Item"), !unlocked);
        EXPECT_EQ(store.GetInt(k::WeaponShopBuyId(2)), unlocked ? 1 : 0);
        EXPECT_EQ(store.GetInt(k::SelectWeapon), unlocked ? 2 : 0);
        EXPECT_EQ(changes, unlocked ? 1 : 0);
        EXPECT_EQ(store.GetInt(k::Coin), 250);
        // The frame follows the weapon being viewed, so it is on item 2 even when the purchase was
        // refused and the stored selection is still 0.
        EXPECT_EQ(ActiveFrames(s.weapons.frames), std::vector<std::size_t>{2});
        // The subscriber holds this pass's counter by reference and uses the fixture as its owner,
        // so it has to be removed before the next pass subscribes again with a new counter.
        ShopManager::OnChangeWeapon(*world).Unsubscribe(this);
        world->DestroyImmediate(*root);
    }
}

TEST_F(ShopFixture, WeaponHolderSpawnsTheStoredWeaponAndSetsTheBulletType) {
    test::ExpectLogLine(LogLevel::Warning, "has no weapon model; using weapon 0");
    GameObject& managerObject = world->CreateObject("GameManager");
    GameManager& gm = managerObject.AddComponent<GameManager>();
    struct Case {
        bool stored;
        int weapon;
        int spawned;
        BulletSelectType type;
    };
    // Weapon 3 brings the effect bullet and weapon 0 the default one. A stored 17 has no entry
    // among the six weapons, so weapon 0 is spawned and the warning announced above is logged.
    const std::vector<Case> cases{{false, 0, 0, BulletSelectType::DefaultBullet},
                                  {true, 3, 3, BulletSelectType::EffectBullet},
                                  {true, 0, 0, BulletSelectType::DefaultBullet},
                                  {true, 17, 0, BulletSelectType::DefaultBullet}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        store.DeleteKey(k::SelectWeapon);
        if (c.stored) store.SetInt(k::SelectWeapon, c.weapon);
        // The bullet type is first set to the opposite of what is expected, so the check below
        // passes only if ShopWeapon really wrote it.
        gm.bulletType = c.type == BulletSelectType::DefaultBullet ? BulletSelectType::EffectBullet
                                                                  : BulletSelectType::DefaultBullet;
        GameObject& holder = world->CreateObject("WeaponHolder");
        auto& select = holder.AddComponent<PlayerWeaponSelect>();
        for (int w = 0; w < 6; ++w) {
            const std::string name = "Weapon" + std::to_string(w);
            // The name is captured by value because the factory is called later, after this loop's
            // string is gone. It creates its object without a parent, so the child count checked
            // below shows that the holder adopted it.
            select.weapons.emplace_back(
                [name](World& wd) -> GameObject& { return wd.CreateObject(name); });
        }
        select.ShopWeapon();
        ASSERT_EQ(holder.transform().childCount(), 1);
        EXPECT_EQ(holder.transform().GetChild(0)->gameObject().name(),
                  "Weapon" + std::to_string(c.spawned));
        EXPECT_EQ(gm.bulletType, c.type);
        EXPECT_TRUE(store.HasKey(k::SelectWeapon));
        world->DestroyImmediate(holder);
    }
}

// ---- Stored values from a tampered or old save
// ---------------------------------------------------

TEST_F(ShopFixture, OutOfRangeStoredSelectionsFallBackToTheFirstItemAndLogOnce) {
    struct Case {
        const char* key;
        int value;
    };
    // Most values lie just outside their range: weapons run 0 to 5, shorts 0 to 11 with the chest
    // room included, and colours 0 to 4. Dances are stored as 1 to 6, so 7 is the first invalid
    // one.
    const std::vector<Case> cases{{"SelectWeapon", 6},    {"SelectWeapon", -1},
                                  {"ShortShopValue", 12}, {"GlassesShopValue", 99},
                                  {"CapShopValue", -5},   {"PlayerColorValue", 5},
                                  {"DanceShopValue", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        store.Clear();
        // This valid dance has to be written before the case's own value. In the last case both
        // use the same key, and the 7 must be the one that stays.
        store.SetInt(k::DanceShopValue, 1);
        store.SetInt(c.key, c.value);
        LogCapture log;
        ShopManager& s = MakeShop();
        s.ShopStart();
        // The first frame and the direct call make two starts, but only one message is expected:
        // the first start repairs the value and the second finds nothing to report.
        EXPECT_EQ(log.Count(std::string("stored ") + c.key), 1);
        // The dance is left out of the check for 0 because its first item is stored as 1. Its
        // fallback is seen instead through frame 0 being lit.
        const bool dance = std::string(c.key) == "DanceShopValue";
        if (!dance) {
            EXPECT_EQ(store.GetInt(c.key), 0) << "the selection is stored back as the first item";
        }
        EXPECT_EQ(ActiveFrames(s.dances.frames), std::vector<std::size_t>{0});
        EXPECT_EQ(ActiveFrames(s.weapons.frames), std::vector<std::size_t>{0});
        EXPECT_EQ(s.PlayerMaterial->mainTexture, s.WhiteShort[0]);
        world->DestroyImmediate(*root);
    }
}

TEST_F(ShopFixture, ItemIndicesFromBrokenWiringAreIgnored) {
    // The balance is high enough that a refusal for lack of coins cannot be what keeps it
    // unchanged.
    store.SetInt(k::Coin, 99999);
    ShopManager& s = MakeShop();
    LogCapture log;
    s.DanceBuySystem(6);
    s.CapSelect(-1);
    s.WeaponSelect(6);
    s.ChestRoomSelect(3);
    s.dances.previewed = 40;
    s.DanceBuyButton();
    // Each of the five bad calls logs once. ChestRoomSelect(3) is among them because it expects
    // stored numbers from 6 to 11, and the last comes from buying with the previewed index forced
    // to 40.
    EXPECT_EQ(log.Count("no such item"), 5);
    EXPECT_EQ(store.GetInt(k::Coin), 99999);
    EXPECT_EQ(store.GetInt(k::SelectWeapon), 0);
}

TEST_F(ShopFixture, ThePrefabWiresTabsPreviewsAndBuyButtons) {
    store.SetInt(k::Coin, 1000);
    ShopManager* built = nullptr;
    {
        World::BuildScope build(*world);
        // The screen is built from the catalogue instead of by the fixture, and everything below
        // goes through clicks, so the links from tab, lock and buy button to the shop are tested
        // too.
        built = &BuildShopCanvas(*world, CatalogueData{}, {});
    }
    world->Step(1.0f / 60.0f);
    ShopManager& s = *built;
    ASSERT_EQ(world->FindWithTag("ShopCanvas"), &s.gameObject());
    ASSERT_TRUE(world->Find("TabDances")->GetComponent<Button>()->Click());
    EXPECT_EQ(s.selectedTab, 2);
    EXPECT_TRUE(Shows(s.ShopItems[1]));
    ASSERT_TRUE(
        s.dances.locked[2]->gameObject().GetComponent<Button>()->Click());  // preview dance 2
    ASSERT_TRUE(s.BuyButtons[0]->gameObject().GetComponent<Button>()->Click());
    EXPECT_EQ(store.GetInt(k::DanceShopBuyId(2)), 1);
    EXPECT_EQ(store.GetInt(k::Coin), 1000 - CatalogueData{}.danceCoin[2]);
    EXPECT_EQ(s.CoinText->text, std::to_string(store.GetInt(k::Coin)));
}

TEST_F(ShopFixture, ASeventhItemInTheCatalogueIsBuiltSoldAndKeptAcrossScenes) {
    // Saves hold the chest room's shorts at 6..11, so a seventh outfit short is stored at 12.
    struct Case {
        const char* name;
        const char* tab;
        const char* lock;
        int buyButton;
        int price;  // coins charged
        const char* ownedKey;
        const char* selectionKey;
        int selection;
    };
    const std::vector<Case> cases{
        {"dance", "TabDances", "DanceItem6Lock", 0, 2500, "DanceShopBuyId6", "DanceShopValue", 7},
        {"short", "TabOutfits", "ShortItem6Lock", 1, 2600, "ShortShopBuyId12", "ShortShopValue",
         12},
        {"weapon", "TabWeapons", "WeaponItem6Lock", 4, 0, "WeaponShopBuyId6", "SelectWeapon", 6},
    };
    // The default catalogue has six items per row, so one more entry in each list becomes index 6.
    CatalogueData seven;
    seven.danceCoin.push_back(2500);
    seven.shortCoin.push_back(2600);
    seven.glassesCoin.push_back(2700);
    seven.capCoin.push_back(5000);
    seven.weaponLevel.push_back(60);
    // The fixture's root and shop are set here as well, because ActiveFrames compares sprites
    // through shop and the test destroys the screen through root.
    auto build = [this, &seven] {
        World::BuildScope scope(*world);
        ShopCharacterLinks links;
        links.danceAnimator = &world->CreateObject("Dancer").AddComponent<Animator>();
        links.bodyMaterial = MakeMaterial("Body");
        ShopManager& built = BuildShopCanvas(*world, seven, links);
        root = &built.gameObject();
        shop = &built;
        return shop;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Clear();
        // The balance covers the dance at 2500 or the short at 2600, and level 60 is exactly what
        // the new weapon asks. The weapon is charged nothing, so its case must end with the full
        // 3000.
        store.SetInt(k::Coin, 3000);
        store.SetInt(k::Level, 60);
        ShopManager* s = build();
        world->Step(1.0f / 60.0f);
        ASSERT_TRUE(world->Find(c.tab)->GetComponent<Button>()->Click());
        ASSERT_NE(world->Find(c.lock), nullptr) << "the seventh item has its grid cell";
        ASSERT_TRUE(world->Find(c.lock)->GetComponent<Button>()->Click());
        const bool dance = c.buyButton == 0;
        const bool weapon = c.buyButton == 4;
        if (dance) {
            EXPECT_EQ(s->PlayerDanceAnimation->GetInteger("DanceSelectId"), 7)
                << "the preview plays the seventh dance";
        } else if (weapon) {
            EXPECT_EQ(s->WeaponLevelText->text, "Unlocks at level 60");
        } else {
            ASSERT_GT(s->WhiteShort.size(), 12u) << "every stored short index has its body texture";
            EXPECT_EQ(s->PlayerMaterial->mainTexture, s->WhiteShort[12]);
        }
        ASSERT_TRUE(s->BuyButtons[static_cast<std::size_t>(c.buyButton)]
                        ->gameObject()
                        .GetComponent<Button>()
                        ->Click());
        EXPECT_EQ(store.GetInt(k::Coin), 3000 - c.price);
        EXPECT_EQ(store.GetInt(c.ownedKey), 1);
        EXPECT_EQ(store.GetInt(c.selectionKey), c.selection);
        // The new short is the seventh in its row but is owned under 12. Storing it under its row
        // index, 6, would hand the player a chest-room short instead.
        EXPECT_EQ(store.GetInt(k::ShortShopBuyId(6)), 0)
            << "the chest room's first short stays unowned";

        // The next scene's shop reads the stored selection back as the seventh item.
        world->DestroyImmediate(*root);
        // The capture starts before the rebuild because a rejected selection would be reported
        // during the first frame of the new shop.
        LogCapture log;
        s = build();
        world->Step(1.0f / 60.0f);
        EXPECT_FALSE(log.Contains("stored")) << "the stored selection is an item of the catalogue";
        const ShopRow& row = dance ? s->dances : weapon ? s->weapons : s->shorts;
        // The stored 7, 12 and 6 all lead back to row index 6. For the short this also means that
        // 12 is not taken for a chest-room item, which the next check confirms.
        EXPECT_EQ(ActiveFrames(row.frames), std::vector<std::size_t>{6});
        EXPECT_TRUE(ActiveFrames(s->chestRoom.frames).empty());
        EXPECT_FALSE(Shows(row.locked[6]));
        world->DestroyImmediate(*root);
        world->DestroyImmediate(*world->Find("Dancer"));
    }
}

// The shipped level scene: the shop opens over the character and closes back to the level.
class ShopSceneTest : public test::GameWorldFixture {
protected:
    // The result lists every visible model, so comparing it with a single index also shows that a
    // previewed model is not left on beside the worn one.
    static std::vector<int> Worn(const ShopRow& row) {
        std::vector<int> out;
        for (std::size_t i = 0; i < row.models.size(); ++i) {
            if (row.models[i]->gameObject().activeSelf()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
};

TEST_F(ShopSceneTest, ClosingTheShopPutsTheWornItemsBackOnTheCharacter) {
    struct Case {
        const char* name;
        bool buyCap;  // the previewed cap is bought before the shop closes
        // Both cases start with cap 1 worn and preview cap 2. Closing returns to 1 if it was only
        // previewed and stays on 2 if it was bought.
        int capAfter;
    };
    const Case cases[] = {
        {"previewed only", false, 1},
        {"previewed cap bought", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        store.SetInt(k::Level, 7);
        store.SetInt(k::Coin, 5000);
        store.SetInt(k::CapShopBuyId(1), 1);
        store.SetInt(k::CapShopValue, 1);
        store.SetInt(k::GlassesShopBuyId(1), 1);
        store.SetInt(k::GlassesShopValue, 1);
        store.SetInt(k::ShortShopValue, 0);
        Load(test::SceneName(7));
        StepGameSeconds(0.1);
        auto* player = world->FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
        ShopManager* shop = player->ShopManagerScript.get();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(Worn(shop->caps), std::vector<int>{1});
        // Shorts have no model to look at, so the body texture of the worn short is kept here and
        // compared after closing.
        const TextureId body = shop->PlayerMaterial->mainTexture;

        // The same call opens and closes the shop: this one opens it, and the second one below
        // leaves the shop object inactive. Each is given a second to finish.
        player->OpenStore();
        StepGameSeconds(1.0);
        shop->CapBuySystem(2);
        shop->GlassesBuySystem(4);
        shop->ShortBuySystem(3);
        ASSERT_EQ(Worn(shop->caps), std::vector<int>{2});
        ASSERT_EQ(Worn(shop->glasses), std::vector<int>{4});
        // The preview must really change the texture, otherwise finding the old one after closing
        // would prove nothing.
        ASSERT_NE(shop->PlayerMaterial->mainTexture, body);
        // Only the cap is bought. The glasses and the short stay previews in both cases, so they
        // must go back even when something else was sold during the same visit.
        if (c.buyCap) shop->CapBuyButton();

        player->OpenStore();
        StepGameSeconds(1.0);
        ASSERT_FALSE(shop->gameObject().activeSelf());
        EXPECT_EQ(Worn(shop->caps), std::vector<int>{c.capAfter});
        EXPECT_EQ(Worn(shop->glasses), std::vector<int>{1});
        EXPECT_EQ(shop->PlayerMaterial->mainTexture, body);
        EXPECT_EQ(store.GetInt(k::CapShopValue), c.capAfter);
        EXPECT_EQ(store.GetInt(k::GlassesShopValue), 1);
        EXPECT_EQ(store.GetInt(k::GlassesShopBuyId(4)), 0);
    }
}

}  // namespace
}  // namespace hf::game
