#pragma once
// The banner that announces a completed daily challenge: writes the title and plays "Appear".
// Listens only while enabled. Spelling "Challange" kept on purpose (scene data uses it).

#include "game/goals/NotificationBanner.h"

namespace hf::game {

class DailyChallangeNotificationController : public NotificationBanner {
public:
    DailyChallangeNotificationController();
};

}  // namespace hf::game
