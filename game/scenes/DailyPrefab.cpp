/*
 * Builds three independent panels on one canvas: the challenge card with its banner, the
 * daily-quest row and the seven-day rewards. Each builder creates its widgets, hands pointers to a
 * controller component and subscribes the buttons to that controller's methods, so later changes
 * of state happen there and not here. The quest and reward panels take their contents from the
 * DailyLibrary data, while the challenge texts start empty. A side button that is missing leaves
 * its panel without that way in, but the panel is built all the same.
 */
#include "game/scenes/DailyPrefab.h"

#include <array>
#include <string>

#include "game/goals/DailyChallangeItemController.h"
#include "game/goals/DailyChallangeNotificationController.h"
#include "game/goals/DailyData.h"
#include "game/goals/DailyQuestUIManager.h"
#include "game/goals/DailyRewardManage.h"
#include "game/goals/DailyTimer.h"
#include "game/presentation/NotificationAppear.h"
#include "game/presentation/PlayerWords.h"
#include "game/scenes/PanelDressing.h"
#include "game/scenes/UiBuild.h"
#include "platform/core/Math.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SnapScrollView.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

// Distance between the centres of neighbouring quest cards; a card is 560 wide, so 80 units stay
// free between two of them.
constexpr float kCardSpacing = 640.0f;
const Vec4 kPanelColor(0.08f, 0.1f, 0.16f, 0.92f);
const Vec4 kCardColor(0.2f, 0.25f, 0.4f, 1.0f);

/// The text box of every label on the daily panels.
constexpr Vec2 kLabelBox{520.0f, 80.0f};

Text& Label(World& world, std::string name, Transform& parent, Vec2 pos, std::string text,
            float fontSize = type::kBody, Vec2 box = kLabelBox) {
    Text& t = UiText(world, std::move(name), parent, pos, std::move(text), box);
    t.fontSize = fontSize;
    return t;
}

// Returns null both for a missing object and for one without a Button, so callers have a single
// pointer to test.
Button* ButtonOf(GameObject* o) { return o != nullptr ? o->GetComponent<Button>() : nullptr; }

/// The challenge item beside the side buttons, level with its own, and the completion banner at
/// the top.
void BuildChallengePanel(World& world, Transform& root, const DailySideButtons& side) {
    GameObject& item =
        UiElement(world, "DailyChallangeItem", root, Vec2(-30.0f, 290.0f), Vec2(460.0f, 200.0f));
    Pin(item, edge::kTopLeft);
    auto& controller = item.AddComponent<DailyChallangeItemController>();
    controller.anim = &item.AddComponent<Animator>();
    // A tap on the card puts it away, as its side button does.
    Image& cardLook = UiImage(world, "DailyChallangeBackground", item.transform(), Vec2(0.0f),
                              Vec2(460.0f, 200.0f), kPanelColor);
    cardLook.sprite = "panel";
    Button& card = cardLook.gameObject().AddComponent<Button>();
    controller.titleLabel =
        &Label(world, "DailyChallangeTitle", item.transform(), Vec2(0.0f, 40.0f), "", type::kSmall);
    // The grey track comes first and the green bar second, with the same place and size, so the
    // bar is drawn over the track and hides it as it fills.
    UiImage(world, "DailyChallangeBarBack", item.transform(), Vec2(0.0f, -50.0f),
            Vec2(400.0f, 36.0f), Vec4(0.3f, 0.3f, 0.3f, 1.0f), false);
    Image& bar = UiImage(world, "DailyChallangeBar", item.transform(), Vec2(0.0f, -50.0f),
                         Vec2(400.0f, 36.0f), Vec4(0.2f, 0.9f, 0.3f, 1.0f), false);
    bar.filled = true;
    // Starts empty; the controller gets the bar's pointer to show progress.
    bar.SetFillAmount(0.0f);
    controller.progressBar = &bar;
    // Either pointer is null when the side button is missing.
    controller.shopBtn = ButtonOf(side.shop);
    controller.dailyQuestBtn = ButtonOf(side.dailyQuest);
    // The item shows only while its panel is out ("Active"); the side button toggles it.
    item.SetActive(false);
    // The order matters: OpenClosePanel runs first, and the item's visibility is then taken from
    // activeControl as that call left it. The side button and the card share this callback, so
    // either one can undo what the other did.
    auto toggle = [&controller, &item] {
        controller.OpenClosePanel();
        item.SetActive(controller.activeControl);
    };
    if (Button* open = ButtonOf(side.dailyChallenge)) open->onClick.Subscribe(&controller, toggle);
    card.onClick.Subscribe(&controller, toggle);

    GameObject& banner = UiElement(world, "DailyChallangeNotification", root, Vec2(0.0f, 760.0f),
                                   Vec2(800.0f, 140.0f));
    auto& note = banner.AddComponent<DailyChallangeNotificationController>();
    note.m_animator = &banner.AddComponent<Animator>();
    UiImage(world, "DailyNotificationBackground", banner.transform(), Vec2(0.0f),
            Vec2(800.0f, 140.0f), kPanelColor, false);
    note.achievementTitleLabel =
        &Label(world, "DailyNotificationTitle", banner.transform(), Vec2(0.0f), "", type::kSmall);
    // The banner shows only while its "Appear" animation would have it on screen.
    banner.AddComponent<NotificationAppear>();
}

