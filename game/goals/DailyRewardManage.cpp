/*
 * Decides in Start whether a reward is due by comparing the stored date text with today's, and
 * keeps the answer in _canOpen. ClickReward pays the coins and then calls Claim, which moves the
 * day on and clears the flag in memory and in the store. Start has to run first, because the other
 * methods rely on the _day, _canOpen and today it sets.
 */
#include "game/goals/DailyRewardManage.h"

#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/services/WallClock.h"

namespace hf::game {

namespace {

void Show(const std::vector<GameObject*>& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    if (GameObject* o = list[static_cast<std::size_t>(index)]) o->SetActive(true);
}

}  // namespace

std::string DailyRewardManage::DateText() const {
    const WallClock* clock = world().services().clock;
    if (clock == nullptr) return {};
    if (test) return std::to_string(clock->Now().second);
    return clock->ShortDateText();
}

void DailyRewardManage::Start() {
    KeyValueStore& store = StoreOf(world());
    _canOpen = 0;
    today = DateText();

    if (store.HasKey(keys::DailyReward)) {
        if (store.GetString(keys::DailyReward) == today) {
            // On the same date the stored flag decides: 1 while the reward still waits, 0 after a
            // claim, so a restart does not reopen it.
            _canOpen = store.GetInt(keys::Open);
        } else {
            // Any different text counts as a new day. Open is a flag, not a count, so unclaimed
            // days do not add up, and Day stays where it was.
            store.SetString(keys::DailyReward, today);
            _canOpen = 1;
            store.SetInt(keys::Open, 1);
        }
    } else {
        store.SetString(keys::DailyReward, today);
        _day = 1;
        store.SetInt(keys::Day, 1);
        _canOpen = 1;
        store.SetInt(keys::Open, 1);
    }
    store.CreateIfMissing(keys::DailyRewardCount, 0);

    _day = store.GetInt(keys::Day, 1);
    if (_day < 1 || _day > 7) {
        Log::Warning("DailyRewardManage: stored Day ", _day, " outside 1..7; using day 1");
        _day = 1;
    }

    if (_canOpen == 0) {
        gameObject().SetActive(false);
        return;
    }
    // With _day = 3 this marks indices 0 and 1 (days 1 and 2), and claimDay index 2 is shown. With
    // _day = 1 the bound is -1 and nothing is marked.
    for (std::int32_t i = 0; i <= _day - 2; ++i) Show(claimImg, i);
    Show(claimDay, _day - 1);
    if (GameManager* gm = GameManager::instance) gm->attackPermission = AttackPermission::Open;
}

void DailyRewardManage::ClickReward(std::int32_t coin) {
    // The panel hides itself on a claim; a second press (or a bound call after it) must not pay
    // the same day twice.
    if (_canOpen == 0) {
        Log::Warning("DailyRewardManage: ClickReward with today's reward already claimed; ignored");
        return;
    }
    if (GameManager* gm = GameManager::instance) gm->attackPermission = AttackPermission::Close;
    KeyValueStore& store = StoreOf(world());
    keys::AddCoin(store, coin);
    if (store.GetInt(keys::ClaimedDay) < 6) keys::AddInt(store, keys::ClaimedDay, 1);
    Claim();
    gameObject().SetActive(false);
}

void DailyRewardManage::OpenFromButton() {
    gameObject().SetActive(true);
    // Start only switches marks on; here each one is set both ways, so the old marks go off once
    // the cycle has wrapped to day 1.
    for (std::size_t i = 0; i < claimImg.size(); ++i) {
        if (claimImg[i] != nullptr)
            claimImg[i]->SetActive(static_cast<std::int32_t>(i) <= _day - 2);
    }
    if (_canOpen != 0) Show(claimDay, _day - 1);
    if (closeButton != nullptr) closeButton->SetActive(_canOpen == 0);
}

void DailyRewardManage::CloseFromButton() {
    if (_canOpen != 0) return;
    gameObject().SetActive(false);
}

void DailyRewardManage::Claim() {
    KeyValueStore& store = StoreOf(world());
    _day = _day >= 7 ? 1 : _day + 1;
    store.SetInt(keys::Day, _day);
    _canOpen = 0;
    store.SetInt(keys::Open, 0);
    store.SetString(keys::DailyReward, today);
}

}  // namespace hf::game
