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

struct StagedPicture;

struct RenderStats {
    int drawCalls = 0;  ///< every pass: shadow map, sky, world, edge flash and interface
    int shadowDrawCalls = 0;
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

    /// Draws the pictures into the atlas the interface samples (see PictureAtlas.h), replacing
    /// what it held; Render calls it by itself when the scene's book changed (see PictureAtlas.h).
    /// False, with one warning line and an empty atlas (images then show their sprites), when this
    /// GL cannot draw offscreen.
    bool RenderPictures(const std::vector<PictureAssembly>& pictures);
    const PictureAtlas& pictures() const { return pictures_; }

    const RenderStats& stats() const { return stats_; }
    const FontAtlas& font() const { return font_; }
    /// The texts of the last frame drawn, laid out as they were drawn (in painter's order).
    const TextLayoutCache& texts() const { return batch_.texts(); }
    /// "OpenGL ES 3.2 Mesa ..." or similar, for the start-up log.
    std::string glVersion() const;

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    /// The uniforms of a program made of the mesh vertex shader (-1 where it has none).
    struct MeshUniforms {
        GLint model = -1, viewProjection = -1, normalMatrix = -1, bones = -1, skinned = -1,
              shadowMatrix = -1, palette = -1, surface = -1, lightDirection = -1, lightColor = -1,
              ambient = -1, groundAmbient = -1, cameraPosition = -1, horizon = -1, fog = -1,
              shadowOn = -1, shadowMap = -1;
    };
    static MeshUniforms FindUniforms(GLuint program);
    bool BuildPrograms();
    void UploadMeshes();
    bool MakeShadowMap();
    /// Sets the uniforms of one mesh instance and draws it.
    void DrawInstance(const RenderScene& scene, const MeshInstance& m, const MeshUniforms& u);
    /// What one pass over a scene's meshes draws with: the view, the shadow map's mapping (the
    /// identity with `shadows` off), the sun, the eye, the fog (0, 0: none) and its colour.
    struct MeshPass {
        Mat4 viewProjection{1.0f};
        Mat4 toShadow{1.0f};
        Vec3 lightDirection{0.0f, -1.0f, 0.0f};
        Vec3 eye{0.0f};
        Vec4 horizon{0.0f};
        Vec2 fog{0.0f};
        bool shadows = false;
        GLuint shadowTexture = 0;
    };
    /// The scene's meshes, opaque and depth-tested, into the bound target.
    void DrawMeshes(const RenderScene& scene, const MeshPass& pass);
    void DrawShadowMap(const RenderScene& scene, const Mat4& lightViewProjection);
    void DrawSky(const RenderScene& scene, const Mat4& viewProjection);
    void DrawEdgeFlash(const RenderScene& scene);
    void DrawWorld(const RenderScene& scene);
    void DrawInterface(const RenderScene& scene, int framebufferWidth, int framebufferHeight);
    /// Draws one staged picture into the `side` x `side` square of the bound target that
    /// starts at column `left`.
    void DrawPicture(const StagedPicture& staged, int left, int side);
    void Release();

    bool ready_ = false;
    std::string versionLine_;
    GLuint meshProgram_ = 0, depthProgram_ = 0, skyProgram_ = 0;
    MeshUniforms mesh_, depth_;
    GLint uInverseViewProjection_ = -1, uSkyHorizon_ = -1, uZenith_ = -1, uEdge_ = -1;
    static constexpr int kShadowSize = 1024;
    /// Pictures are drawn this many times larger than their cells, then averaged down.
    static constexpr int kPictureScale = 3;
    // Two shadow maps used in turn: drawing into the one the last frame read would make the GL
    // wait for that frame to finish.
    std::array<GLuint, 2> shadowFbo_{}, shadowTexture_{};
    std::size_t shadowTurn_ = 0;
    bool shadowReady_ = false;
    int framebufferHeight_ = 0;
    GLuint uiProgram_ = 0;
    GLint uScreen_ = -1, uAtlas_ = -1, uSprites_ = -1, uPictures_ = -1;
    std::array<GpuMesh, static_cast<std::size_t>(MeshKind::Count)> meshes_{};
    GLuint uiVao_ = 0, uiVbo_ = 0, atlasTexture_ = 0, spriteTexture_ = 0, pictureTexture_ = 0;
    PictureAtlas pictures_;
    // The book the atlas was drawn from, so a changed book is drawn again.
    const PictureBook* picturesFrom_ = nullptr;
    std::uint32_t picturesRevision_ = 0;
    bool picturesWaited_ = false;
    FontAtlas font_;
    SpriteAtlas sprites_;
    UiBatch batch_;
    RenderStats stats_;
};

}  // namespace hf
