/*
 * Watches the body material's texture name and recolours the figure only when that name changes.
 * The number at the end of the name picks the shorts, written to this mesh; the start of the name
 * picks the shirt, written to the material itself, so whatever shares that material changes with
 * it.
 */
#include "game/presentation/FigureOutfit.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/engine/GameObject.h"
#include "platform/engine/Renderable.h"

namespace hf::game {

namespace {

// The outfits' shorts, then the chest room's (stored from 6 on), so no two items look alike.
constexpr std::array<Vec4, 12> kShorts{{{0.18f, 0.2f, 0.3f, 1.0f},
                                        {0.85f, 0.55f, 0.15f, 1.0f},
                                        {0.2f, 0.6f, 0.35f, 1.0f},
                                        {0.9f, 0.9f, 0.92f, 1.0f},
                                        {0.75f, 0.2f, 0.45f, 1.0f},
                                        {0.35f, 0.3f, 0.25f, 1.0f},
                                        {0.1f, 0.65f, 0.7f, 1.0f},
                                        {0.8f, 0.15f, 0.15f, 1.0f},
                                        {0.42f, 0.47f, 0.2f, 1.0f},
                                        {0.45f, 0.7f, 0.95f, 1.0f},
                                        {0.5f, 0.3f, 0.75f, 1.0f},
                                        {0.95f, 0.8f, 0.2f, 1.0f}}};

}  // namespace

Vec4 ShortsColour(const std::string& name) {
    // Walks back from the end to where the trailing digits begin; a name without any leaves n at
    // 0.
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])) != 0) --digits;
    unsigned n = 0;
    // At most six digits are read, so n cannot overflow. "BlueShort3" gives 3, the fourth entry; a
    // name ending in 12 wraps round to the first.
    for (std::size_t i = digits; i < name.size() && i < digits + 6; ++i) {
        n = n * 10 + static_cast<unsigned>(name[i] - '0');
    }
    return kShorts[n % kShorts.size()];
}

void FigureOutfit::Awake() { mesh_ = gameObject().GetComponent<MeshRenderer>(); }

void FigureOutfit::LateUpdate() {
    if (mesh_ == nullptr || !mesh_->material) return;
    const std::string& texture = mesh_->material->mainTexture;
    // An empty name equals the initial shown_, so a figure with no texture yet keeps its colours.
    if (texture == shown_) return;
    shown_ = texture;
    mesh_->legs = ShortsColour(texture);
    // The name is already recorded as shown, so a list assigned later takes effect only at the
    // next change of name.
    if (colours == nullptr) return;
    // The first colour is the one every save starts with: the character keeps its own bright
    // shirt for it, so a new player sees the character as designed.
    if (!base_) base_ = mesh_->material->color;
    // Restored before the search, so a name that matches no later colour does not keep the
    // previous outfit's tint.
    mesh_->material->color = *base_;
    for (std::size_t i = 1; i < colours->size(); ++i) {
        const BodyColour& c = (*colours)[i];
        // Compares the start of the name without regard to case, and the first match in list order
        // wins. An empty colour name is skipped because it would match every texture.
        if (!c.name.empty() && texture.size() >= c.name.size() &&
            std::equal(c.name.begin(), c.name.end(), texture.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            mesh_->material->color = Vec4(c.tint, 1.0f);
            return;
        }
    }
}

}  // namespace hf::game
