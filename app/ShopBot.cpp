/*
 * Runs a shop visit as a queue of small actions that Step works off from the front, frame by
 * frame, until one taps or has to wait. A visit opens the shop and reads the balance, then Survey
 * looks for the cheapest affordable cosmetic, Buy purchases it, and Weapons unlocks, wears and
 * closes. What a later stage does depends on what the screen shows by then, so stages are queued
 * as actions that build further actions and put them at the front. The balance and the best offer
 * pass between stages through members.
 */
#include "app/ShopBot.h"

#include <charconv>
#include <memory>
#include <utility>

#include "app/SimBot.h"
#include "game/flow/Tags.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace hf::app {

namespace {

/// Frames a visit waits for the shop to open or close before the bot gives up on it.
constexpr int kPatienceFrames = 600;

// Queued actions and bestCategory_ hold pointers into this table, so it must outlive every visit.
// The strings are parts of screen names: item 2 of the first row has its lock at "DanceItem2Lock"
// and its price under "BuyButton0".
constexpr ShopBot::Category kCosmetics[] = {
    {"TabDances", "DanceItem", 0, "dance"},
    {"TabOutfits", "ShortItem", 1, "short"},
    {"TabGlasses", "GlassesItem", 2, "glasses"},
    {"TabCaps", "CapItem", 3, "cap"},
};
// Kept apart from the cosmetics because weapons are not compared by price; Weapons looks for an
// unlock button that accepts a tap.
constexpr ShopBot::Category kWeapons{"TabWeapons", "WeaponItem", 4, "weapon"};

}  // namespace

ShopBot::ShopBot(World& world, SimBot& finger, std::function<void(const std::string&)> report)
    : world_(&world), finger_(&finger), report_(std::move(report)) {}

bool ShopBot::Showing(std::string_view name) const { return world_->Find(name) != nullptr; }

// Counting stops at the first missing number: with items 0, 1, 2 and 4 showing, the result is 3.
int ShopBot::ItemCount(const char* item) const {
    int count = 0;
    while (Showing(item + std::to_string(count))) ++count;
    return count;
}

std::int32_t ShopBot::ReadNumber(std::string_view objectName, std::string_view childName) const {
    GameObject* o = world_->Find(objectName);
    if (o == nullptr) return -1;
    const Transform* t = childName.empty() ? &o->transform() : o->transform().Find(childName);
    const Text* text = t != nullptr ? t->gameObject().GetComponent<Text>() : nullptr;
    if (text == nullptr) return -1;
    std::int32_t value = -1;
    const char* begin = text->text.data();
    const auto [end, ec] = std::from_chars(begin, begin + text->text.size(), value);
    // The whole text has to be a number: "250" gives 250, while "1,250" stops at the comma and
    // gives -1, as do an empty text and a value too large for 32 bits.
    return ec == std::errc() && end == begin + text->text.size() ? value : -1;
}

bool ShopBot::Step(std::int64_t sceneSerial) {
    if (visitedIn_ != sceneSerial) {
        // The side shop button shows only before the first shot of a level.
        GameObject* button = world_->FindWithTag(game::tags::ShopButton);
        if (button == nullptr || button->GetComponent<Button>() == nullptr ||
            !button->GetComponent<Button>()->IsInteractable()) {
            return false;
        }
        // Marked only once the shop button accepts a tap, so earlier frames of the scene try
        // again. From here on the same serial cannot plan a second visit, even if this one is
        // given up.
        visitedIn_ = sceneSerial;
        PlanVisit();
    }
    while (!actions_.empty()) {
        // Taken out before it runs: an action may put further actions at the front.
        Action action = std::move(actions_.front());
        actions_.pop_front();
        const Outcome outcome = action();
        if (outcome == Outcome::Wait) {
            // Waits are counted in a row, since any other outcome resets the count: the first 599
            // put the action back for the next frame, the 600th drops the rest of the visit.
            if (++waited_ < kPatienceFrames) {
                actions_.push_front(std::move(action));
                return true;
            }
            actions_.clear();  // the screen never came; leave it
            return false;
        }
        waited_ = 0;
        // One tap a frame: SimBot lifts the finger on its next frame, so the following action sees
        // the screen after a complete tap. Done uses up no frame and the loop goes straight on.
        if (outcome == Outcome::Tapped) return true;
    }
    return false;
}

