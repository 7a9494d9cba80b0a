// The browser game's entry: the same game session as the desktop and the headless sim, on the
// browser store and the page's canvas. The content folder and the font come in the page's
// preloaded data file.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include <emscripten.h>

#include "app/ContentFiles.h"
#include "app/GameSession.h"
#include "app/SimBot.h"
#include "app/StateHash.h"
#include "game/flow/GameManager.h"
#include "game/flow/Keys.h"
#include "game/opponents/LiveBullets.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFire.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/core/Log.h"
#include "platform/engine/TouchInput.h"
#include "platform/store/BrowserStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebRunner.h"

// clang-format off
/// Hands the pinned run's hashes to the page's tests as `holdfire.pinnedStateHashes`.
EM_JS(void, hf_publish_pinned_hashes, (const char* text), {
    window.holdfire.pinnedStateHashes = UTF8ToString(text);
});
// clang-format on

namespace {

/// Everything the page keeps alive: the browser owns the main loop, so nothing may live on
/// main's stack.
struct WebGame {
    std::unique_ptr<hf::WebStorageArea> area;
    std::unique_ptr<hf::KeyValueStore> store;
    std::unique_ptr<hf::app::GameSession> session;
    std::unique_ptr<hf::OpenAlOutput> sound;
    /// The game's own bot when the address asks for one (`?bot=steady`); a finger otherwise.
    std::unique_ptr<hf::app::SimBot> bot;
    double wallSeconds = 0.0;
    /// Levels the bot still plays before it lifts its finger and leaves the page to the player
    /// (`?levels=N`); negative: no end.
    int botLevelsLeft = -1;
    bool wasPlaying = false;
    std::int64_t shots = 0;
    /// The scene's character, found once per scene load.
    hf::Ref<hf::game::PlayerController> player;
    /// Frames in which the character stood out of cover, since the page opened.
    std::int64_t exposedFrames = 0;
};

/// The device's local date and time, for the daily features.
hf::LocalDateTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     local.tm_wday};
}

/// Counts the levels the bot has ended; after its last one it lets go at once, so the end
/// panels (and the advert before them) stay on screen for the player or a test.
// What a player sees of danger, for the page's tests: the current opponent's raised gun (its
// animator's attack parameter) or an opponent's bullet in flight.
bool DangerShows(hf::World& world, const hf::game::PlayerController* player) {
    if (!hf::game::LiveBullets::Of(world).bullets().empty()) return true;
    return player != nullptr && player->OpponentAims();
}

void HandOverAfterLevels(WebGame& game) {
    const hf::game::GameManager* manager = hf::game::GameManager::instance;
    const bool playing = manager != nullptr && manager->gameState == hf::game::GameState::Play;
    if (game.wasPlaying && !playing && game.botLevelsLeft > 0 && --game.botLevelsLeft == 0) {
        game.bot.reset();
        hf::TouchInput& touch = game.session->world().Module<hf::TouchInput>();
        if (touch.held()) touch.Release();
        hf::Log::Info("web: the bot has played its levels; the finger is yours");
    }
    game.wasPlaying = playing;
}

}  // namespace

int main() {
    using namespace hf;
    web::ReportLoading(0.9, "Reading levels");
    auto* game = new WebGame();

    game->area = OpenLocalStorage();
    if (game->area) {
        game->store = std::make_unique<BrowserStore>(*game->area);
    } else {
        Log::Error("store: this browser gives the page no storage; progress lasts this visit only");
        game->store = std::make_unique<MemoryStore>();
    }

    std::optional<SceneList> scenes = app::LoadSceneListOrReport(HOLDFIRE_CONTENT_DIR);
    if (!scenes) {
        web::ReportFatal("The game's level files could not be read.");
        return 1;
    }
    // `?statehash=1`: the pinned run first, on its own memory stores, so the browser tests can
    // hold the web build's hashes against the committed native ones.
    if (!web::PageQuery("statehash").empty()) {
        const std::string lines =
            app::PinnedHashLines(app::PinnedStateHashes(*scenes, HOLDFIRE_CONTENT_DIR));
        hf_publish_pinned_hashes(lines.c_str());
    }
    app::GameSessionConfig config;
    config.seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    config.startTime = LocalNow();
    config.contentDir = HOLDFIRE_CONTENT_DIR;
    config.buildValues = app::BuildValues::ExampleOnly;
    config.ads.emplace();  // the player (or the bot) closes the adverts
    game->session = std::make_unique<app::GameSession>(std::move(*scenes), *game->store, config);
    app::GameSession& session = *game->session;
    game::PlayerFire::OnShoot(session.world()).Subscribe(game, [game](GameObject&) {
        ++game->shots;
    });
    const std::string botName = web::PageQuery("bot");
    if (!botName.empty()) {
        if (const std::optional<app::BotKind> kind = app::ParseBotKind(botName)) {
            app::BotSettings bot;
            bot.kind = *kind;
            bot.seed = config.seed;
            game->bot = std::make_unique<app::SimBot>(bot, session.world(), session.ads());
            const std::string levels = web::PageQuery("levels");
            if (!levels.empty()) {
                game->botLevelsLeft = std::clamp(std::atoi(levels.c_str()), 1, 1000000);
            }
            Log::Info("web: the ", botName, " bot plays");
        } else {
            Log::Warning("web: unknown bot '", botName, "' in the address; nobody plays for you");
        }
    }
    session.world().sceneLoaded.Subscribe(game, [game](const SceneInfo&) {
        game->player = game->session->world().FindObjectOfType<game::PlayerController>();
    });
    session.LoadScene(0);

    web::WebRunOptions options;
    options.stepFrame = [game](float wallSeconds) {
        // The bot looks and acts between frames with the wall time so far, as in the sim.
        if (game->bot) game->bot->BeforeFrame(game->wallSeconds);
        game->session->StepFrame(wallSeconds);
        game->wallSeconds += static_cast<double>(wallSeconds);
        if (game->bot) HandOverAfterLevels(*game);
    };
    // The page's sound starts with the player's first touch (the browser's rule); until then,
    // and while paused, hidden or unfocused, it is silent.
    game->sound = std::make_unique<OpenAlOutput>(session.mixer());
    options.afterStep = [game](bool paused) {
        app::GameSession& s = *game->session;
        // Asked while the finger is down, inside the page's own activation by that touch.
        if (const TouchInput* touch = s.world().FindModule<TouchInput>(); touch && touch->held()) {
            game->sound->Resume();
        }
        s.mixer().SetPaused(paused);
        game->sound->Pump();
    };
    options.ads = game->session->ads();
    options.fillStatus = [game](web::WebStatus& status) {
        status.level = game->store->GetInt(game::keys::Level);
        status.shots = game->shots;
        const game::GameManager* manager = game::GameManager::instance;
        status.gameState = manager != nullptr ? static_cast<int>(manager->gameState) : -1;
        // Out of cover: the finger's hold has leaned the character out and it can be shot.
        if (const game::PlayerController* player = game->player.get();
            player != nullptr && player->canDie) {
            ++game->exposedFrames;
        }
        status.exposedFrames = game->exposedFrames;
        status.audio = game->sound != nullptr && game->sound->running();
        status.danger = DangerShows(game->session->world(), game->player.get());
    };
    return web::RunWeb(session.world(), std::move(options)) ? 0 : 1;
}
