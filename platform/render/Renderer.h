#pragma once
// Draws a RenderScene with GL: the 3D world (lit primitive meshes, one draw per instance) and
// then the interface (one batched draw over the glyph atlas). Needs a current GL context with
// the ES 3.0 feature set (an ES 3 context, a desktop 3.3 core context, or WebGL2).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/GlApi.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/UiBatch.h"

namespace hf {

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int uiTriangles = 0;
};

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Loads GL through `lookup`, compiles the shaders, uploads the meshes and bakes the font.
    /// False (with log lines) when GL is unusable; then Render does nothing. A missing font only
    /// hides texts.
    bool Init(gl::ProcLookup lookup, const std::string& fontPath = FontAtlas::kDefaultFontPath);
    bool ready() const { return ready_; }

    /// Draws one frame into the current framebuffer of the given size in pixels.
    void Render(const RenderScene& scene, int framebufferWidth, int framebufferHeight);

    /// The framebuffer's pixels as RGBA rows, top row first (GL reads bottom-up; this flips).
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

    const RenderStats& stats() const { return stats_; }
    const FontAtlas& font() const { return font_; }
    /// "OpenGL ES 3.2 Mesa ..." or similar, for the start-up log.
    std::string glVersion() const;

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    bool BuildPrograms();
    void UploadMeshes();
    void DrawWorld(const RenderScene& scene);
    void DrawInterface(const RenderScene& scene, int framebufferWidth, int framebufferHeight);
    void Release();

    bool ready_ = false;
    std::string versionLine_;
    GLuint meshProgram_ = 0;
    GLint uModel_ = -1, uViewProjection_ = -1, uNormalMatrix_ = -1, uColor_ = -1,
          uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1, uCameraPosition_ = -1;
    GLuint uiProgram_ = 0;
    GLint uScreen_ = -1, uAtlas_ = -1, uSprites_ = -1;
    std::array<GpuMesh, static_cast<std::size_t>(PrimitiveMesh::Count)> meshes_{};
    GLuint uiVao_ = 0, uiVbo_ = 0, atlasTexture_ = 0, spriteTexture_ = 0;
    FontAtlas font_;
    SpriteAtlas sprites_;
    UiBatch batch_;
    RenderStats stats_;
};

}  // namespace hf
