// Every text of every panel of a level scene (the play interface, settings, daily panels, shop,
// chest room, end-of-level panels; hidden ones too) at the three supported phone sizes: it fits
// its box without being cut, stays on screen and inside its button, reads at 14 CSS pixels or
// more on a 360-wide phone, and is a word for players, never an object or scene name.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/economy/ShopManager.h"
#include "game/flow/Keys.h"
#include "game/player/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SnapScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/LogExpectations.h"

namespace hf::test {
namespace {

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{360, 640}, {540, 960}, {1080, 2400}};

class InterfaceTextTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        if (!std::ifstream(FontAtlas::kDefaultFontPath)) GTEST_SKIP() << "font not installed";
        ASSERT_TRUE(font.LoadFile(FontAtlas::kDefaultFontPath));
    }

    /// Looks like a name from the code or the scene data rather than a word: underscores,
    /// capitals inside a word ("ShopBtn"), digits stuck to letters ("LEVEL1").
    static bool LooksLikeAName(const std::string& s) {
        if (s.find('_') != std::string::npos) return true;
        for (std::size_t i = 1; i < s.size(); ++i) {
            const bool prevLetter = std::isalpha(static_cast<unsigned char>(s[i - 1])) != 0;
            if (std::islower(static_cast<unsigned char>(s[i - 1])) != 0 &&
                std::isupper(static_cast<unsigned char>(s[i])) != 0)
                return true;
            if (prevLetter && std::isdigit(static_cast<unsigned char>(s[i])) != 0) return true;
        }
        return false;
    }

    /// Items of a snapping row lie off screen until scrolled to; they are checked on their card.
    static bool InScrollingRow(const Text& text) {
        return text.gameObject().GetComponentInParent<SnapScrollView>() != nullptr;
    }

    bool OnWorldCanvas(const Text& text) const {
        const Canvas* canvas = text.gameObject().GetComponentInParent<Canvas>();
        return canvas == nullptr || canvas->worldSpace;
    }

    /// Every problem of every screen-space text of the scene now, one line each.
    std::vector<std::string> Problems(const std::string& scene) {
        std::set<std::string> objectNames;
        for (GameObject* o : world->AllObjects()) objectNames.insert(o->name());
        std::vector<std::string> problems;
        UiModule& ui = world->Module<UiModule>();
        for (const Size& size : kSizes) {
            ui.SetScreenSize(size.width, size.height);
            const std::string at =
                scene + " " + std::to_string(size.width) + "x" + std::to_string(size.height) + ": ";
            for (Text* text : world->FindObjectsOfType<Text>(true)) {
                if (OnWorldCanvas(*text) || text->text.empty()) continue;
                const RectTransform* rect = text->rectTransform();
                if (rect == nullptr) continue;
                const std::string where =
                    at + text->gameObject().name() + " \"" + text->text + "\" ";
                const UiRect box = ui.ScreenRect(*rect);
                const FittedText fit = font.Fit(text->text, text->fontSize * ui.scale(), box.size(),
                                                text->minFontSize * ui.scale());
                if (fit.overflows) problems.push_back(where + "overflows its box");
                if (fit.truncated) problems.push_back(where + "is cut short");
                const float cssPixels = fit.size * 360.0f / static_cast<float>(size.width);
                if (cssPixels < 14.0f - 0.01f)
                    problems.push_back(where + "reads at " + std::to_string(cssPixels) + " px");
                // The glyph block, centred as the renderer aligns it, must be on screen.
                const UiRect area = ui.gameArea();
                const Vec2 c = box.center();
                const Vec2 half = 0.5f * fit.extent;
                if (!InScrollingRow(*text) &&
                    (c.x - half.x < area.min.x - 1.0f || c.x + half.x > area.max.x + 1.0f ||
                     c.y - half.y < area.min.y - 1.0f || c.y + half.y > area.max.y + 1.0f))
                    problems.push_back(where + "runs off the screen");
                if (const Button* button = text->gameObject().GetComponentInParent<Button>()) {
                    const auto* face = button->gameObject().GetComponent<RectTransform>();
                    const UiRect b = ui.ScreenRect(*face);
                    if (c.x - half.x < b.min.x - 1.0f || c.x + half.x > b.max.x + 1.0f ||
                        c.y - half.y < b.min.y - 1.0f || c.y + half.y > b.max.y + 1.0f)
                        problems.push_back(where + "spills out of its button");
                }
                if (size.width == kSizes[0].width) {
                    if ((objectNames.count(text->text) != 0 && LooksLikeAName(text->text)) ||
                        world->sceneList().ByName(text->text) != nullptr)
                        problems.push_back(where + "shows an object or scene name");
                }
            }
        }
        return problems;
    }

    FontAtlas font;
};

