#pragma once
// The settings panel: one row per setting (vibration, sound, music, reduced motion), each a
// toggle that stores its flag and shows its new state at once, and a close button. A tap on the
// dimmed area around the card closes it too. Opening and closing change no rule of play: the
// panel's own controls take every press while it shows.

#include <vector>

#include "game/presentation/GameSettings.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace hf {
class Image;
class Text;
}  // namespace hf

namespace hf::game {

class SettingsPanel : public Behaviour {
public:
    SettingsPanel() { SetWantsFrameHooks(false); }

    struct Row {
        Setting setting;
        Text* state = nullptr;  ///< "On" / "Off"
        Image* switchBack = nullptr;
        Image* knob = nullptr;
    };
    std::vector<Row> rows;

    void Open();
    void Close();
    void Toggle(Setting setting);
    bool showing() const;

private:
    void Refresh();
};

}  // namespace hf::game
