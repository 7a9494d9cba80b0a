#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

namespace hf::web {

namespace {

// The blocks up to "clang-format on" are JavaScript, which the C++ formatter would break.
// clang-format off
// The page's life events, kept as edges until the next frame takes them.
EM_JS(void, hf_install_page_hooks, (), {
    var page = Module.hfPage = { hidden: false, shown: false, blur: false, focus: false };
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') page.hidden = true; else page.shown = true;
    });
    window.addEventListener('blur', function() { page.blur = true; });
    window.addEventListener('focus', function() { page.focus = true; });

    // GLFW turns touches into left-button presses but leaves the pointer where the mouse last
    // was. These run ahead of its handlers: they put the pointer under the primary touch and keep
    // every other finger away from it, so one touch is one press and one release. Stopping the
    // default also stops scrolling, zooming and the mouse events a browser makes up after a tap.
    var canvas = Module['canvas'];
    var primary = null;
    function find(list, id) {
        for (var i = 0; i < list.length; ++i) if (list[i].identifier === id) return list[i];
        return null;
    }
    function place(t) {
        var r = canvas.getBoundingClientRect();
        if (r.width <= 0 || r.height <= 0) return;
        Browser.mouseX = (t.clientX - r.left) * (canvas.width / r.width);
        Browser.mouseY = (t.clientY - r.top) * (canvas.height / r.height);
    }
    function onTouch(e) {
        e.preventDefault();
        var t = null;
        if (e.type === 'touchstart') {
            if (primary !== null && find(e.touches, primary)) { e.stopImmediatePropagation(); return; }
            t = e.changedTouches[0];
            primary = t.identifier;
        } else {
            t = primary === null ? null : find(e.type === 'touchmove' ? e.touches : e.changedTouches, primary);
            if (!t) { e.stopImmediatePropagation(); return; }
            if (e.type !== 'touchmove') primary = null;
        }
        place(t);
    }
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(type) {
        canvas.addEventListener(type, onTouch, { capture: true, passive: false });
    });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
});

EM_JS(int, hf_take_page_events, (), {
    var p = Module.hfPage;
    if (!p) return 0;
    var bits = (p.hidden ? 1 : 0) | (p.shown ? 2 : 0) | (p.blur ? 4 : 0) | (p.focus ? 8 : 0);
    p.hidden = p.shown = p.blur = p.focus = false;
    return bits;
});

EM_JS(int, hf_page_hidden, (), { return document.visibilityState === 'hidden' ? 1 : 0; });
EM_JS(int, hf_page_focused, (), { return document.hasFocus() ? 1 : 0; });

// Returns the device pixel ratio; writes the buffer size it set.
EM_JS(double, hf_fit_canvas, (int* size, float* safe), {
    var canvas = Module['canvas'];
    var dpr = window.devicePixelRatio || 1;
    var r = canvas.getBoundingClientRect();
    var w = Math.max(1, Math.round(r.width * dpr));
    var h = Math.max(1, Math.round(r.height * dpr));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAP32[size >> 2] = w;
    HEAP32[(size >> 2) + 1] = h;
    // The page's safe area (CSS pixels from each edge of the viewport) as margins of the canvas.
    var a = Module.hfSafeArea ? Module.hfSafeArea() : { left: 0, top: 0, right: 0, bottom: 0 };
    var vw = document.documentElement.clientWidth || window.innerWidth;
    var vh = document.documentElement.clientHeight || window.innerHeight;
    HEAPF32[safe >> 2] = Math.max(0, a.left - r.left) * dpr;
    HEAPF32[(safe >> 2) + 1] = Math.max(0, a.top - r.top) * dpr;
    HEAPF32[(safe >> 2) + 2] = Math.max(0, r.right - (vw - a.right)) * dpr;
    HEAPF32[(safe >> 2) + 3] = Math.max(0, r.bottom - (vh - a.bottom)) * dpr;
    return dpr;
});

EM_JS(void, hf_report_loading, (double fraction, const char* label), {
    if (Module.hfLoading) Module.hfLoading(fraction, UTF8ToString(label));
});

EM_JS(void, hf_report_ready, (), {
    if (Module.hfReady) Module.hfReady();
});

