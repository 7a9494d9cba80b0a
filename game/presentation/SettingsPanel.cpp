/*
 * Shows or hides its own object and draws its rows from GameSettings, holding no copy of the
 * values. Opening and toggling both end in Refresh, which redraws every row.
 */
#include "game/presentation/SettingsPanel.h"

#include <string>

#include "game/presentation/PlayerWords.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hf::game {

namespace {
constexpr Vec4 kSwitchOn{0.25f, 0.8f, 0.35f, 1.0f};
constexpr Vec4 kSwitchOff{0.35f, 0.37f, 0.45f, 1.0f};
/// The knob's travel from the switch's centre, reference units.
constexpr float kKnobTravel = 40.0f;
}  // namespace

bool SettingsPanel::showing() const { return gameObject().activeSelf(); }

void SettingsPanel::Open() {
    gameObject().SetActive(true);
    // Settings may have changed while the panel was hidden, so the rows are redrawn on each
    // opening.
    Refresh();
}

void SettingsPanel::Close() { gameObject().SetActive(false); }

void SettingsPanel::Toggle(Setting setting) {
    GameSettings::Of(world()).Toggle(setting);
    // Comes after the store is written, because the rows are read back from it.
    Refresh();
}

void SettingsPanel::Refresh() {
    const GameSettings& settings = GameSettings::Of(world());
    // Each part of a row is optional, so a row may have a label without a switch.
    for (const Row& row : rows) {
        const bool on = settings.IsOn(row.setting);
        if (row.state != nullptr) row.state->text = std::string(on ? words::On : words::Off);
        if (row.switchBack != nullptr) row.switchBack->color = on ? kSwitchOn : kSwitchOff;
        if (row.knob != nullptr) {
            if (auto* rect = row.knob->gameObject().GetComponent<RectTransform>()) {
                // On puts the knob at x = 40, off at x = -40.
                rect->SetAnchoredPosition(Vec2(on ? kKnobTravel : -kKnobTravel, 0.0f));
            }
        }
    }
}

}  // namespace hf::game