void ShopBot::PlanVisit() {
    actions_.clear();
    waited_ = 0;
    bestPrice_ = -1;
    bestCategory_ = nullptr;
    bestItem_ = -1;
    actions_.emplace_back([this] {
        GameObject* button = world_->FindWithTag(game::tags::ShopButton);
        return button != nullptr && finger_->Tap(button->name()) ? Outcome::Tapped : Outcome::Done;
    });
    // The shop screen is up once its coin balance shows.
    actions_.emplace_back([this] {
        if (!Showing("ShopCoin")) return Outcome::Wait;
        // An unreadable balance is stored as -1; no price from 0 up is within it, so no cosmetic
        // is bought on this visit.
        coins_ = ReadNumber("ShopCoin", "");
        return Outcome::Done;
    });
    for (const Category& c : kCosmetics) Survey(c);
    actions_.emplace_back([this] {
        Buy();
        return Outcome::Done;
    });
}

void ShopBot::Survey(const Category& c) {
    const Category* category = &c;
    actions_.emplace_back(
        [this, category] { return finger_->Tap(category->tab) ? Outcome::Tapped : Outcome::Done; });
    // Queued behind the tab tap because the items can be counted only once their grid is showing.
    actions_.emplace_back([this, category] {
        // A locked item shows its lock; tapping the lock shows its price on the buy button.
        std::deque<Action> probes;
        const int count = ItemCount(category->item);
        for (int i = 0; i < count; ++i) {
            const std::string lock = category->item + std::to_string(i) + "Lock";
            if (!Showing(lock)) continue;
            probes.emplace_back(
                [this, lock] { return finger_->Tap(lock) ? Outcome::Tapped : Outcome::Done; });
            probes.emplace_back([this, category, i] {
                const std::string buy = "BuyButton" + std::to_string(category->buyButton);
                const std::int32_t price = ReadNumber(buy, "Price");
                // An unreadable price is -1 and is passed over. The strict comparison keeps the
                // first of equal offers: with 500 coins and prices 300, 200 and 200, the second
                // item wins.
                if (price >= 0 && price <= coins_ && (bestPrice_ < 0 || price < bestPrice_)) {
                    bestPrice_ = price;
                    bestCategory_ = category;
                    bestItem_ = i;
                }
                return Outcome::Done;
            });
        }
        // The probes run next, ahead of the rest of the visit.
        actions_.insert(actions_.begin(), probes.begin(), probes.end());
        return Outcome::Done;
    });
}

// The survey ends on another tab or item, so the purchase returns to the chosen tab and taps the
// lock again before pressing buy. With nothing affordable, the plan holds the weapon stage alone.
void ShopBot::Buy() {
    std::deque<Action> plan;
    if (bestCategory_ != nullptr) {
        const Category* c = bestCategory_;
        const int item = bestItem_;
        const std::int32_t price = bestPrice_;
        const std::string lock = c->item + std::to_string(item) + "Lock";
        const std::string buy = "BuyButton" + std::to_string(c->buyButton);
        plan.emplace_back(
            [this, c] { return finger_->Tap(c->tab) ? Outcome::Tapped : Outcome::Done; });
        plan.emplace_back(
            [this, lock] { return finger_->Tap(lock) ? Outcome::Tapped : Outcome::Done; });
        plan.emplace_back(
            [this, buy] { return finger_->Tap(buy) ? Outcome::Tapped : Outcome::Done; });
        plan.emplace_back([this, c, item, price, lock] {
            // Bought when the lock is gone and the balance dropped by the price.
            const std::int32_t after = ReadNumber("ShopCoin", "");
            // With 500 coins and a price of 200 the balance must now read 300. Otherwise nothing
            // is reported and coins_ keeps its old value.
            if (!Showing(lock) && after == coins_ - price) {
                coins_ = after;
                report_("{\"shop\": {\"buy\": \"" + std::string(c->label) + "\", \"item\": " +
                        std::to_string(item) + ", \"price\": " + std::to_string(price) +
                        ", \"coins_left\": " + std::to_string(after) + "}}");
            }
            return Outcome::Done;
        });
    }
    plan.emplace_back([this] {
        Weapons();
        return Outcome::Done;
    });
    actions_.insert(actions_.begin(), plan.begin(), plan.end());
}

