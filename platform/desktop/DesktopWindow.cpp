/*
 * Wraps a GLFW window and turns its callbacks into flags that the caller collects. Open checks for
 * a display, starts GLFW if needed, tries two kinds of context in turn and then connects the
 * callbacks through the window's user pointer. PollEvents lets GLFW run those callbacks, which
 * only set flags in events_. TakeEvents hands the flags over and clears them, so it belongs after
 * PollEvents. The cursor, buttonHeld and keyHeld queries bypass the flags and ask GLFW for the
 * present state.
 */
#include "platform/desktop/DesktopWindow.h"

#include <cstdlib>

#include <GLFW/glfw3.h>

#include "platform/core/Log.h"

namespace hf {

namespace {

void OnGlfwError(int code, const char* text) {
    Log::Warning("Window: GLFW error ", code, ": ", text != nullptr ? text : "");
}

void* LookupProc(const char* name) { return reinterpret_cast<void*>(glfwGetProcAddress(name)); }

// Set only after glfwInit succeeds, so a failed start is tried again by the next Open.
bool glfwStarted = false;

bool StartGlfw() {
    if (glfwStarted) return true;
    glfwSetErrorCallback(OnGlfwError);
    if (glfwInit() == GLFW_FALSE) return false;
    glfwStarted = true;
    return true;
}

}  // namespace

bool DesktopWindow::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset, and either one of the two is enough.
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

gl::ProcLookup DesktopWindow::ProcLookup() { return &LookupProc; }

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options) {
    if (!DisplayAvailable()) {
        Log::Error("Window: no display (DISPLAY and WAYLAND_DISPLAY are unset)");
        return nullptr;
    }
    // A failed first attempt at an ES context reports an error we expect; keep it quiet.
    glfwSetErrorCallback(nullptr);
    if (!StartGlfw()) {
        Log::Error("Window: cannot start GLFW (is the display reachable?)");
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. While window_ is still null
    // the destructor destroys nothing, so the failure return below needs no cleanup.
    std::unique_ptr<DesktopWindow> self(new DesktopWindow());
    // Each side falls back on its own when zero or negative: 800 by 0 opens as 800 by 960.
    const int width = options.width > 0 ? options.width : 540;
    const int height = options.height > 0 ? options.height : 960;

    // ES 3.0 first: the same API and shader language as the browser build. A desktop 3.3 core
    // context is the fallback and runs the same code.
    struct Attempt {
        int api, major, minor, profile;
        bool es;
    };
    const Attempt attempts[] = {
        {GLFW_OPENGL_ES_API, 3, 0, 0, true},
        {GLFW_OPENGL_API, 3, 3, GLFW_OPENGL_CORE_PROFILE, false},
    };
    for (const Attempt& a : attempts) {
        // GLFW keeps hints from one window creation to the next. Without this reset, a core
        // profile asked for by an earlier Open would carry over into the ES attempt.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, a.api);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, a.major);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, a.minor);
        // Profiles and forward compatibility belong to desktop OpenGL, so the ES attempt, with
        // profile 0, skips both hints.
        if (a.profile != 0) {
            glfwWindowHint(GLFW_OPENGL_PROFILE, a.profile);
            glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        }
        glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
        glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        self->window_ = glfwCreateWindow(width, height, options.title.c_str(), nullptr, nullptr);
        if (self->window_ != nullptr) {
            self->es_ = a.es;
            break;
        }
    }
    glfwSetErrorCallback(OnGlfwError);
    if (self->window_ == nullptr) {
        Log::Error("Window: no OpenGL ES 3.0 or OpenGL 3.3 context could be made");
        return nullptr;
    }
    // The swap interval applies to the current context, so this has to come before
    // glfwSwapInterval.
    glfwMakeContextCurrent(self->window_);
    glfwSwapInterval(options.vsync ? 1 : 0);
    // The callbacks are static and receive only the GLFWwindow, so this pointer is their way back
    // to the object. Returning the unique_ptr moves ownership but not the object, so the address
    // stays right.
    glfwSetWindowUserPointer(self->window_, self.get());
    glfwSetMouseButtonCallback(self->window_, &DesktopWindow::OnMouseButton);
    glfwSetKeyCallback(self->window_, &DesktopWindow::OnKey);
    glfwSetWindowFocusCallback(self->window_, &DesktopWindow::OnFocus);
    glfwSetWindowRefreshCallback(self->window_, &DesktopWindow::OnRefresh);
    return self;
}

DesktopWindow::~DesktopWindow() {
    if (window_ != nullptr) glfwDestroyWindow(window_);
    // GLFW stays initialised: a second window in the same process (tests) starts faster, and
    // terminating while a context might still be referenced is asking for trouble.
}

bool DesktopWindow::ShouldClose() const { return glfwWindowShouldClose(window_) != 0; }
void DesktopWindow::RequestClose() { glfwSetWindowShouldClose(window_, GLFW_TRUE); }
void DesktopWindow::PollEvents() { glfwPollEvents(); }
void DesktopWindow::SwapBuffers() { glfwSwapBuffers(window_); }

WindowEvents DesktopWindow::TakeEvents() {
    WindowEvents out = events_;
    // Focus is asked for now instead of being worked out from the edges. The reset that follows
    // keeps an edge from being reported twice.
    out.focused = focused();
    events_ = {};
    return out;
}

int DesktopWindow::framebufferWidth() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return w;
}

