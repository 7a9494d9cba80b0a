#pragma once
// The settings panel of a level scene, opened by the settings button.

namespace hf {
class Button;
class World;
}  // namespace hf

namespace hf::game {

/// Builds the panel on its own canvas above the play interface, hidden, and binds `open`.
void BuildSettingsPanel(World& world, Button& open);

}  // namespace hf::game
