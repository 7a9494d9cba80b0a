/*
 * Builds the settings card on a canvas of its own and wires it to the button that opens it. The
 * SettingsPanel component is added first because every click handler calls into it and each row
 * hands it pointers to the widgets that show a setting's state. Children are laid down from back
 * to front: dimmed area, card, then content.
 */
#include "game/scenes/SettingsPrefab.h"

#include <array>
#include <string>
#include <string_view>

#include "game/presentation/PlayerWords.h"
#include "game/presentation/SettingsPanel.h"
#include "game/presentation/UiPalette.h"
#include "game/scenes/PanelDressing.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/prefabs/PrefabParts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hf::game {

void BuildSettingsPanel(World& world, Button& open) {
    GameObject& canvas = ScreenCanvas(world, "SettingsCanvas", 20);
    GameObject& panelObject =
        UiElement(world, "SettingsPanel", canvas.transform(), Vec2(0.0f), kDesignScreen);
    auto& panel = panelObject.AddComponent<SettingsPanel>();
    Transform& root = panelObject.transform();
    // A tap anywhere off the card closes the panel; the dimmed area is a control, so it is
    // never a press of the fight either.
    Button& outside =
        UiButton(world, "SettingsOutside", root, Vec2(0.0f), Vec2(4000.0f, 6000.0f), "");
    // Without a sprite or label the button is a plain dark sheet, larger than the screen so that
    // it covers wider or taller ones too.
    outside.gameObject().GetComponent<Image>()->sprite.clear();
    outside.gameObject().GetComponent<Image>()->color = Vec4(0.0f, 0.0f, 0.0f, 0.62f);
    outside.onClick.Subscribe(&panel, [&panel] { panel.Close(); });
    const Vec2 cardSize(860.0f, 1000.0f);
    UiImage(world, "SettingsCard", root, Vec2(0.0f), cardSize, Vec4(0.1f, 0.12f, 0.2f, 0.97f))
        .sprite = "panel";  // takes touches, so a tap on the card does not close it
    UiIcon(world, "SettingsIcon", root, Vec2(-250.0f, 400.0f), 80.0f, "gear", kPanelGold);
    PanelTitle(world, "SettingsTitle", root, 400.0f, std::string(words::Settings), kPanelGold);

    struct SettingRow {
        Setting setting;
        std::string_view word;
        const char* icon;
        std::string_view name;  ///< the switch's object name
    };
    static constexpr std::array<SettingRow, 4> kRows{{
        {Setting::Vibration, words::Vibration, "vibration", "VibrationToggle"},
        {Setting::Sound, words::Sound, "sound", "SoundToggle"},
        {Setting::Music, words::Music, "music", "MusicToggle"},
        {Setting::ReducedMotion, words::ReducedMotion, "motion", "ReducedMotionToggle"},
    }};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const SettingRow& row = kRows[i];
        // Rows sit at 250, 100, -50 and -200. A fifth would land at -350, on top of the Close
        // button, which spans -315 to -445, so adding a setting also means moving the layout.
        const float y = 250.0f - 150.0f * static_cast<float>(i);
        const std::string n = std::to_string(i);
        UiIcon(world, "SettingIcon" + n, root, Vec2(-350.0f, y), 72.0f, row.icon,
               Vec4(0.9f, 0.92f, 1.0f, 1.0f));
        Text& label = UiText(world, "SettingLabel" + n, root, Vec2(-90.0f, y),
                             std::string(row.word), Vec2(400.0f, 80.0f));
        label.fontSize = type::kBody;
        label.alignment = TextAlignment::MiddleLeft;
        label.color = kUiLight;
        // The switch: a track that turns green, a knob that travels, the state word beside it.
        Button& toggle =
            UiButton(world, std::string(row.name), root, Vec2(250.0f, y), Vec2(150.0f, 80.0f), "");
        Image& track = *toggle.gameObject().GetComponent<Image>();
        // A child of the switch, so its position is relative to the track's centre. It starts
        // centred and the state word starts empty; neither shows a real value yet.
        Image& knob =
            UiIcon(world, "Knob", toggle.transform(), Vec2(0.0f), 66.0f, "circle", Vec4(1.0f));
        Text& state = UiText(world, "State", root, Vec2(375.0f, y), "", Vec2(90.0f, 70.0f));
        state.fontSize = type::kSmall;
        state.color = kUiLight;
        const Setting setting = row.setting;
        // The setting is captured by value because clicks come long after this loop's locals are
        // gone.
        toggle.onClick.Subscribe(&panel, [&panel, setting] { panel.Toggle(setting); });
        panel.rows.push_back({setting, &state, &track, &knob});
    }
    Button& close = UiButton(world, "SettingsClose", root, Vec2(0.0f, -380.0f),
                             Vec2(420.0f, 130.0f), std::string(words::Close));
    close.onClick.Subscribe(&panel, [&panel] { panel.Close(); });
    // Hidden only once everything is built and wired. The opening button lies outside this panel,
    // so it can still bring the panel back while it is inactive.
    panelObject.SetActive(false);
    open.onClick.Subscribe(&panel, [&panel] { panel.Open(); });
}

}  // namespace hf::game
