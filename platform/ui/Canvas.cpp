#include "platform/ui/Canvas.h"

#include "platform/engine/World.h"
#include "platform/ui/UiModule.h"

namespace hf {

void Canvas::Awake() { world().Module<UiModule>(); }

}  // namespace hf
