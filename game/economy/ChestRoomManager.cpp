/*
 * Runs a visit to the chest room. Enabling it shuffles the coin values onto the chests, shows the
 * best reward on offer and listens for rewarded-ad results. OpenChest spends a stored key, pays
 * coins or a short and raises the opening event; at zero keys it brings up the refill button and,
 * after a delay, the no-thanks button. RewardKey asks for a video and RewardedKey refills the keys
 * once it has finished. These steps share the key count in the store; `key` is only the copy made
 * by the last OpenChest.
 */
#include "game/economy/ChestRoomManager.h"

#include <cstdlib>
#include <utility>

#include "game/economy/ChestValue.h"
#include "game/economy/GoldMoveChestRoom.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StoredRange.h"
#include "game/services/Events.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TimedSequence.h"
#include "platform/services/RandomSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

constexpr float kNoThanksWait = 3.0f;
constexpr Vec2 kNoThanksPosition{-1.4f, -690.7763f};
constexpr float kBestRewardScale = 1.7f;

// A reference that resolves to nothing is skipped, so a field left unset in the prefab does not
// stop the rest of a step.
void Show(const Ref<Transform>& object, bool on) {
    if (Transform* t = object.get()) t->gameObject().SetActive(on);
}

// Tests the whole parent chain, so a panel that is on but sits under a hidden parent counts as not
// showing.
bool Showing(const Ref<Transform>& object) {
    const Transform* t = object.get();
    return t != nullptr && t->gameObject().activeInHierarchy();
}

// Gives null both for a missing chest object and for one without a ChestValue, so callers need a
// single test.
ChestValue* ValueOf(const Ref<Transform>& chest) {
    Transform* t = chest.get();
    return t != nullptr ? t->gameObject().GetComponent<ChestValue>() : nullptr;
}

}  // namespace

// ---- entering and leaving -------------------------------------------------------------------

void ChestRoomManager::OnEnable() {
    // Three images are lit again, so the first opening passes 2 to KeyImageControl, which spends
    // the first image.
    imageCounter = 3;
    if (Button* b = rewardBtn.get()) b->gameObject().SetActive(false);
    NewRandomNumber();
    if (AdPort* ads = FlowLinks::Of(world()).ads()) {
        ads->RewardedResults().Subscribe(this, [this](RewardedAdResult r) { RewardedKey(r); });
        // Remembers that a subscription was really made; without an ad port there is nothing for
        // OnDisable to undo.
        subscribed_ = true;
    }
    FindBestReward();
}

void ChestRoomManager::OnDisable() {
    if (!subscribed_) return;
    // The port is looked up again because it may be absent by now; the flag is cleared either way,
    // so the next enable starts afresh.
    if (AdPort* ads = FlowLinks::Of(world()).ads()) ads->RewardedResults().Unsubscribe(this);
    subscribed_ = false;
}

void ChestRoomManager::NewRandomNumber() {
    RandomNumber(randomCoin.data(), randomCoin.size());
    if (chest.size() < static_cast<std::size_t>(kChestCount) && !chestsWarned_) {
        chestsWarned_ = true;
        Log::Error("ChestRoomManager: ", chest.size(), " chests listed, ", kChestCount,
                   " expected; the missing ones are skipped");
    }
    // Stops at the shorter of the two lists, so a short chest list leaves the remaining shuffled
    // values unused.
    for (std::size_t i = 0; i < randomCoin.size() && i < chest.size(); ++i) {
        Transform* t = chest[i].get();
        if (t == nullptr) continue;
        if (Text* label = t->gameObject().GetComponentInChildren<Text>(true)) {
            label->text = std::to_string(randomCoin[i]);
        }
        // Must match the number on the label: OpenChest pays `value`, not the text the player
        // sees.
        if (ChestValue* value = ValueOf(chest[i])) value->value = randomCoin[i];
    }
}

