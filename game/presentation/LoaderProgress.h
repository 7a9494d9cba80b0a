#pragma once
// The start-up screen's progress bar: it fills with the loader's wait, from empty on the first
// frame to full when the saved level opens, so the player sees the start moving. Presentation
// only: the loader keeps its own time.

#include "platform/engine/Component.h"

namespace hf {
class Image;
}

namespace hf::game {

class LoaderProgress : public Behaviour {
public:
    /// The filled image; its fill amount is the share of the wait gone by.
    Image* fill = nullptr;
    /// The wait it shows, game seconds (the loader's).
    float seconds = 1.0f;

    void Start() override;
    void Update() override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace hf::game