void ShopBot::Weapons() {
    std::deque<Action> plan;
    plan.emplace_back(
        [this] { return finger_->Tap(kWeapons.tab) ? Outcome::Tapped : Outcome::Done; });
    plan.emplace_back([this] {
        // Newest first: tap each locked weapon's lock until one offers its unlock button.
        auto unlocked = std::make_shared<bool>(false);
        std::deque<Action> tries;
        for (int i = ItemCount(kWeapons.item) - 1; i >= 0; --i) {
            const std::string lock = kWeapons.item + std::to_string(i) + "Lock";
            if (!Showing(lock)) continue;
            // The flag sits behind a shared pointer because these actions run after the function
            // that queues them has returned. Once one weapon is unlocked, the remaining tries
            // finish without a tap.
            tries.emplace_back([this, lock, unlocked] {
                if (*unlocked) return Outcome::Done;
                return finger_->Tap(lock) ? Outcome::Tapped : Outcome::Done;
            });
            tries.emplace_back([this, unlocked] {
                if (*unlocked) return Outcome::Done;
                return finger_->Tap("BuyButton4") ? Outcome::Tapped : Outcome::Done;
            });
            tries.emplace_back([this, lock, i, unlocked] {
                // If the unlock button took no tap, the lock still shows and the next older weapon
                // gets its turn.
                if (*unlocked || Showing(lock)) return Outcome::Done;
                *unlocked = true;
                report_("{\"shop\": {\"unlock\": \"weapon\", \"item\": " + std::to_string(i) +
                        "}}");
                return Outcome::Done;
            });
        }
        // Wear the newest weapon owned: the newest grid item without a lock.
        tries.emplace_back([this] {
            // Locks are looked up when this action runs, so a weapon unlocked a moment ago counts
            // as owned. The choice is tapped on each visit, but worn_ outlives the visit and a
            // report goes out only when the weapon changes.
            for (int i = ItemCount(kWeapons.item) - 1; i >= 0; --i) {
                const std::string item = kWeapons.item + std::to_string(i);
                if (Showing(item + "Lock")) continue;
                if (!finger_->Tap(item)) return Outcome::Done;
                if (i != worn_) {
                    worn_ = i;
                    report_("{\"shop\": {\"wear\": \"weapon\", \"item\": " + std::to_string(i) +
                            "}}");
                }
                return Outcome::Tapped;
            }
            return Outcome::Done;
        });
        // While the wait after this tap lasts, Step returns true, which keeps SimBot from pressing
        // to aim before the shop has gone.
        tries.emplace_back(
            [this] { return finger_->Tap("ShopClose") ? Outcome::Tapped : Outcome::Done; });
        // Closed once the shop screen has gone (0.7 s after the close button).
        tries.emplace_back([this] { return Showing("ShopCoin") ? Outcome::Wait : Outcome::Done; });
        actions_.insert(actions_.begin(), tries.begin(), tries.end());
        return Outcome::Done;
    });
    actions_.insert(actions_.begin(), plan.begin(), plan.end());
}

}  // namespace hf::app
