#pragma once
// What a figure shows, chosen from the game's animator parameters and handed to the renderer
// through the figure's Animator (pose, danceStyle, throwing). Every figure built by the prefabs
// carries one; the renderer knows none of the parameter names.

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"

namespace hf::game {

/// The pose the parameters ask for, in the order one wins over another. `dead` and `won` are
/// the latches of the death ("dead" / "die") and "win" triggers kept by FigurePoseDriver.
FigurePose ChooseFigurePose(const Animator& animator, bool dead, bool won);

class FigurePoseDriver : public Behaviour {
public:
    /// Aims with the gun held low (the boss's larger figure) instead of at shoulder height.
    bool hipAim = false;

    void Awake() override;
    void LateUpdate() override;

private:
    Animator* anim_ = nullptr;
    // Triggers are read by their counts, never consumed: what the game sees of them stays the
    // same whatever is drawn.
    int deadCount_ = 0, dieCount_ = 0, respawnCount_ = 0, winCount_ = 0;
    bool dead_ = false, won_ = false;
};

}  // namespace hf::game