void ChestRoomManager::FindBestReward() {
    // The search always starts from the first chest-room short, so `sayac` is the best reward's
    // own position however often the room is opened in one scene.
    if (ChestRoomItem.size() < static_cast<std::size_t>(kShortCount)) {
        ChestRoomItem.resize(static_cast<std::size_t>(kShortCount), 0);
    }
    const KeyValueStore& store = StoreOf(world());
    for (std::int32_t i = 0; i < kShortCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // In `keys::` the name before the colons can only be a namespace or type, so the member
        // list `keys` does not hide the key names.
        ChestRoomItem[at] = store.GetInt(keys::ShortShopBuyId(kFirstShort + i));
        if (ChestRoomItem[at] == 0) {
            // The lowest unowned short wins. With shorts 6 and 7 owned and 8 not, `sayac` becomes
            // 2 and picture 2 is shown; flags after that position are not read.
            sayac = i;
            if (Image* picture = bestRewardImg.get()) picture->sprite = Picture(i);
            return;
        }
    }
    // One past the last position means nothing is left to win; the picture is left as it was.
    sayac = kShortCount;
}

SpriteId ChestRoomManager::Picture(std::int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < bestReward.size()) {
        return bestReward[static_cast<std::size_t>(index)];
    }
    if (!pictureWarned_) {
        pictureWarned_ = true;
        Log::Warning("ChestRoomManager: no best-reward picture for chest-room short ",
                     kFirstShort + index, " (", bestReward.size(),
                     " pictures); the first is shown");
    }
    return bestReward.empty() ? SpriteId() : bestReward.front();
}

// ---- the shuffle ----------------------------------------------------------------------------

std::int32_t ChestRoomManager::RandomNumber(std::int32_t max) {
    // Also keeps the modulo below from dividing by zero.
    if (max <= 0) return 0;
    const auto bytes = services().random->CryptoBytes4();
    const std::uint32_t bits =
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    // The bytes read as a signed little-endian integer; its magnitude is taken in 64 bits because
    // the most negative value has no 32-bit magnitude.
    const auto drawn = static_cast<std::int64_t>(static_cast<std::int32_t>(bits));
    // Four bytes of 0xFF read as -1, so the magnitude is 1 and a `max` of 9 gives 1. The most
    // negative value becomes 2147483648 here without overflowing.
    const std::int64_t magnitude = drawn < 0 ? -drawn : drawn;
    return static_cast<std::int32_t>(magnitude % max);
}

void ChestRoomManager::RandomNumber(std::int32_t* dizi, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        // Picks from the places not yet fixed, `i` to `length` - 1. For nine values the first pass
        // draws from 0..8, and the last draws from a single place and swaps the value with itself.
        const auto j =
            i + static_cast<std::size_t>(RandomNumber(static_cast<std::int32_t>(length - i)));
        std::swap(dizi[i], dizi[j]);
    }
}

// ---- opening a chest ------------------------------------------------------------------------

void ChestRoomManager::OpenChest(ChestValue& chestValue) {
    KeyValueStore& store = StoreOf(world());
    // Read afresh on each call because a refill writes only the store and leaves `key` at its old
    // value.
    key = StoredChestKeys(world());
    if (key == 0) {
        Log::Error("Finish Key!!");
    } else if (chestValue.opened()) {
        // The button stops taking input once the chest is open; a second call pays nothing.
        Log::Warning("ChestRoomManager: chest already opened; nothing paid");
        return;
    } else {
        chestTransform = &chestValue.transform();
        GoldCheck = true;
        ChestOpening opening;
        opening.chestIndex = ChestIndexOf(chestValue);
        opening.value = chestValue.value;
        // While the offer is armed, coin chests are used up first. With `openRandomSelect` at 2,
        // two chests pay coins here and the third falls through to the best-reward branch.
        if (openRewardItem && openRandomSelect > 0) {
            openRandomSelect -= 1;
            keys::AddCoin(store, chestValue.value);
            opening.coinsPaid = chestValue.value;
            chestValue.Open();
            if (GoldMoveChestRoom* gold = goldMoveChestRoom.get()) gold->coin = chestValue.value;
            key -= 1;
            store.SetInt(keys::ChestKeys, key);
        } else if (openRewardItem) {
            if (Text* label = chestValue.gameObject().GetComponentInChildren<Text>(true)) {
                // The coin label is hidden because this chest pays no coins; its enlarged image
                // will carry the picture of the short instead.
                label->gameObject().SetActive(false);
            }
            if (Image* img = chestValue.img.get()) {
                img->transform().SetLocalScale(Vec3(kBestRewardScale));
            }
            // Disarmed before the reward is given, so every later chest takes the plain coin
            // branch until a first refill arms the offer again.
            openRewardItem = false;
            chestValue.Open();
            GiveBestReward(chestValue, opening);
            // The key is spent even when every short is owned and GiveBestReward finds nothing to
            // give.
            key -= 1;
            store.SetInt(keys::ChestKeys, key);
        } else {
            // No offer is armed, either because no refill has armed one or because the best reward
            // has been given: the chest simply pays its coins.
            key -= 1;
            store.SetInt(keys::ChestKeys, key);
            chestValue.Open();
            keys::AddCoin(store, chestValue.value);
            opening.coinsPaid = chestValue.value;
            if (GoldMoveChestRoom* gold = goldMoveChestRoom.get()) gold->coin = chestValue.value;
        }
        imageCounter -= 1;
        // Runs after the decrement, so three openings pass 2, 1 and 0.
        KeyImageControl(imageCounter);
        opening.keysLeft = key;
        // Raised last, when the store, the key images and `opening` all reflect the finished
        // opening. A refused call raises nothing.
        OnChestOpened(world()).Raise(opening);
    }
    // Stands outside the chain above, so it runs after the chest that spent the last key and also
    // when a chest is pressed with no key at all.
    if (key == 0) {
        Show(keyPanel, false);
        if (Button* b = rewardBtn.get()) b->gameObject().SetActive(true);
        StartNoThanksTimer();
    }
}

