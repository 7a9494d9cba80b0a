#include "game/presentation/LoaderProgress.h"

#include "platform/engine/GameTime.h"
#include "platform/ui/Image.h"

namespace hf::game {

void LoaderProgress::Start() {
    elapsed_ = 0.0f;
    if (fill != nullptr) fill->SetFillAmount(0.0f);
}

void LoaderProgress::Update() {
    elapsed_ += time().deltaTime;
    // A wait of zero or less is over at once; the fill clamps the share to 0..1.
    if (fill != nullptr) fill->SetFillAmount(seconds > 0.0f ? elapsed_ / seconds : 1.0f);
}

}  // namespace hf::game
