/*
 * Polls the held key each frame and requests a capture; without a keyboard module or a screenshot
 * service it does nothing.
 */
#include "game/presentation/ekran.h"

#include "platform/services/ScreenshotService.h"
#include "platform/services/Services.h"

namespace hf::game {

void ekran::Update() {
    const KeyboardInput* keys = world().FindModule<KeyboardInput>();
    if (keys == nullptr || !keys->GetKey(key)) return;
    if (ScreenshotService* shot = services().screenshot) shot->Capture(kFileName);
}

}  // namespace hf::game
