/*
 * Assembles the key a level offers, the key bar and the chest room panel from UI elements, then
 * links their components by pointer and callback. A tap on a chest goes from its button to
 * ChestRoomManager::OpenChest with that chest's own ChestValue; the refill and no-thanks buttons
 * call the same manager. The manager and GoldMoveChestRoom hold pointers to each other. The game
 * logic lives in those components: this code sets only the starting look, the order of the lists
 * and what begins hidden.
 */
#include "game/scenes/ChestRoomPrefab.h"

#include <string>

#include "game/economy/ChestKeyEffectControls.h"
#include "game/economy/ChestRoomManager.h"
#include "game/economy/ChestValue.h"
#include "game/economy/GoldMoveChestRoom.h"
#include "game/economy/KeyLoopController.h"
#include "game/flow/Tags.h"
#include "game/presentation/ChestReveal.h"
#include "game/presentation/PlayerWords.h"
#include "game/scenes/PanelDressing.h"
#include "game/scenes/UiBuild.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderable.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

constexpr Vec4 kChestBrown{0.55f, 0.33f, 0.15f, 1.0f};
constexpr Vec4 kKeyLit{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Vec4 kKeySpent{0.35f, 0.35f, 0.35f, 1.0f};
/// Sprites of the held and the spent key, and the pictures of chest-room shorts 6..11.
constexpr const char* kKeyOpenSprite = "KeyOpen";
constexpr const char* kKeySpentSprite = "KeySpent";

}  // namespace

Prefab ChestKeyPrefab() {
    // A function-local static, so the prefab is made on the first call and later calls return
    // copies of the same one.
    static const Prefab prefab("ChestKey", [](World& world) -> GameObject& {
        GameObject& o = world.CreateObject("Key");
        // The scale also sizes the trigger below: 1.5 times the longest axis, 0.5, gives the 0.75
        // m reach, so resizing the mesh changes how near the player must come.
        o.transform().SetLocalScale(Vec3(0.25f, 0.5f, 0.08f));
        o.AddComponent<MeshRenderer>(MeshKind::Box, MakeMaterial("ChestKey", kKeyLit));
        auto& trigger = o.AddComponent<SphereCollider>();
        trigger.radius = 1.5f;  // in the key's scaled frame: about 0.75 m around it
        trigger.isTrigger = true;
        GameObject& shine = world.CreateObject("KeyShine", &o.transform());
        auto& particles = shine.AddComponent<ParticleSystem>(ParticleKind::Other, 1.0f);
        particles.loop = true;
        o.AddComponent<KeyLoopController>().openKey = kKeyOpenSprite;
        return o;
    });
    return prefab;
}

void BuildChestKeyBar(World& world, GameObject& keyBar) {
    auto& bar = keyBar.AddComponent<ChestKeyEffectControls>();
    bar.openKey = kKeyOpenSprite;
    // Slots are collected in child order, before the marker is made. Without a parent canvas the
    // marker becomes a child of the bar itself, and collecting afterwards would count it as
    // another slot.
    for (Transform* slot : keyBar.transform().children()) bar.keysOnTheTop.emplace_back(slot);
    Transform* canvas = keyBar.transform().parent();
    Transform& markerParent = canvas != nullptr ? *canvas : keyBar.transform();
    GameObject& marker =
        UiElement(world, "KeyOnTheCanvas", markerParent, Vec2(0.0f, 200.0f), Vec2(120.0f));
    bar.keyOnTheCanvas = &marker.transform();
}

