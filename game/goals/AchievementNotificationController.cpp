/*
 * Hands the shared banner behaviour the achievement manager's event, which is static, so no
 * manager has to exist yet.
 */
#include "game/goals/AchievementNotificationController.h"

#include "game/goals/AchievementManager.h"

namespace hf::game {

AchievementNotificationController::AchievementNotificationController()
    : NotificationBanner(AchievementManager::achivementNotificationShowEvent) {}

}  // namespace hf::game