void ChestRoomManager::GiveBestReward(ChestValue& chestValue, ChestOpening& opening) {
    // The best-reward chest pays no coins, so no coin burst plays for it, short or not.
    ItemChecked = true;
    if (ChestRoomItem.size() < static_cast<std::size_t>(kShortCount)) {
        ChestRoomItem.resize(static_cast<std::size_t>(kShortCount), 0);
    }
    KeyValueStore& store = StoreOf(world());
    // Searches the store again rather than trusting `sayac`, so the short given is the lowest one
    // unowned at this moment.
    for (std::int32_t i = 0; i < kShortCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::int32_t shortId = kFirstShort + i;
        const std::string buyKey = keys::ShortShopBuyId(shortId);
        ChestRoomItem[at] = store.GetInt(buyKey);
        if (ChestRoomItem[at] != 0) continue;
        sayac = i;
        store.SetInt(buyKey, 1);
        // The new short is also stored as the current choice, not just as owned.
        store.SetInt(keys::ShortShopValue, shortId);
        // Fetched once and used for both images, so the offer and the opened chest show the same
        // short.
        const SpriteId picture = Picture(i);
        if (Image* best = bestRewardImg.get()) best->sprite = picture;
        if (Image* img = chestValue.img.get()) img->sprite = picture;
        ChestRoomItem[at] = store.GetInt(buyKey);
        opening.shortGiven = shortId;
        return;
    }
    // Reached only when no short was free; `shortGiven` keeps its default of -1, which tells
    // listeners that nothing was given.
    sayac = kShortCount;
    Log::Info("ChestRoomManager: every chest-room short is owned; the best-reward chest is empty");
}

void ChestRoomManager::KeyImageControl(std::int32_t x) {
    // Keeps `lit` within 0..2. For `x` of 2 the lit image 0 is hidden and its spent image 3 shown;
    // for `x` of 0 the pair is 2 and 5.
    if (x < 0 || x > 2) return;
    const auto lit = static_cast<std::size_t>(2 - x);
    if (lit < keys.size()) Show(keys[lit], false);
    if (lit + 3 < keys.size()) Show(keys[lit + 3], true);
}

void ChestRoomManager::AddNewKey() {
    // Undoes three KeyImageControl steps at once: the lit images 0..2 come on and the spent images
    // 3..5 go off.
    for (std::size_t i = 0; i < keys.size() && i < 6; ++i) Show(keys[i], i < 3);
}