GameObject& BuildChestRoom(World& world, Transform& panelsRoot) {
    GameObject& panel = UiElement(world, "ChestPanel", panelsRoot, Vec2(0.0f), kDesignScreen);
    panel.SetTag(tags::ChestPanel);
    Stretch(panel);
    Transform& root = panel.transform();
    // The backdrop takes touches so nothing behind the room reacts to a tap between chests. The
    // room itself stays together around the centre of a taller screen.
    Stretch(UiImage(world, "ChestBackground", root, Vec2(0.0f), kDesignScreen,
                    Vec4(0.05f, 0.05f, 0.12f, 0.92f), true)
                .gameObject());

    // Added before the widgets because the callbacks of the chests, the refill and the no-thanks
    // button all capture a reference to it.
    auto& room = panel.AddComponent<ChestRoomManager>();
    // List positions start at 0 while the names carry the short's own number: with shorts 6 to 11,
    // entry 0 is "ChestShort6" and entry 5 is "ChestShort11".
    for (int s = ChestRoomManager::kFirstShort;
         s < ChestRoomManager::kFirstShort + ChestRoomManager::kShortCount; ++s) {
        room.bestReward.push_back("ChestShort" + std::to_string(s));
    }
    UiText(world, "BestRewardLabel", root, Vec2(-300.0f, 660.0f), std::string(words::BestReward),
           Vec2(360.0f, 80.0f));
    room.bestRewardImg = &UiImage(world, "BestRewardImg", root, Vec2(0.0f, 660.0f), Vec2(220.0f),
                                  Vec4(1.0f, 0.85f, 0.35f, 1.0f), false);

    GameObject& keyPanel =
        UiElement(world, "ChestKeyPanel", root, Vec2(0.0f, 440.0f), Vec2(360.0f, 110.0f));
    room.keyPanel = &keyPanel.transform();
    // Fills room.keys with the three lit images first (indices 0 to 2), then the three spent ones
    // (3 to 5). Key i and its spent twin at i + 3 share a position, x = -120, 0 or 120, so showing
    // one and hiding the other swaps the look in place. Only the lit ones start active.
    for (int spent = 0; spent < 2; ++spent) {
        for (int i = 0; i < 3; ++i) {
            Image& image =
                UiImage(world, (spent ? "KeySpent" : "KeyLit") + std::to_string(i),
                        keyPanel.transform(), Vec2(-120.0f + 120.0f * static_cast<float>(i), 0.0f),
                        Vec2(90.0f), spent ? kKeySpent : kKeyLit, false);
            image.sprite = spent ? kKeySpentSprite : kKeyOpenSprite;
            image.gameObject().SetActive(spent == 0);
            room.keys.emplace_back(&image.transform());
        }
    }

    for (int i = 0; i < ChestRoomManager::kChestCount; ++i) {
        // Three chests to a row, filled left to right and top to bottom. Chest 5 has column 2 and
        // row 1, so it lands at x = -320 + 640 = 320 and y = 200 - 250 = -50.
        const int column = i % 3, row = i / 3;
        const float x = -320.0f + 320.0f * static_cast<float>(column);
        const float y = 200.0f - 250.0f * static_cast<float>(row);
        Image& face = UiImage(world, "Chest" + std::to_string(i), root, Vec2(x, y),
                              Vec2(260.0f, 220.0f), kChestBrown, true);
        face.sprite = "panel";
        GameObject& c = face.gameObject();
        auto& anim = c.AddComponent<Animator>();
        Button& button = c.AddComponent<Button>();
        // Closed, a chest shows a padlock; its coins and picture wait under "Content".
        Image& padlock = UiIcon(world, "Padlock", c.transform(), Vec2(0.0f, 0.0f), 110.0f, "lock",
                                Vec4(1.0f, 0.85f, 0.35f, 1.0f));
        GameObject& content =
            UiElement(world, "Content", c.transform(), Vec2(0.0f), Vec2(240.0f, 200.0f));
        Image& reward = UiImage(world, "Reward", content.transform(), Vec2(0.0f, 25.0f),
                                Vec2(110.0f), kPanelGold, false);
        reward.sprite = "coin";  // a coin chest; the best reward's picture replaces it
        UiText(world, "Value", content.transform(), Vec2(0.0f, -60.0f), "0", Vec2(220.0f, 70.0f));
        // Hidden as a whole, so the reward picture and the amount need no state of their own;
        // ChestReveal gets both this object and the padlock to switch between.
        content.SetActive(false);
        auto& value = c.AddComponent<ChestValue>();
        auto& reveal = c.AddComponent<ChestReveal>();
        reveal.chest = &value;
        reveal.closedLook = &padlock.gameObject();
        reveal.content = &content;
        value.anim = &anim;
        value.img = &reward;
        // The index in this list matches the number in the chest's name, so the push order must
        // stay the loop order.
        room.chest.emplace_back(&c.transform());
        // The capture refers to the ChestValue on the same object as the button, so each button
        // opens its own chest.
        button.onClick.Subscribe(&room, [&room, &value] { room.OpenChest(value); });
    }

    Button& reward = UiButton(world, "ChestRewardBtn", root, Vec2(0.0f, -520.0f),
                              Vec2(520.0f, 130.0f), words::PlusKeys(3));
    // The refill costs a video: it wears the video offers' face and play mark, so it reads apart
    // from the way out under it.
    if (auto* face = reward.gameObject().GetComponent<Image>()) face->color = kUiVideoColor;
    UiIcon(world, "Video", reward.transform(), Vec2(-150.0f, 0.0f), 56.0f, "play", kUiInk);
    reward.onClick.Subscribe(&room, [&room] { room.RewardKey(); });
    room.rewardBtn = &reward;
    Button& decline = UiButton(world, "ChestNoThanks", root, Vec2(-1.4f, -690.7763f),
                               Vec2(420.0f, 110.0f), std::string(words::NoThanks));
    decline.onClick.Subscribe(&room, [&room] { room.NoThanksButton(); });
    // Starts inactive; the manager keeps its transform so that it can bring the button up later.
    decline.gameObject().SetActive(false);
    room.noThanks = &decline.transform();

    // An element of zero size with no image: it only carries the component that handles the coins.
    GameObject& display = UiElement(world, "GoldMoveChestRoom", root, Vec2(0.0f), Vec2(0.0f));
    auto& gold = display.AddComponent<GoldMoveChestRoom>();
    // The balance reads from its coin out, so a longer count grows away from the icon.
    Text& counter =
        UiText(world, "ChestCoinText", root, Vec2(350.0f, 860.0f), "0", Vec2(300.0f, 80.0f));
    counter.alignment = TextAlignment::MiddleLeft;
    counter.gameObject().SetTag(tags::ChestCoinText);
    Pin(counter.gameObject(), edge::kTopRight);
    // A child of the counter, so it follows the pinned text. The text box is 300 wide and starts
    // at -150; the icon, 70 wide around -195, ends at -160, which leaves a gap of 10.
    UiIcon(world, "ChestCoinIcon", counter.transform(), Vec2(-195.0f, 0.0f), 70.0f, "coin",
           kPanelGold);
    gold.ChestText = &counter;
    GameObject& particle =
        UiElement(world, "CoinParticle", counter.transform(), Vec2(0.0f), Vec2(80.0f));
    particle.AddComponent<ParticleSystem>(ParticleKind::CoinBurst, 1.0f);
    // Kept inactive, so the burst does not play while the room is being built; GoldMoveChestRoom
    // holds its transform.
    particle.SetActive(false);
    gold.CoinParticle = &particle.transform();
    gold.ChestRmMngr = &room;
    room.goldMoveChestRoom = &gold;
    return panel;
}

}  // namespace hf::game