int DesktopWindow::framebufferHeight() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return h;
}

Vec2 DesktopWindow::cursor() const {
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(window_, &x, &y);
    int ww = 0, wh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    // Window coordinates differ from pixels on high-density screens.
    const double sx = ww > 0 ? static_cast<double>(framebufferWidth()) / ww : 1.0;
    // With a window 540 wide and a framebuffer 1080 wide, sx is 2 and a cursor at x 100 becomes
    // 200. A window side of 0 uses scale 1 to avoid dividing by zero.
    const double sy = wh > 0 ? static_cast<double>(framebufferHeight()) / wh : 1.0;
    return {static_cast<float>(x * sx), static_cast<float>(y * sy)};
}

bool DesktopWindow::buttonHeld() const {
    return glfwGetMouseButton(window_, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
}

bool DesktopWindow::keyHeld(KeyCode key) const {
    switch (key) {
        case KeyCode::S: return glfwGetKey(window_, GLFW_KEY_S) == GLFW_PRESS;
        case KeyCode::Escape: return glfwGetKey(window_, GLFW_KEY_ESCAPE) == GLFW_PRESS;
        case KeyCode::Count: break;
    }
    return false;
}

bool DesktopWindow::focused() const { return glfwGetWindowAttrib(window_, GLFW_FOCUSED) != 0; }

void DesktopWindow::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    auto* self = static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
    if (self == nullptr || button != GLFW_MOUSE_BUTTON_LEFT) return;
    // Flags are only raised here, so a click that begins and ends within one poll leaves both of
    // them true.
    if (action == GLFW_PRESS) self->events_.pressed = true;
    if (action == GLFW_RELEASE) self->events_.released = true;
}

void DesktopWindow::OnKey(GLFWwindow* w, int key, int, int action, int) {
    auto* self = static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
    // Key repeats are dropped along with releases, so holding S down asks for one screenshot, not
    // a stream of them.
    if (self == nullptr || action != GLFW_PRESS) return;
    if (key == GLFW_KEY_ESCAPE) self->events_.escape = true;
    if (key == GLFW_KEY_S) self->events_.screenshotKey = true;
}

void DesktopWindow::OnRefresh(GLFWwindow* w) {
    if (auto* self = static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w)))
        self->events_.refresh = true;
}

void DesktopWindow::OnFocus(GLFWwindow* w, int focused) {
    auto* self = static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
    if (self == nullptr) return;
    if (focused != 0) {
        self->events_.focusGained = true;
    } else {
        self->events_.focusLost = true;
    }
}

}  // namespace hf