/// The daily-quest panel: seven cards in a snapping row, hidden until its side button opens it.
void BuildQuestPanel(World& world, Transform& root, const DailySideButtons& side,
                     const DailyData& data) {
    // The manager and its timer sit on this holder, which stays active. Only the panel beneath it
    // is hidden, so closing the panel does not deactivate them.
    GameObject& holder = UiElement(world, "DailyQuest", root, Vec2(0.0f), kDesignScreen);
    Stretch(holder);
    auto& quest = holder.AddComponent<DailyQuestUIManager>();
    quest.timer = &holder.AddComponent<DailyTimer>();
    quest.rewardTxt = data.rewardText;

    GameObject& panel =
        UiElement(world, "DailyQuestPanel", holder.transform(), Vec2(0.0f), kDesignScreen);
    Stretch(panel);
    Stretch(
        UiImage(world, "DailyQuestShade", panel.transform(), Vec2(0.0f), kDesignScreen, kPanelColor)
            .gameObject());
    GameObject& viewport =
        UiElement(world, "DailyQuestScroll", panel.transform(), Vec2(0.0f), Vec2(1080.0f, 900.0f));
    auto& scroll = viewport.AddComponent<SnapScrollView>();
    scroll.itemSpacing = kCardSpacing;
    // Wide enough for seven cards, 7 * 640 = 4480. Card i is placed at 640 * i, so the last one,
    // card 6, is at 3840.
    GameObject& content = UiElement(world, "DailyQuestCards", viewport.transform(), Vec2(0.0f),
                                    Vec2(kCardSpacing * 7.0f, 900.0f));
    scroll.content = content.GetComponent<RectTransform>();
    quest.scrollView = &scroll;

    // Each pass adds exactly one entry to each of the manager's card lists: rectTransform,
    // frameImg, timeTexts, playBtn, completeText and dayLocked. Index i therefore means the same
    // card in all of them, and skipping a push for one card would shift the rest.
    for (std::size_t i = 0; i < data.questCards.size(); ++i) {
        const DailyQuestCard& card = data.questCards[i];
        const std::string n = std::to_string(i);
        GameObject& c =
            UiElement(world, "DailyQuestCard" + n, content.transform(),
                      Vec2(kCardSpacing * static_cast<float>(i), 0.0f), Vec2(560.0f, 820.0f));
        quest.rectTransform.push_back(c.GetComponent<RectTransform>());
        Image& frame = UiImage(world, "DailyQuestFrame" + n, c.transform(), Vec2(0.0f),
                               Vec2(560.0f, 820.0f), kCardColor, false);
        frame.sprite = "panel";
        quest.frameImg.push_back(&frame);
        Label(world, "DailyQuestDay" + n, c.transform(), Vec2(0.0f, 320.0f), card.title,
              type::kHeading);
        quest.timeTexts.push_back(&Label(world, "DailyQuestTime" + n, c.transform(),
                                         Vec2(0.0f, 120.0f), "", type::kBody));
        Button& play = UiButton(world, "DailyQuestPlay" + n, c.transform(), Vec2(0.0f, -250.0f),
                                Vec2(360.0f, 130.0f), std::string(words::Play));
        // Copied so that the callback owns its scene name and does not depend on the loop's
        // reference into the daily data.
        const std::string scene = card.scene;
        play.onClick.Subscribe(&quest, [&quest, scene] { quest.LoadQuestLevel(scene); });
        // The play button and the "done" text share one spot on the card, so both begin hidden and
        // the manager picks which to show.
        play.gameObject().SetActive(false);
        quest.playBtn.push_back(&play.gameObject());
        Text& done = Label(world, "DailyQuestDone" + n, c.transform(), Vec2(0.0f, -250.0f),
                           std::string(words::Done), type::kBody);
        done.gameObject().SetActive(false);
        quest.completeText.push_back(&done.gameObject());
        // The lock covers the card; drawn last so it sits on top.
        Image& lockLook = UiImage(world, "DailyQuestLock" + n, c.transform(), Vec2(0.0f),
                                  Vec2(560.0f, 820.0f), Vec4(0.0f, 0.0f, 0.0f, 0.6f), false);
        lockLook.sprite = "panel";
        GameObject& lock = lockLook.gameObject();
        // Unlike those two, the lock is left active, so a card looks locked until the manager says
        // otherwise.
        quest.dayLocked.push_back(&lock);
    }
    Button& close = UiButton(world, "DailyQuestClose", panel.transform(), Vec2(0.0f, -700.0f),
                             Vec2(360.0f, 130.0f), std::string(words::Close));
    close.onClick.Subscribe(&quest, [&quest] { quest.CloseDailyQuestPanel(); });
    // Hidden only after its children are built and wired; the side button's callback below goes to
    // the manager on the holder, not to the panel.
    panel.SetActive(false);
    quest.panel.push_back(&panel);
    if (Button* open = ButtonOf(side.dailyQuest)) {
        open->onClick.Subscribe(&quest, [&quest] { quest.OpenDailyQuestPanel(); });
    }
}

