#include "game/scenes/PanelDressing.h"

#include <utility>

#include "game/scenes/UiBuild.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {

/// Far larger than any screen the canvas scales to, so no strip of the level shows at the
/// edges of a wider or taller screen than the reference one.
constexpr Vec2 kBackdropSize{4000.0f, 6000.0f};
constexpr Vec4 kCardColor{0.1f, 0.12f, 0.2f, 0.94f};
constexpr Vec4 kCardEdgeColor{1.0f, 1.0f, 1.0f, 0.18f};
constexpr float kCardEdge = 6.0f;

}  // namespace

void PanelBackdrop(World& world, Transform& panel, Vec2 cardCentre, Vec2 cardSize, float dim) {
    UiImage(world, "Backdrop", panel, Vec2(0.0f), kBackdropSize, Vec4(0.0f, 0.0f, 0.0f, dim),
            false);
    // A thin light rim under the card lifts it off the dimmed level.
    Image& edge = UiImage(world, "CardEdge", panel, cardCentre, cardSize + Vec2(2.0f * kCardEdge),
                          kCardEdgeColor, false);
    edge.sprite = "panel";
    UiImage(world, "Card", panel, cardCentre, cardSize, kCardColor, false).sprite = "panel";
}

Text& PanelTitle(World& world, std::string name, Transform& panel, float y, std::string text,
                 Vec4 color) {
    Text& title =
        UiText(world, std::move(name), panel, Vec2(0.0f, y), std::move(text), Vec2(760.0f, 120.0f));
    title.fontSize = type::kTitle;
    title.color = color;
    return title;
}

Text& PanelLine(World& world, std::string name, Transform& panel, float y, std::string text) {
    Text& line =
        UiText(world, std::move(name), panel, Vec2(0.0f, y), std::move(text), Vec2(720.0f, 70.0f));
    line.fontSize = type::kSmall;
    line.color = Vec4(0.85f, 0.88f, 0.95f, 1.0f);
    return line;
}

}  // namespace hf::game