TEST_F(InterfaceTextTest, EveryTextOfEveryPanelFitsAndIsAWordForPlayers) {
    // The start-up screen, a normal level (with the chest room) and a boss level.
    const int scenes[] = {0, 1, 121};
    // The loader's ad controller runs without the build's ad-unit identifiers.
    test::AllowLogLine(LogLevel::Warning, "no valid ad-unit identifiers configured");
    for (int index : scenes) {
        store.Clear();
        store.SetInt(game::keys::Level, 12);
        store.SetInt(game::keys::Coin, 120);
        Load(index);
        world->Step(1.0f / 60.0f);
        // The shop writes its tiles' captions and prices while it shows: open it for a frame.
        if (auto* player = world->FindObjectOfType<game::PlayerController>()) player->OpenStore();
        world->Step(1.0f / 60.0f);
        const std::vector<std::string> problems = Problems(SceneName(index));
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

TEST_F(InterfaceTextTest, TheLevelTitleNamesTheLevelAsPlayersKnowIt) {
    struct Case {
        const char* scene;
        const char* title;
    };
    // The day's quest is played beside the progression: it is not "Level 12".
    const Case cases[] = {
        {"Level_2", "Level 12"}, {"NewBossLevel1", "Boss"}, {"DailyQuest_Monday", "Daily quest"}};
    for (const Case& c : cases) {
        store.Clear();
        store.SetInt(game::keys::Level, 12);
        Load(c.scene);
        world->Step(1.0f / 60.0f);
        GameObject* title = world->Find("LevelTitle");
        ASSERT_NE(title, nullptr) << c.scene;
        EXPECT_EQ(title->GetComponent<Text>()->text, c.title) << c.scene;
    }
}

TEST_F(InterfaceTextTest, NoTwoShopControlsOverlapOnAnyTab) {
    Load(1);
    world->Step(1.0f / 60.0f);
    auto* player = world->FindObjectOfType<game::PlayerController>();
    ASSERT_NE(player, nullptr);
    player->OpenStore();
    auto* shop = world->FindObjectOfType<game::ShopManager>(true);
    ASSERT_NE(shop, nullptr);
    UiModule& ui = world->Module<UiModule>();
    for (int tab = 1; tab <= game::ShopManager::kTabs; ++tab) {
        shop->ShopSelect(tab);
        world->Step(1.0f / 60.0f);
        for (const Size& size : kSizes) {
            ui.SetScreenSize(size.width, size.height);
            world->Step(1.0f / 60.0f);
            std::vector<const Button*> shown;
            for (Button* b : world->FindObjectsOfType<Button>()) {
                if (b->gameObject().activeInHierarchy() &&
                    b->transform().IsChildOf(shop->transform()))
                    shown.push_back(b);
            }
            for (std::size_t i = 0; i < shown.size(); ++i) {
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    const Transform& a = shown[i]->transform();
                    const Transform& b = shown[j]->transform();
                    // A lock's button lies on its item's frame by design: one of the two takes
                    // the tap.
                    if (a.IsChildOf(b) || b.IsChildOf(a)) continue;
                    const UiRect ra = ui.ScreenRect(*a.gameObject().GetComponent<RectTransform>());
                    const UiRect rb = ui.ScreenRect(*b.gameObject().GetComponent<RectTransform>());
                    const bool overlap = ra.min.x < rb.max.x - 0.5f && rb.min.x < ra.max.x - 0.5f &&
                                         ra.min.y < rb.max.y - 0.5f && rb.min.y < ra.max.y - 0.5f;
                    EXPECT_FALSE(overlap)
                        << "tab " << tab << " at " << size.width << "x" << size.height << ": "
                        << a.gameObject().name() << " overlaps " << b.gameObject().name();
                }
            }
        }
    }
}

}  // namespace
}  // namespace hf::test
