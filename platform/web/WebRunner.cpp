#include "platform/web/WebRunner.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/engine/TouchInput.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/PausedOverlay.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneCollector.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "platform/web/WebGlLookup.h"

namespace hf::web {

namespace {

/// The font shipped with the page: the glyphs of the text atlas only.
constexpr const char* kFontPath = "/fonts/HoldFireSans.ttf";

/// A frame gap longer than this (a busy tab, a debugger) steps as this much: the game slows
/// down rather than jumping ahead.
constexpr float kMaxFrameSeconds = 0.25f;

/// "", "interstitial", "rewarded" or "consent": what covers the screen, for the status.
std::string AdvertKind(const SimulatedAdScreen& screen) {
    switch (screen.kind) {
        case SimulatedAdScreen::Kind::None: return "";
        case SimulatedAdScreen::Kind::Interstitial: return "interstitial";
        case SimulatedAdScreen::Kind::RewardedVideo: return "rewarded";
        case SimulatedAdScreen::Kind::ConsentDialog: return "consent";
    }
    return "";
}

struct WebLoop {
    World* world = nullptr;
    WebRunOptions options;
    GLFWwindow* window = nullptr;
    Renderer renderer;
    SceneCollector collector;
    RenderScene scene;
    DesktopInput input;
    WindowEvents events;
    double previousMs = 0.0;
    bool skipWall =
        true;  // the next stepped frame counts no wall time (first frame, after a pause)
    std::int64_t frames = 0;
    WebStatus status;