std::int32_t ChestRoomManager::ChestIndexOf(const ChestValue& chestValue) const {
    for (std::size_t i = 0; i < chest.size(); ++i) {
        // Compares addresses, so it finds this very chest even when another has the same coin
        // value.
        if (ValueOf(chest[i]) == &chestValue) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// ---- rewarded keys --------------------------------------------------------------------------

void ChestRoomManager::RewardKey() {
    GameManager* gm = GameManager::instance;
    if (gm == nullptr) {
        Log::Error("ChestRoomManager: no game manager; no key video can be asked for");
        return;
    }
    // Marks the request as the chest room's; RewardedKey ignores results that arrive under another
    // controller value.
    gm->rewardController = RewardController::ChestRoom;
    Show(noThanks, false);
    gm->RequestRewarded();
    // Presses are counted; the button stops taking input once the second refill is granted, not
    // at the second press: a press that found no video must not cost the player a refill.
    rewardCounter += 1;
    // Without a video (none loaded, skipped, failed) the no-thanks button must come back, or the
    // room would have no way out; a granted refill hides it again.
    StartNoThanksTimer();
}

void ChestRoomManager::RewardedKey(RewardedAdResult result) {
    GameManager* gm = GameManager::instance;
    if (result != RewardedAdResult::Finished || gm == nullptr || gm->gameState != GameState::Win ||
        gm->rewardController != RewardController::ChestRoom) {
        return;
    }
    // Set before the refill guard, so a repeated result still marks the video as watched.
    gm->isRewardedAdWatchedAfterGameEnd = true;
    // One refill per press of the reward button: a repeated grant of the same video pays once.
    if (rewardClickCount >= 2 || rewardClickCount >= rewardCounter) return;
    // OpenChest hid the panel when the last key went, so it has to return before its images can be
    // seen.
    Show(keyPanel, true);
    AddNewKey();
    if (Button* b = rewardBtn.get()) b->gameObject().SetActive(false);
    Show(noThanks, false);
    KeyValueStore& store = StoreOf(world());
    if (rewardClickCount == 0) {
        // Only the first refill draws a place and arms the best-reward offer; the second just adds
        // keys.
        openRandomSelect = services().random->Range(1, 3);
        openRewardItem = true;
        store.SetInt(keys::ChestKeys, 3);
        imageCounter = 3;
        rewardClickCount = 1;
        Events::ChestKeysRewardA(world());
    } else {
        rewardClickCount = 2;
        // Two refills are the limit, so the button stops taking input even though the next empty
        // key count will show it again.
        if (Button* refill = rewardBtn.get()) refill->interactable = false;
        store.SetInt(keys::ChestKeys, 3);
        imageCounter = 3;
        Events::ChestKeysRewardB(world());
    }
}

void ChestRoomManager::StartNoThanksTimer() {
    // Reads the stored keys rather than `key`, which a refill leaves at 0 until the next chest:
    // the button must not come back over three fresh keys.
    StartSequence()
        .Wait(kNoThanksWait)
        .Then([this] {
            Transform* t = noThanks.get();
            if (t == nullptr) return;
            if (auto* rect = t->gameObject().GetComponent<RectTransform>()) {
                rect->SetAnchoredPosition(kNoThanksPosition);
            }
            t->gameObject().SetActive(true);
            // With keys in the store, from a refill granted during the wait, the button goes
            // straight back to hidden.
            if (StoredChestKeys(world()) > 0) t->gameObject().SetActive(false);
        })
        .Wait(kNoThanksWait)
        .Then([this] {
            // A second look, six seconds after the start, shows the button if the keys are at zero
            // by then, even when the first look hid it.
            if (StoredChestKeys(world()) == 0) Show(noThanks, true);
        });
}

// ---- leaving --------------------------------------------------------------------------------

void ChestRoomManager::NoThanksButton() {
    // A second tap before the next scene loads must not advance the level twice.
    if (left_) return;
    // Set before anything else happens, so a call arriving during the steps below returns at once.
    left_ = true;
    if (LevelManager* lm = LevelManager::instance) {
        lm->ShowAD();
    } else {
        Log::Error("ChestRoomManager: no level manager; the level cannot be left");
    }
    const GameManager* gm = GameManager::instance;
    // A daily quest is not part of the level sequence, so leaving it does not touch the stored
    // level.
    if (gm != nullptr && gm->currentLevel == LevelState::DailyQuest) return;
    KeyValueStore& store = StoreOf(world());
    keys::AddInt(store, keys::Level, 1);
    // Saved at once, so the advance does not wait for some later save.
    store.Save();
}

// ---- read by the bot ------------------------------------------------------------------------

std::vector<Button*> ChestRoomManager::TappableChests() const {
    std::vector<Button*> out;
    for (const Ref<Transform>& c : chest) {
        ChestValue* value = ValueOf(c);
        Button* b = value != nullptr ? value->button() : nullptr;
        // Chests that are missing, have no ChestValue or button, or no longer take input are left
        // out, so the list can be empty.
        if (b != nullptr && b->IsInteractable()) out.push_back(b);
    }
    return out;
}

bool ChestRoomManager::KeysOnScreen() const { return Showing(keyPanel); }

}  // namespace hf::game
