#pragma once
// The greedy shopper of `holdfire sim --shop greedy`. Once per level scene, before the first shot,
// it opens the shop by its side button, reads the screen as a player would (the coin balance,
// which items show a lock, the price a locked item shows when tapped, which weapons offer their
// unlock button), buys the cheapest affordable item of any tab, unlocks the newest weapon the
// level allows and wears the newest weapon owned, then closes the shop. It acts only by taps
// through the bot's finger; every purchase and unlock is reported as one JSON line.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace hf {
class World;
}

namespace hf::app {

class SimBot;

enum class ShopMode { None, Greedy };

class ShopBot {
public:
    /// `report` takes one JSON object per purchase or unlock, without a line break.
    ShopBot(World& world, SimBot& finger, std::function<void(const std::string&)> report);

    /// Called by the bot while a level is being played; true while it shops this frame (the
    /// finger is busy), false when it has nothing to do in this scene.
    bool Step(std::int64_t sceneSerial);
    /// A visit is under way (the shop may be open).
    bool Busy() const { return !actions_.empty(); }

public:
    /// Tab, grid and buy-button names of one category.
    struct Category {
        const char* tab;
        const char* item;
        int buyButton;
        const char* label;
    };

private:
    enum class Outcome { Tapped, Done, Wait };
    using Action = std::function<Outcome()>;

    void PlanVisit();
    void Survey(const Category& c);
    void Buy();
    void Weapons();
    bool Showing(std::string_view name) const;
    /// Items of the open tab's grid: `item` followed by 0, 1, ... while they show.
    int ItemCount(const char* item) const;
    std::int32_t ReadNumber(std::string_view objectName, std::string_view childName) const;

    World* world_;
    SimBot* finger_;
    std::function<void(const std::string&)> report_;
    std::int64_t visitedIn_ = -1;
    std::deque<Action> actions_;
    int waited_ = 0;
    /// The cheapest affordable item seen so far in this visit.
    std::int32_t bestPrice_ = -1;
    const Category* bestCategory_ = nullptr;
    int bestItem_ = -1;
    std::int32_t coins_ = 0;
    /// The weapon the bot last wore, -1 before its first visit.
    int worn_ = -1;
};

}  // namespace hf::app
