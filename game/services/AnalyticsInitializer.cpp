/*
 * Initializes the world's analytics service from Start, doing nothing when the world has none.
 */
#include "game/services/AnalyticsInitializer.h"

#include "platform/services/Analytics.h"
#include "platform/services/Services.h"

namespace hf::game {

void AnalyticsInitializer::Start() {
    if (AnalyticsService* analytics = services().analytics) analytics->Initialize();
}

}  // namespace hf::game