EM_JS(void, hf_report_fatal, (const char* message), {
    if (Module.hfFatal) Module.hfFatal(UTF8ToString(message));
});

EM_JS(void, hf_publish_status,
      (const char* scene, int buildIndex, int level, double shots, int gameState, int paused,
       double gameTime, double frames, double frameWorkMs, const char* advert, int banner,
       double exposedFrames, int audio, int danger), {
    var hf = window.holdfire;
    if (!hf || !hf.hfPublish) return;
    hf.hfPublish({
        scene: UTF8ToString(scene),
        buildIndex: buildIndex,
        level: level,
        shots: shots,
        gameState: gameState < 0 ? null : ['Play', 'Win', 'Lose'][gameState] || String(gameState),
        paused: paused !== 0,
        gameTime: gameTime,
        frames: frames,
        frameWorkMs: frameWorkMs,
        advert: UTF8ToString(advert),
        banner: banner !== 0,
        exposedFrames: exposedFrames,
        audio: audio !== 0,
        danger: danger !== 0
    });
});

// Buttons reach the page in CSS pixels of the canvas's box, as a test's touch takes them.
EM_JS(void, hf_buttons_begin, (), { Module.hfButtons = []; });
EM_JS(void, hf_buttons_add, (const char* name, float x, float y, float w, float h), {
    var canvas = Module['canvas'];
    var r = canvas.getBoundingClientRect();
    var sx = r.width > 0 ? r.width / canvas.width : 1, sy = r.height > 0 ? r.height / canvas.height : 1;
    Module.hfButtons.push(Object.freeze({ name: UTF8ToString(name), x: r.left + x * sx, y: r.top + y * sy,
                                          width: w * sx, height: h * sy }));
});

// The returned string is malloc'd; the caller frees it.
EM_JS(char*, hf_page_query, (const char* name), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
// clang-format on

std::vector<PageButton> (*buttonSource)() = nullptr;

}  // namespace
}  // namespace hf::web

/// Called by the page's `holdfire.buttons()`: fills Module.hfButtons with the tappable buttons.
extern "C" EMSCRIPTEN_KEEPALIVE void hf_list_buttons() {
    using namespace hf::web;
    hf_buttons_begin();
    if (buttonSource == nullptr) return;
    for (const PageButton& b : buttonSource())
        hf_buttons_add(b.name.c_str(), b.x, b.y, b.width, b.height);
}

namespace hf::web {

void SetButtonSource(std::vector<PageButton> (*list)()) { buttonSource = list; }

std::string PageQuery(const char* name) {
    char* raw = hf_page_query(name);
    std::string value = raw != nullptr ? raw : "";
    std::free(raw);
    return value;
}

void InstallPageHooks() { hf_install_page_hooks(); }

PageEvents TakePageEvents() {
    const int bits = hf_take_page_events();
    PageEvents out;
    out.hidden = (bits & 1) != 0;
    out.shown = (bits & 2) != 0;
    out.focusLost = (bits & 4) != 0;
    out.focusGained = (bits & 8) != 0;
    return out;
}

bool PageHidden() { return hf_page_hidden() != 0; }
bool PageFocused() { return hf_page_focused() != 0; }

CanvasSize FitCanvas() {
    int size[2] = {0, 0};
    float safe[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    CanvasSize out;
    out.pixelRatio = hf_fit_canvas(size, safe);
    out.width = size[0];
    out.height = size[1];
    out.safe = ScreenInsets{safe[0], safe[1], safe[2], safe[3]};
    return out;
}

void ReportLoading(double fraction, const char* label) { hf_report_loading(fraction, label); }
void ReportReady() { hf_report_ready(); }
void ReportFatal(const std::string& message) { hf_report_fatal(message.c_str()); }

void PublishStatus(const WebStatus& s) {
    hf_publish_status(s.scene.c_str(), s.buildIndex, s.level, static_cast<double>(s.shots),
                      s.gameState, s.paused ? 1 : 0, s.gameTime, static_cast<double>(s.frames),
                      s.frameWorkMs, s.advert.c_str(), s.banner ? 1 : 0,
                      static_cast<double>(s.exposedFrames), s.audio ? 1 : 0, s.danger ? 1 : 0);
}

double NowMs() { return emscripten_get_now(); }

}  // namespace hf::web
