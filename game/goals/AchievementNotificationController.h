#pragma once
// The banner of the achievement module: writes the entry's title and plays "Appear" when the
// achievement manager announces one. Listens only while enabled.

#include "game/goals/NotificationBanner.h"

namespace hf::game {

class AchievementNotificationController : public NotificationBanner {
public:
    AchievementNotificationController();
};

}  // namespace hf::game
