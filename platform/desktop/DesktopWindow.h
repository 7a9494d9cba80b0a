#pragma once
// One GLFW window with a GL context the renderer can use (OpenGL ES 3.0 where the driver offers
// it, else desktop 3.3 core), and the raw input of that window: the left mouse button as the
// finger, focus, Esc and the screenshot key. Only one window per process.

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/KeyboardInput.h"
#include "platform/render/GlApi.h"

struct GLFWwindow;

namespace hf {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Hold Fire";
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
};

/// Input seen since the last TakeEvents(): edges are kept so a press and release that both fall
/// between two frames still count.
struct WindowEvents {
    bool pressed = false;   // left button went down
    bool released = false;  // left button went up
    bool escape = false;
    bool screenshotKey = false;  // S
    bool focusLost = false;
    bool focusGained = false;
    /// The window's contents were damaged or resized: the next frame must be drawn even when
    /// nothing in it changed.
    bool refresh = false;
    /// The window has focus when the events are taken. One poll can carry a gain and a loss in
    /// either order (a virtual X server without a window manager sends both at start), so the
    /// pause follows this state rather than the last edge.
    bool focused = true;
};

class DesktopWindow {
public:
    /// Whether a display can be reached at all (checked without opening a window).
    static bool DisplayAvailable();

    /// Opens the window; nullptr (with log lines) when there is no display or no usable GL.
    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// The lookup the renderer loads GL through (valid while a window is open).
    static gl::ProcLookup ProcLookup();

    bool ShouldClose() const;
    void RequestClose();
    void PollEvents();
    void SwapBuffers();
    WindowEvents TakeEvents();

    /// Size of the drawable in pixels.
    int framebufferWidth() const;
    int framebufferHeight() const;
    /// The cursor in framebuffer pixels (origin top left) and whether the left button is down.
    Vec2 cursor() const;
    bool buttonHeld() const;
    /// The development key is held down now.
    bool keyHeld(KeyCode key) const;
    bool focused() const;
    bool isEs() const { return es_; }

private:
    DesktopWindow() = default;
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* w, int focused);
    static void OnRefresh(GLFWwindow* w);

    GLFWwindow* window_ = nullptr;
    WindowEvents events_;
    bool es_ = false;
};

}  // namespace hf
