#pragma once
// The chest room, opened instead of the win panel when a normal level is won with three keys.
// Nine chests carry a fresh shuffle of the coin values 25..225 each time the room opens; each
// opened chest costs one key. With the keys spent, a rewarded video refills three keys, at most
// twice a visit; the first refill also makes one of the next three chests the best-reward chest,
// which gives the lowest chest-room short not yet owned instead of coins. The no-thanks button
// leaves for the next level.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/CatalogueData.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameTypes.h"
#include "platform/engine/Callbacks.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace hf {
class Button;
}

namespace hf::game {

class ChestValue;
class GoldMoveChestRoom;

/// What one opened chest gave; raised on ChestRoomManager::OnChestOpened.
struct ChestOpening {
    std::int32_t chestIndex = -1;  ///< position in `chest`, -1 when the chest is not listed
    std::int32_t value = 0;        ///< the chest's coin value
    std::int32_t coinsPaid = 0;    ///< 0 for the best-reward chest
    std::int32_t shortGiven = -1;  ///< the chest-room short (6..11) the chest gave, or -1
    std::int32_t keysLeft = 0;     ///< stored "ChestKeys" after the opening
};

class ChestRoomManager : public Behaviour {
public:
    static constexpr int kChestCount = 9;
    /// Chest-room shorts are 6..11 of the stored short index space the shop shares.
    static constexpr int kFirstShort = CatalogueData::kFirstChestRoomShort;
    static constexpr int kShortCount = CatalogueData::kChestRoomShorts;

    /// Every chest opened in `world`, for the headless runner's reports.
    static Callbacks<const ChestOpening&>& OnChestOpened(World& world) {
        return GameEvents::Of(world).chestOpened;
    }

    // ---- Set by the chest room's prefab -----------------------------------------------------
    Ref<Transform> keyPanel;            ///< the panel of the three key images
    Ref<Button> rewardBtn;              ///< the rewarded button that refills the keys
    Ref<Image> bestRewardImg;           ///< picture of the best reward on offer
    std::vector<Ref<Transform>> chest;  ///< the nine chests (ChestValue, value text, button)
    std::vector<SpriteId> bestReward;   ///< pictures of shorts 6..11, by short index - 6
    Ref<GoldMoveChestRoom> goldMoveChestRoom;
    Ref<Transform> noThanks;           ///< the no-thanks button (carries a RectTransform)
    std::vector<Ref<Transform>> keys;  ///< [0..2] lit key images, [3..5] their spent images

    // ---- state of the visit (kept in view for tests, the bot and the coin display) ----------
    /// Chest values; reshuffled each time the room is enabled.
    std::array<std::int32_t, kChestCount> randomCoin{25, 50, 75, 100, 125, 150, 175, 200, 225};
    std::int32_t imageCounter = 3;      ///< key images still lit
    std::int32_t rewardCounter = 0;     ///< presses of `rewardBtn` this visit
    bool openRewardItem = false;        ///< the best-reward offer is armed
    std::int32_t openRandomSelect = 0;  ///< coin chests still to open before the best reward
    Ref<Transform> chestTransform;      ///< the chest opened last
    bool GoldCheck = false;             ///< a chest has just been opened; the coin display takes it
    bool ItemChecked = false;           ///< the chest just opened gave a short: no coin burst
    std::int32_t rewardClickCount = 0;  ///< refills granted this visit: 0, 1 or 2
    /// Scratch copy of the chest-room ownership flags, by short index - 6.
    std::vector<std::int32_t> ChestRoomItem = std::vector<std::int32_t>(12, 0);
    /// Position of the best reward among the chest-room shorts (short `sayac` + 6); 6 when every
    /// chest-room short is owned. ("sayac" is the name the scene data uses.)
    std::int32_t sayac = 0;
    std::int32_t key = 0;  ///< keys held, as read at the last chest opening

    void OnEnable() override;
    void OnDisable() override;

    /// A chest's button: spend a key and pay the chest.
    void OpenChest(ChestValue& chestValue);
    /// `rewardBtn`: ask for the key-refill video.
    void RewardKey();
    /// The ad controller's result fan-out: refills the keys for a granted video.
    void RewardedKey(RewardedAdResult result);
    /// The no-thanks button: leave for the next level (once).
    void NoThanksButton();
    /// Reshuffles `randomCoin` and writes the values onto the chests.
    void NewRandomNumber();
    /// Spends key image `x` (2, 1, 0 in that order); any other `x` does nothing.
    void KeyImageControl(std::int32_t x);
    /// Lights the three key images again.
    void AddNewKey();
    /// Forward Fisher-Yates shuffle of `dizi[0..length)` in place.
    void RandomNumber(std::int32_t* dizi, std::size_t length);
    /// A uniform integer in [0, max) from the cryptographic random source; 0 when max <= 0.
    std::int32_t RandomNumber(std::int32_t max);

    // ---- what the screen shows (read by tests) ------------------------------------------------
    /// The chest buttons that take input now.
    std::vector<Button*> TappableChests() const;
    /// The key images are on screen (a chest can be paid for).
    bool KeysOnScreen() const;

private:
    void StartNoThanksTimer();
    void FindBestReward();
    void GiveBestReward(ChestValue& chestValue, ChestOpening& opening);
    std::int32_t ChestIndexOf(const ChestValue& chestValue) const;
    /// The picture of chest-room short `index` + 6; the first picture (logged once) when the
    /// list has none for it.
    SpriteId Picture(std::int32_t index);
    bool subscribed_ = false;
    bool chestsWarned_ = false;
    bool pictureWarned_ = false;
    bool left_ = false;
};

}  // namespace hf::game
