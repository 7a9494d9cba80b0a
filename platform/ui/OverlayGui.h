#pragma once
// The immediate-mode overlay: buttons drawn over everything in screen pixels (origin at the top
// left of the window, y down), by a call made during the frame, every frame they should show.
//
// Contract: Button(rect, ...) records the button so the renderer draws it after this frame, and
// returns true in the frame where a tap lands in the rectangle (the touch went down and came up
// inside it, ending this frame). The records of a frame replace those of the frame before.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hf {

class TouchInput;
class World;

class OverlayGui {
public:
    struct Command {
        UiRect rect;  // screen pixels, y down
        SpriteId image;
        std::string label;
    };

    explicit OverlayGui(World& world) : world_(&world) {}

    bool Button(UiRect pixels, SpriteId image, std::string label = {});
    /// What to draw: the buttons recorded in the latest frame.
    const std::vector<Command>& commands() const;
    /// A tap of this frame landed on an overlay button (canvas buttons beneath then ignore it).
    bool tookClickThisFrame() const;

private:
    void StartFrameIfNew();

    World* world_;
    std::int64_t frame_ = -1;
    std::vector<Command> commands_;
    bool tookClick_ = false;
};

}  // namespace hf
