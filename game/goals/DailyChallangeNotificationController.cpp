/*
 * Hands the tracker's static completion event to the shared banner base, which does the listening
 * and display.
 */
#include "game/goals/DailyChallangeNotificationController.h"

#include "game/goals/DailyChallangeManager.h"

namespace hf::game {

DailyChallangeNotificationController::DailyChallangeNotificationController()
    : NotificationBanner(DailyChallangeManager::achivementNotificationShowEvent) {}

}  // namespace hf::game