/// The seven-day reward panel; it hides itself when today's reward was already claimed.
void BuildRewardPanel(World& world, Transform& root, const DailySideButtons& side,
                      const DailyData& data) {
    // Here the manager is on the panel itself, and the panel is left active, so unlike the quest
    // panel it starts out open.
    GameObject& panel = UiElement(world, "DailyRewardPanel", root, Vec2(0.0f), kDesignScreen);
    Stretch(panel);
    auto& reward = panel.AddComponent<DailyRewardManage>();
    // The shade is a control: a press on it is never a press of the fight, and once today's
    // reward is claimed a tap on it closes the panel.
    Image& shade = UiImage(world, "DailyRewardShade", panel.transform(), Vec2(0.0f), kDesignScreen,
                           kPanelColor);
    // Built before the slots and buttons, so it lies beneath them and covers only what is behind
    // the panel.
    Stretch(shade.gameObject());
    shade.gameObject().AddComponent<Button>().onClick.Subscribe(
        &reward, [&reward] { reward.CloseFromButton(); });
    Label(world, "DailyRewardTitle", panel.transform(), Vec2(0.0f, 700.0f),
          std::string(words::DailyReward), type::kHeading);
    for (std::size_t i = 0; i < data.rewardAmounts.size(); ++i) {
        // Names and labels count days from 1, while the manager's lists count from 0:
        // "DailyRewardDay1" belongs to index 0.
        const std::string n = std::to_string(i + 1);
        // Four slots in the first row and the remaining ones in the second. Day 6 has i = 5, so
        // column 1 and row 1, which gives x = -360 + 240 = -120 and y = 350 - 400 = -50.
        const std::size_t column = i % 4;
        const std::size_t row = i / 4;
        const float x = -360.0f + 240.0f * static_cast<float>(column);
        const float y = 350.0f - 400.0f * static_cast<float>(row);
        GameObject& slot = UiElement(world, "DailyRewardDay" + n, panel.transform(), Vec2(x, y),
                                     Vec2(220.0f, 360.0f));
        UiImage(world, "DailyRewardCard" + n, slot.transform(), Vec2(0.0f), Vec2(220.0f, 360.0f),
                kCardColor, false)
            .sprite = "panel";
        Label(world, "DailyRewardDayLabel" + n, slot.transform(), Vec2(0.0f, 130.0f),
              words::DayLabel(static_cast<std::int32_t>(i + 1)), type::kSmall, Vec2(200.0f, 60.0f));
        // The amount's box runs from -35 to 105 and the coin from -103 to -47, so the two stay 12
        // apart and inside the 220-wide card. Left alignment keeps the number next to the coin
        // whatever its length.
        Label(world, "DailyRewardAmount" + n, slot.transform(), Vec2(35.0f, 40.0f),
              std::to_string(data.rewardAmounts[i]), type::kHeading, Vec2(140.0f, 70.0f))
            .alignment = TextAlignment::MiddleLeft;
        UiIcon(world, "DailyRewardCoin" + n, slot.transform(), Vec2(-75.0f, 40.0f), 56.0f, "coin",
               kPanelGold);
        Image& claimedLook = UiImage(world, "DailyRewardClaimed" + n, slot.transform(), Vec2(0.0f),
                                     Vec2(220.0f, 360.0f), Vec4(0.1f, 0.6f, 0.2f, 0.7f), false);
        claimedLook.sprite = "panel";
        GameObject& claimed = claimedLook.gameObject();
        UiIcon(world, "DailyRewardTick" + n, claimed.transform(), Vec2(0.0f, -110.0f), 90.0f,
               "check", Vec4(1.0f));
        // The green cover and its tick are one object, hidden together. The tick sits where the
        // claim button is, so a claimed day shows the mark in the button's place.
        claimed.SetActive(false);
        reward.claimImg.push_back(&claimed);
        Button& claim =
            UiButton(world, "DailyRewardClaim" + n, slot.transform(), Vec2(0.0f, -110.0f),
                     Vec2(190.0f, 90.0f), std::string(words::Claim));
        // Captured by value, so each button keeps the amount of its own day after the loop has
        // ended.
        const std::int32_t amount = data.rewardAmounts[i];
        claim.onClick.Subscribe(&reward, [&reward, amount] { reward.ClickReward(amount); });
        // All claim buttons start hidden; claimDay and claimImg are filled once per day in the
        // same order, so one index selects both.
        claim.gameObject().SetActive(false);
        reward.claimDay.push_back(&claim.gameObject());
    }
    Button& close = UiButton(world, "DailyRewardClose", panel.transform(), Vec2(0.0f, -700.0f),
                             Vec2(360.0f, 130.0f), std::string(words::Close));
    close.onClick.Subscribe(&reward, [&reward] { reward.CloseFromButton(); });
    // Hidden at first, and handed to the manager, which decides when to offer it. It calls the
    // same method as a tap on the shade.
    close.gameObject().SetActive(false);
    reward.closeButton = &close.gameObject();
    if (Button* open = ButtonOf(side.dailyReward)) {
        open->onClick.Subscribe(&reward, [&reward] { reward.OpenFromButton(); });
    }
}

}  // namespace

void BuildDailyPanels(World& world, const DailySideButtons& buttons) {
    // Needed only while building: the button callbacks copy the scene name or amount they use.
    const DailyData& data = world.Module<DailyLibrary>().data();
    GameObject& canvas = world.CreateObject("DailyCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = 5;
    Transform& root = canvas.transform();
    // The panels become siblings in this order, so the reward panel, built last, is drawn over the
    // other two.
    BuildChallengePanel(world, root, buttons);
    BuildQuestPanel(world, root, buttons, data);
    BuildRewardPanel(world, root, buttons, data);
}

}  // namespace hf::game