    void Frame();
    void MergePageEvents();
};

WebLoop* theLoop = nullptr;

void OnMouseButton(GLFWwindow*, int button, int action, int) {
    if (theLoop == nullptr || button != GLFW_MOUSE_BUTTON_LEFT) return;
    if (action == GLFW_PRESS) theLoop->events.pressed = true;
    if (action == GLFW_RELEASE) theLoop->events.released = true;
}

void OnKey(GLFWwindow*, int key, int, int action, int) {
    if (theLoop == nullptr || action != GLFW_PRESS) return;
    if (key == GLFW_KEY_ESCAPE) theLoop->events.escape = true;
}

/// The buttons a finger could press now, for the page's `holdfire.buttons()`.
std::vector<PageButton> TappableButtons() {
    std::vector<PageButton> out;
    if (theLoop == nullptr) return out;
    World& world = *theLoop->world;
    const UiModule& ui = world.Module<UiModule>();
    for (Button* button : world.FindObjectsOfType<Button>()) {
        const auto* rect = button->gameObject().GetComponent<RectTransform>();
        if (rect == nullptr || !button->IsInteractable()) continue;
        const UiRect r = ui.ScreenRect(*rect);
        out.push_back({std::string(button->gameObject().name()), r.min.x, r.min.y,
                       r.max.x - r.min.x, r.max.y - r.min.y});
    }
    // An advert covers the game: its close button (the consent dialog's agree) is the only one.
    if (SimulatedAdNetwork* ads = theLoop->options.ads) {
        const UiRect close = AdCloseRect(
            ads->screen(), UiViewport::Fit(ui.screenWidth(), ui.screenHeight(), ui.safeInsets()));
        if (ads->screen().kind != SimulatedAdScreen::Kind::None) out.clear();
        if (close.max.x > close.min.x) {
            out.push_back({"AdvertClose", close.min.x, close.min.y, close.max.x - close.min.x,
                           close.max.y - close.min.y});
        }
    }
    return out;
}

void LoopFrame(void* self) { static_cast<WebLoop*>(self)->Frame(); }

void WebLoop::MergePageEvents() {
    const PageEvents page = TakePageEvents();
    const bool lost = page.hidden || page.focusLost;
    const bool gained = page.shown || page.focusGained;
    // A hidden tab runs no frames, so its hide and its return usually arrive together: the
    // page's state now decides. A hidden page always pauses, even one that never had focus.
    if (lost && gained) {
        if (PageHidden()) {
            input.NoteFocused();
            events.focusLost = true;
        } else {
            events.focusGained = true;
        }
    } else if (lost) {
        if (page.hidden) input.NoteFocused();
        events.focusLost = true;
    } else if (gained) {
        events.focusGained = true;
    }
    if (page.hidden || page.shown) skipWall = true;
    // The pause follows the page's state when the frame starts, not the order of its edges.
    events.focused = !PageHidden() && PageFocused();
}

void WebLoop::Frame() {
    const double frameStart = NowMs();
    glfwPollEvents();
    MergePageEvents();
    const CanvasSize canvas = FitCanvas();
    TouchInput& touch = world->Module<TouchInput>();
    UiModule& ui = world->Module<UiModule>();
    ui.SetScreenSize(canvas.width, canvas.height, canvas.safe);

    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    const Vec2 cursor{static_cast<float>(x), static_cast<float>(y)};
    const bool held = glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;

    WindowEvents frameEvents = events;
    events = {};
    const bool wasPaused = input.paused();
    // An advert on screen takes the finger as on the desktop: a tap on its close button closes
    // it, and the game sees the finger lifted until it goes.
    const SimulatedAdScreen advert =
        options.ads != nullptr ? options.ads->screen() : SimulatedAdScreen{};
    if (advert.kind != SimulatedAdScreen::Kind::None && !input.paused()) {
        const UiRect close =
            AdCloseRect(advert, UiViewport::Fit(canvas.width, canvas.height, canvas.safe));
        if (frameEvents.pressed && close.Contains(cursor)) options.ads->Close();
        frameEvents.pressed = false;
        frameEvents.released = touch.held();
        input.Apply(frameEvents, cursor, false, touch);
    } else {
        input.Apply(frameEvents, cursor, held, touch);
    }
    if (wasPaused && !input.paused()) skipWall = true;

    const float wall = static_cast<float>((frameStart - previousMs) / 1000.0);
    previousMs = frameStart;
    if (!input.paused()) {
        const float seconds = skipWall ? 0.0f : std::clamp(wall, 0.0f, kMaxFrameSeconds);
        skipWall = false;
        if (options.stepFrame) {
            options.stepFrame(seconds);
        } else {
            world->Step(seconds);
        }
    }
    if (ui.TakePauseRequest()) input.SetPaused(true, touch);
    if (options.afterStep) options.afterStep(input.paused());

    // The collector draws the advert and banner of the world's simulated network itself.
    collector.Collect(*world, canvas.width, canvas.height, scene,
                      input.paused() ? 0.0f : world->time().deltaTime);
    if (input.paused()) AddPausedOverlay(scene, "Tap to resume");
    renderer.Render(scene, canvas.width, canvas.height);
    ++frames;

    const SceneInfo& active = world->activeScene();
    status.scene = active.name;
    status.buildIndex = active.buildIndex;
    status.paused = input.paused();
    status.gameTime = world->time().time;
    status.frames = frames;
    status.frameWorkMs = NowMs() - frameStart;
    status.advert = options.ads != nullptr ? AdvertKind(options.ads->screen()) : std::string();
    status.banner = options.ads != nullptr && options.ads->banner().visible;
    if (options.fillStatus) options.fillStatus(status);
    PublishStatus(status);
    if (frames == 1) ReportReady();
}

}  // namespace

bool RunWeb(World& world, WebRunOptions options) {
    InstallPageHooks();
    if (glfwInit() == GLFW_FALSE) {
        ReportFatal("This browser cannot start the game (no window system).");
        return false;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    const CanvasSize canvas = FitCanvas();
    // The loop lives as long as the page: the browser owns the stack from here on.
    auto* loop = new WebLoop();
    loop->world = &world;
    loop->options = std::move(options);
    loop->window = glfwCreateWindow(std::max(1, canvas.width), std::max(1, canvas.height),
                                    "Hold Fire", nullptr, nullptr);
    if (loop->window == nullptr) {
        ReportFatal(
            "This browser has no WebGL 2, which the game needs. Try a current browser, or "
            "turn on hardware acceleration.");
        delete loop;
        return false;
    }
    glfwMakeContextCurrent(loop->window);
    glfwSetMouseButtonCallback(loop->window, &OnMouseButton);
    glfwSetKeyCallback(loop->window, &OnKey);
    ReportLoading(0.95, "Starting");
    if (!loop->renderer.Init(&LookupGlProc, kFontPath)) {
        ReportFatal("The game cannot draw with this browser's WebGL 2.");
        delete loop;
        return false;
    }
    // Pages usually start focused and no focus event says so.
    if (PageFocused()) loop->input.NoteFocused();
    loop->previousMs = NowMs();
    theLoop = loop;
    SetButtonSource(&TappableButtons);
    // 0: the browser's own frame rate (animation frames); no simulated infinite loop after it.
    emscripten_set_main_loop_arg(&LoopFrame, loop, 0, 0);
    return true;
}

}  // namespace hf::web
