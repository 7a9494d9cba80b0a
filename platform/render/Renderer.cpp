/*
 * Turns a RenderScene into GL calls: a frame in the window, plus a texture of small pictures for
 * the interface. Init builds the shaders, meshes and textures and sets ready_ last; until then
 * Render draws nothing. Render first redraws the picture atlas if its book changed, then draws the
 * world (shadow map, sky, meshes, edge flash) and the interface as one batch on top. World and
 * pictures share DrawMeshes, which takes their differences from a MeshPass. GL state such as the
 * scissor and depth mask carries over from method to method, so their order matters.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/FigureBones.h"
#include "platform/render/PictureStage.h"

namespace hf {

namespace {

// The bodies are shared by GLSL ES 3.00 and GLSL 3.30; only the first line differs.
// Rigid meshes move by uModel; figures by the matrix of each vertex's bone.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTag;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
uniform mat4 uBones[14];
uniform float uSkinned;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vShadow;
flat out int vRegion;
void main() {
    mat4 model = uModel;
    mat3 normalMatrix = mat3(uNormalMatrix);
    if (uSkinned > 0.5) {
        model = uBones[int(aTag.x + 0.5)];
        normalMatrix = mat3(model);
    }
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalMatrix * aNormal;
    // Looked up a little off the surface, so a face does not shadow itself in stripes.
    vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * 0.06, 1.0);
    vRegion = int(aTag.y + 0.5);
    gl_Position = uViewProjection * world;
}
)";

// Light: the sun (shadowed by a filtered shadow map), a sky-to-ground hemisphere ambient and a
// little specular; then a pattern in world units and the distance fog into the horizon.
constexpr const char* kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vShadow;
flat in int vRegion;
uniform vec4 uPalette[4];
uniform float uSurface;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uHorizon;
uniform vec2 uFog;
uniform float uShadowOn;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

// The two world axes across a face, picked by its steepest normal axis.
vec2 FaceCoords(vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return vWorld.xz;
    if (a.x >= a.z) return vWorld.zy;
    return vWorld.xy;
}

float Pattern(float kind, vec3 n) {
    vec2 p = FaceCoords(n);
    if (kind < 0.5) return 1.0;
    if (kind < 1.5) {  // tiles: a grout line every metre
        vec2 g = abs(fract(p) - 0.5);
        float line = smoothstep(0.47, 0.49, max(g.x, g.y));
        return (0.96 + 0.05 * Hash(floor(p))) * (1.0 - 0.22 * line);
    }
    if (kind < 2.5) {  // planks: long boards, each its own shade
        vec2 q = vec2(p.x * 0.5, p.y * 3.0);
        vec2 cell = floor(vec2(q.x + 0.5 * floor(q.y), q.y));
        float seam = smoothstep(0.44, 0.49, abs(fract(q.y) - 0.5));
        return (0.9 + 0.14 * Hash(cell)) * (1.0 - 0.25 * seam);
    }
    if (kind < 3.5) {  // sand ripples
        float w = sin(p.x * 3.1 + 1.7 * sin(p.y * 0.6) + p.y * 0.9);
        return 0.95 + 0.06 * w;
    }
    if (kind < 4.5) {  // grass: mowing stripes and speckles
        float stripe = step(0.5, fract(p.x * 0.25));
        return 0.95 + 0.06 * stripe + 0.03 * (Hash(floor(p * 4.0)) - 0.5);
    }
    if (kind < 5.5) {  // snow: soft drifts
        float d = sin(p.x * 0.9 + sin(p.y * 0.7) * 1.5) * sin(p.y * 0.8);
        return 0.97 + 0.04 * d;
    }
    // boards: upright boards a fifth of a metre wide
    float b = abs(fract(p.x * 5.0) - 0.5);
    return (0.92 + 0.1 * Hash(vec2(floor(p.x * 5.0), 1.0))) * (1.0 - 0.3 * smoothstep(0.44, 0.5, b));
}

float Shadow(vec3 n, vec3 toLight) {
    if (uShadowOn < 0.5) return 1.0;
    vec3 s = vShadow.xyz / vShadow.w;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float bias = 0.002 + 0.004 * (1.0 - max(dot(n, toLight), 0.0));
    // One filtered tap blends the four nearest comparisons: a soft edge at the cost a software
    // rasteriser (the browser's fallback) can carry on every pixel.
    return texture(uShadowMap, vec3(s.xy, s.z - bias));
}

void main() {
    vec4 base = uPalette[vRegion];
    if (uSurface > 6.5) {  // unlit
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    float facing = max(dot(n, toLight), 0.0);
    // Faces turned from the sun are unlit by it anyway: no shadow lookup for them.
    float diffuse = facing > 0.0 ? facing * Shadow(n, toLight) : 0.0;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toEye + toLight);
    float specular = diffuse > 0.0 ? 0.10 * pow(max(dot(n, halfway), 0.0), 24.0) : 0.0;
    vec3 ambient = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
    // A soft rim keeps figures apart from what is behind them.
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.18;
    vec3 albedo = base.rgb * Pattern(uSurface, n);
    vec3 colour = albedo * (ambient + uLightColor * diffuse) + uLightColor * specular +
                  rim * uAmbient;
    if (uFog.y > uFog.x) {
        float f = smoothstep(uFog.x, uFog.y, length(vWorld - uCameraPosition));
        colour = mix(colour, uHorizon.rgb, f);
    }
    fragColor = vec4(colour, base.a);
}
)";

// Linked with kMeshVertex, so figures bend in the shadow map just as they do in the view. The
// colour goes nowhere, because the shadow framebuffers have no colour buffer; the depth is what
// counts.
constexpr const char* kDepthFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky behind everything (a gradient from the horizon up) and, over the world, the red
// flash at the frame's edges: one full-frame triangle each.
constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// One program does both jobs: uEdge.a above 0 selects the flash, 0 the sky. The flash is clear out
// to 0.55 of the way to the edge and full at the edge. The sky unprojects a near and a far point
// (depth -1 and 1, as the _NO projections use) to get the pixel's ray. The 0.6 power lifts the
// zenith colour quickly: a ray with y 0.1 is already a quarter of the way to it.
constexpr const char* kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec4 uHorizon;
uniform vec4 uZenith;
uniform vec4 uEdge;
out vec4 fragColor;
void main() {
    if (uEdge.a > 0.0) {
        vec2 d = abs(vNdc);
        float edge = smoothstep(0.55, 1.0, max(d.x, d.y * 0.98));
        fragColor = vec4(uEdge.rgb, uEdge.a * edge);
        return;
    }
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = clamp(ray.y, 0.0, 1.0);
    vec3 colour = mix(uHorizon.rgb, uZenith.rgb, pow(up, 0.6));
    fragColor = vec4(colour, 1.0);
}
)";

// Window pixels to clip space, with y turned over because the interface counts down from the top.
// In a window 720 wide, x 180 becomes -0.5; y 0 becomes +1, the top edge.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The texture is chosen per vertex by the range of u, so glyphs, sprites and pictures can share
// one draw call and keep the painter's order. A u of 4.25 reads the picture atlas at 0.25.
constexpr const char* kUiFragment = R"(
precision mediump float;
// High precision: the shifted UVs run past 4, where a half float steps every fourth texel of
// the picture atlas and pictures would show blocky edges.
in highp vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
uniform sampler2D uPictures;
out vec4 fragColor;
void main() {
    // Picture UVs are shifted four units along u, sprite UVs two (see UiBatch), glyph and solid
    // UVs not at all. Pictures have colours of their own; the others are coverage only.
    if (vUv.x >= 4.0) {
        fragColor = vColor * texture(uPictures, vUv - vec2(4.0, 0.0));
        return;
    }
    float coverage = vUv.x >= 2.0 ? texture(uSprites, vUv - vec2(2.0, 0.0)).r
                                  : texture(uAtlas, vUv).r;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// Returns 0 after logging when the shader does not compile, and the failed shader is deleted here.
// The version line has to come first, since GLSL allows nothing but blanks and comments before
// #version. GL copies the source during ShaderSource, so the local string may go afterwards.
GLuint Compile(GLenum type, const std::string& versionLine, const char* body) {
    const GLuint shader = gl::CreateShader(type);
    const std::string source = versionLine + body;
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char info[1024] = {};
        gl::GetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::Error("Renderer: shader does not compile: ", info);
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns 0 on failure with nothing left behind; otherwise the caller owns the program.
GLuint Link(const std::string& versionLine, const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, versionLine, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, versionLine, fragment);
    // Both stages are compiled before this test, so errors in both reach the log in one start.
    // Whichever stage did compile is freed here.
    if (vs == 0 || fs == 0) {
        if (vs != 0) gl::DeleteShader(vs);
        if (fs != 0) gl::DeleteShader(fs);
        return 0;
    }
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    // Attached shaders are just marked for deletion here; GL frees them together with the program.
    // So neither the failure path below nor Release has to know about them.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char info[1024] = {};
        gl::GetProgramInfoLog(program, sizeof info, nullptr, info);
        Log::Error("Renderer: shaders do not link: ", info);
        gl::DeleteProgram(program);
        return 0;
    }
    return program;
}

// GL takes a byte offset into the bound buffer in a pointer argument.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

/// Draws and clips to the 3D view's part of the window (GL's origin is at the bottom left).
void SetViewRect(const UiViewport& v, int framebufferHeight) {
    // The view's offset is measured from the top of the window, GL's from the bottom. With a
    // framebuffer 1000 high, an offset of 100 and a height of 600, y becomes 1000 - 100 - 600 =
    // 300. Viewport and scissor are both needed: the viewport places the drawing, but Clear obeys
    // the scissor alone.
    const auto x = static_cast<GLint>(v.viewOffset.x);
    const auto y =
        static_cast<GLint>(static_cast<float>(framebufferHeight) - v.viewOffset.y - v.viewSize.y);
    const auto w = static_cast<GLsizei>(v.viewSize.x);
    const auto h = static_cast<GLsizei>(v.viewSize.y);
    gl::Viewport(x, y, w, h);
    gl::Scissor(x, y, w, h);
    gl::Enable(GL_SCISSOR_TEST);
}

}  // namespace

// The GL context the objects were made in must still be current here, because Release deletes them
// through GL.
Renderer::~Renderer() { Release(); }

// Init also reads this to choose the GLSL version. It can be called before Init, when it answers
// "none" rather than calling an unloaded function.
std::string Renderer::glVersion() const {
    if (!gl::Loaded()) return "none";
    const auto* v = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    return v != nullptr ? v : "unknown";
}

// Starts with Release, so it may be called again. Load must come before the other GL calls, and
// the version line before BuildPrograms. A failure part way leaves the objects made so far in the
// members, where the next Init or the destructor frees them, and ready_ stays false.
bool Renderer::Init(gl::ProcLookup lookup, const std::string& fontPath) {
    Release();
    if (!gl::Load(lookup)) return false;
    const std::string version = glVersion();
    // An ES context names itself "OpenGL ES" in its version string; others are taken as desktop
    // GL. The precision lines in the shared shader bodies are required for ES and have no effect
    // in desktop GLSL.
    versionLine_ = version.find("OpenGL ES") != std::string::npos ? "#version 300 es\n"
                                                                  : "#version 330 core\n";
    if (!BuildPrograms()) return false;
    UploadMeshes();
    shadowReady_ = MakeShadowMap();
    // The browser's software fallback draws every pixel on the processor: there the shadow
    // pass would cost the frame rate a player needs, so the sun casts none.
    const auto* gpu = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    // Turning the flag off keeps the depth textures: DrawMeshes still binds one, and the shader
    // then skips the lookup because uShadowOn is 0.
    if (shadowReady_ && gpu != nullptr && std::strstr(gpu, "SwiftShader") != nullptr) {
        shadowReady_ = false;
        Log::Info("Renderer: software rasteriser (", gpu, "); shadows off");
    }

    font_.LoadFile(fontPath);  // on failure texts are hidden; the log says so
    gl::GenTextures(1, &atlasTexture_);
    gl::BindTexture(GL_TEXTURE_2D, atlasTexture_);
    // The atlases have one byte per texel, while GL by default expects rows to start on multiples
    // of four bytes; a width such as 510 would come out sheared. The setting stays in force for
    // the sprite upload below.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kWidth, FontAtlas::kHeight, 0, GL_RED,
                   GL_UNSIGNED_BYTE, font_.pixels().data());
    // Neither atlas has mipmaps, and GL's default minifying filter asks for them. Without this
    // line the texture would be incomplete and read as black.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    gl::GenTextures(1, &spriteTexture_);
    gl::BindTexture(GL_TEXTURE_2D, spriteTexture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, SpriteAtlas::kWidth, SpriteAtlas::kHeight, 0, GL_RED,
                   GL_UNSIGNED_BYTE, sprites_.pixels().data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    gl::GenVertexArrays(1, &uiVao_);
    gl::GenBuffers(1, &uiVbo_);
    // VertexAttribPointer stores the buffer bound at that moment in the vertex array, so uiVbo_ is
    // bound before the layout is described. DrawInterface later refills the same buffer, which
    // leaves this layout valid.
    gl::BindVertexArray(uiVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                            Offset(offsetof(UiVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                            Offset(offsetof(UiVertex, uv)));
    gl::EnableVertexAttribArray(2);
    // The colour is four bytes, normalised so that 255 reaches the shader as 1.0.
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                            Offset(offsetof(UiVertex, rgba)));
    gl::BindVertexArray(0);

    // GL keeps its error flag until it is read, so this one check catches a failure in the calls
    // above. Returning here leaves ready_ false.
    const GLenum error = gl::GetError();
    if (error != GL_NO_ERROR) {
        Log::Error("Renderer: GL error ", error, " while starting");
        return false;
    }
    ready_ = true;
    Log::Info("Renderer: ", version);
    return true;
}

// Serves both the mesh and the depth program. A uniform the linked program does not use gets -1;
// GL ignores writes to that location, and DrawInstance also tests for it to skip work.
Renderer::MeshUniforms Renderer::FindUniforms(GLuint program) {
    MeshUniforms u;
    u.model = gl::GetUniformLocation(program, "uModel");
    u.viewProjection = gl::GetUniformLocation(program, "uViewProjection");
    u.normalMatrix = gl::GetUniformLocation(program, "uNormalMatrix");
    // The bare array name gives the location of element 0, from which DrawInstance writes the
    // matrices in one call. The same holds for uPalette.
    u.bones = gl::GetUniformLocation(program, "uBones");
    u.skinned = gl::GetUniformLocation(program, "uSkinned");
    u.shadowMatrix = gl::GetUniformLocation(program, "uShadowMatrix");
    u.palette = gl::GetUniformLocation(program, "uPalette");
    u.surface = gl::GetUniformLocation(program, "uSurface");
    u.lightDirection = gl::GetUniformLocation(program, "uLightDirection");
    u.lightColor = gl::GetUniformLocation(program, "uLightColor");
    u.ambient = gl::GetUniformLocation(program, "uAmbient");
    u.groundAmbient = gl::GetUniformLocation(program, "uGroundAmbient");
    u.cameraPosition = gl::GetUniformLocation(program, "uCameraPosition");
    u.horizon = gl::GetUniformLocation(program, "uHorizon");
    u.fog = gl::GetUniformLocation(program, "uFog");
    u.shadowOn = gl::GetUniformLocation(program, "uShadowOn");
    u.shadowMap = gl::GetUniformLocation(program, "uShadowMap");
    return u;
}

// Links the four programs before testing them, so one start logs each one that fails. They go
// straight into the members, so Release can free those that linked. Uniform locations belong to
// one linked program, which is why the mesh and depth programs keep separate sets although they
// share a vertex shader.
bool Renderer::BuildPrograms() {
    meshProgram_ = Link(versionLine_, kMeshVertex, kMeshFragment);
    depthProgram_ = Link(versionLine_, kMeshVertex, kDepthFragment);
    skyProgram_ = Link(versionLine_, kSkyVertex, kSkyFragment);
    uiProgram_ = Link(versionLine_, kUiVertex, kUiFragment);
    if (meshProgram_ == 0 || depthProgram_ == 0 || skyProgram_ == 0 || uiProgram_ == 0)
        return false;
    mesh_ = FindUniforms(meshProgram_);
    depth_ = FindUniforms(depthProgram_);
    uInverseViewProjection_ = gl::GetUniformLocation(skyProgram_, "uInverseViewProjection");
    uSkyHorizon_ = gl::GetUniformLocation(skyProgram_, "uHorizon");
    uZenith_ = gl::GetUniformLocation(skyProgram_, "uZenith");
    uEdge_ = gl::GetUniformLocation(skyProgram_, "uEdge");
    uScreen_ = gl::GetUniformLocation(uiProgram_, "uScreen");
    uAtlas_ = gl::GetUniformLocation(uiProgram_, "uAtlas");
    uSprites_ = gl::GetUniformLocation(uiProgram_, "uSprites");
    uPictures_ = gl::GetUniformLocation(uiProgram_, "uPictures");
    return true;
}

// Makes one depth texture and framebuffer for each slot of shadowTexture_; DrawShadowMap uses them
// in turn. False means at least one framebuffer is incomplete. The textures are then kept, since
// DrawMeshes binds one either way.
bool Renderer::MakeShadowMap() {
    bool complete = true;
    for (std::size_t i = 0; i < shadowTexture_.size(); ++i) {
        gl::GenTextures(1, &shadowTexture_[i]);
        gl::BindTexture(GL_TEXTURE_2D, shadowTexture_[i]);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                       GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Linear filtering of a compared depth texture blends the four nearest comparisons.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Needed for sampler2DShadow: a lookup compares instead of returning the depth. It gives
        // 1, lit, where the point's depth is at most the stored one, and 0 where something nearer
        // to the sun was drawn.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        gl::GenFramebuffers(1, &shadowFbo_[i]);
        gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_[i]);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                                 shadowTexture_[i], 0);
        // With no colour attachment, the draw and read buffers are set to none; some desktop GL
        // versions otherwise call the framebuffer incomplete. The setting belongs to this
        // framebuffer, so the window's buffers are untouched.
        const GLenum none = GL_NONE;
        gl::DrawBuffers(1, &none);
        gl::ReadBuffer(GL_NONE);
        complete =
            complete && gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    if (!complete) Log::Warning("Renderer: no shadow map on this GL; the sun casts no shadows");
    return complete;
}

// The slot in meshes_ is the MeshKind's value, which DrawInstance relies on to find a mesh. The
// vertex data on the CPU side is dropped as soon as its buffers are filled.
void Renderer::UploadMeshes() {
    for (std::size_t k = 0; k < meshes_.size(); ++k) {
        const MeshData data = BuildPrimitiveMesh(static_cast<MeshKind>(k));
        GpuMesh& m = meshes_[k];
        gl::GenVertexArrays(1, &m.vao);
        gl::GenBuffers(1, &m.vbo);
        gl::GenBuffers(1, &m.ibo);
        // The vertex array goes first because it records the index buffer bound while it is
        // current. It is unbound at the end of each turn, so the next mesh's bindings cannot land
        // in it.
        gl::BindVertexArray(m.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, m.vbo);
        gl::BufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                       data.vertices.data(), GL_STATIC_DRAW);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                       data.indices.data(), GL_STATIC_DRAW);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                Offset(offsetof(MeshVertex, position)));
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                Offset(offsetof(MeshVertex, normal)));
        // One two-float attribute, aTag, carries the bone in x and the region in y. That works
        // just as long as the two fields are neighbours in MeshVertex, which this checks at
        // compile time.
        static_assert(offsetof(MeshVertex, region) == offsetof(MeshVertex, bone) + sizeof(float));
        gl::EnableVertexAttribArray(2);
        gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                Offset(offsetof(MeshVertex, bone)));
        gl::BindVertexArray(0);
        // DrawInstance reads the indices as GL_UNSIGNED_SHORT, so a mesh can address at most 65536
        // vertices. A change of index type has to be made in both places.
        m.indexCount = static_cast<GLsizei>(data.indices.size());
    }
}

// Draws one frame into the window's framebuffer; swapping buffers is left to the caller. The
// pictures come first because they use a framebuffer, viewport and scissor of their own, which the
// steps below then set again for the window. The statistics and the batch are reset even when the
// frame is not drawn.
void Renderer::Render(const RenderScene& scene, int framebufferWidth, int framebufferHeight) {
    stats_ = {};
    batch_.Clear();  // a frame that draws no interface leaves no texts behind
    if (!ready_ || framebufferWidth <= 0 || framebufferHeight <= 0) return;
    if (scene.pictures != nullptr &&
        (scene.pictures != picturesFrom_ || scene.pictures->revision() != picturesRevision_)) {
        // A frame that shows none of the pictures does not wait for them; the next one does. So
        // a title screen appears at once and the pictures are drawn behind it.
        const bool shown = std::any_of(scene.ui.begin(), scene.ui.end(),
                                       [](const UiElement& e) { return e.picture >= 0; });
        // Say the book goes from revision 3 to 4 on a frame without pictures: picturesWaited_
        // becomes true and nothing is drawn. The next frame still finds 3 recorded, sees the flag
        // and draws them, whether it shows one or not.
        if (shown || picturesWaited_) {
            // Recorded before drawing and whatever RenderPictures returns, so a GL that cannot
            // draw them is not asked again each frame, but once per change of the book.
            picturesFrom_ = scene.pictures;
            picturesRevision_ = scene.pictures->revision();
            picturesWaited_ = false;
            RenderPictures(scene.pictures->pictures());
        } else {
            picturesWaited_ = true;
        }
    }
    // The bars around the game area.
    gl::Disable(GL_SCISSOR_TEST);
    // The scissor had to be switched off first, or the clear would miss the bars. The depth clear
    // also needs depth writes on; DrawSky and DrawMeshes leave them so.
    gl::Viewport(0, 0, framebufferWidth, framebufferHeight);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const UiViewport& v = scene.viewport;
    // Leaves a black window, and comes before DrawWorld divides by the view's height.
    if (v.empty()) return;

    // From here the scissor holds the second clear, the world and the interface inside the game
    // area.
    SetViewRect(v, framebufferHeight);
    const Vec4 bg = scene.camera.background;
    gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // DrawWorld needs the height to set the view rectangle again after the shadow pass.
    framebufferHeight_ = framebufferHeight;
    if (scene.hasCamera) DrawWorld(scene);
    // Interface vertices are in pixels of the whole window, so the viewport goes back to full
    // size. The scissor stays on the view's part and still clips what reaches outside it.
    gl::Viewport(0, 0, framebufferWidth, framebufferHeight);
    DrawInterface(scene, framebufferWidth, framebufferHeight);
    gl::Disable(GL_SCISSOR_TEST);
}

namespace {

/// The sun's view of the ground in front of the camera: an orthographic box that holds what
/// the camera sees near enough to show a shadow.
Mat4 LightViewProjection(const RenderCamera& cam, Vec3 lightDirection) {
    // The box is centred 0.7 * 11 = 7.7 units ahead of the camera rather than on it, so less of
    // the map is spent on ground behind the viewer. A larger reach covers more ground with the
    // same texels, which makes shadow edges coarser.
    constexpr float kReach = 11.0f;  // half the shadowed square, world units
    Vec3 forward = cam.rotation * kForward;
    forward.y = 0.0f;
    // A camera looking straight up or down has no horizontal direction left, and normalising a
    // zero vector would give NaN. kForward stands in for it.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : kForward;
    const Vec3 centre = Vec3(cam.position.x, 0.8f, cam.position.z) + forward * (kReach * 0.7f);
    // lookAt needs an up vector that is not parallel to the view direction. With the sun nearly
    // overhead kUp would be, so kForward replaces it. The test assumes a unit direction, which
    // DrawWorld passes.
    const Vec3 up = std::abs(lightDirection.y) > 0.99f ? kForward : kUp;
    // The sun's eye stands 40 units back from the centre. With clip planes at 1 and 80, casters up
    // to 39 units nearer the sun and surfaces up to 40 beyond the centre fall inside the depth
    // range.
    const Mat4 view = glm::lookAtLH(centre - lightDirection * 40.0f, centre, up);
    return glm::orthoLH_NO(-kReach, kReach, -kReach, kReach, 1.0f, 80.0f) * view;
}

}  // namespace

// Draws one mesh with the program now in use, and `u` must hold that program's locations. The
// depth and the colour pass both come through here, so a mesh has the same shape in each.
void Renderer::DrawInstance(const RenderScene& scene, const MeshInstance& m,
                            const MeshUniforms& u) {
    // The remainder keeps an out-of-range kind inside the array; it draws some other mesh instead
    // of reading past the end.
    const GpuMesh& gpu = meshes_[static_cast<std::size_t>(m.mesh) % meshes_.size()];
    // A figure counts as skinned when its whole run of matrices lies within scene.bones; otherwise
    // it is drawn as a rigid mesh with `model`. The sign is tested before the cast, which would
    // turn -1 into a huge index. uBones in kMeshVertex has 14 entries, so figure::kBoneCount must
    // not exceed that.
    const bool skinned =
        m.firstBone >= 0 &&
        static_cast<std::size_t>(m.firstBone) + figure::kBoneCount <= scene.bones.size();
    if (skinned) {
        gl::UniformMatrix4fv(u.bones, static_cast<GLsizei>(figure::kBoneCount), GL_FALSE,
                             glm::value_ptr(scene.bones[static_cast<std::size_t>(m.firstBone)]));
    } else {
        gl::UniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(m.model));
        if (u.normalMatrix >= 0) {
            // The inverse transpose keeps normals at right angles to a surface under uneven
            // scaling: a box stretched by 2 along x needs its normals' x halved. Skinned meshes
            // use the bone matrix itself, which is right for rotation and even scaling.
            const Mat4 normalMatrix = glm::transpose(glm::inverse(m.model));
            gl::UniformMatrix4fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        }
    }
    // Uniforms keep their value between draws, so this is written for rigid meshes too; otherwise
    // one after a figure would still be moved by bones.
    gl::Uniform1f(u.skinned, skinned ? 1.0f : 0.0f);
    // The depth program has no palette, so the shadow pass skips the colours. The order of the
    // array is the order of the region numbers in the vertices, with `color` for region 0.
    if (u.palette >= 0) {
        std::array<Vec4, kMeshRegions> palette{m.color, m.regionColors[0], m.regionColors[1],
                                               m.regionColors[2]};
        gl::Uniform4fv(u.palette, kMeshRegions, glm::value_ptr(palette[0]));
        // The shader compares this number with half steps: Tiles is 1 and passes `kind < 1.5`,
        // Unlit is 7 and passes `uSurface > 6.5`. Reordering MeshSurface means changing those
        // thresholds.
        gl::Uniform1f(u.surface, static_cast<float>(m.surface));
    }
    gl::BindVertexArray(gpu.vao);
    gl::DrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_SHORT, nullptr);
    // Counts shadow pass draws too; shadowDrawCalls tells how many of them there were.
    ++stats_.drawCalls;
}

// Fills the next shadow map and leaves shadowTurn_ pointing at it for DrawWorld to bind. The
// viewport and scissor are left changed, so the caller has to set the view rectangle again.
void Renderer::DrawShadowMap(const RenderScene& scene, const Mat4& lightViewProjection) {
    // Takes the maps in rotation; with two of them the turns run 0, 1, 0. The remainder keeps the
    // index inside both shadow arrays.
    shadowTurn_ = (shadowTurn_ + 1) % shadowFbo_.size();
    gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_[shadowTurn_]);
    gl::Viewport(0, 0, kShadowSize, kShadowSize);
    // The scissor still holds the window's view rectangle, which would cut both the clear and the
    // drawing in the map.
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    // Both faces write depth, pushed back a little, so thin parts still cast and lit faces do
    // not shadow themselves.
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(1.5f, 2.0f);
    gl::UseProgram(depthProgram_);
    gl::UniformMatrix4fv(depth_.viewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    for (const MeshInstance& m : scene.meshes) {
        if (!m.castsShadow || m.surface == MeshSurface::Unlit) continue;
        DrawInstance(scene, m, depth_);
        ++stats_.shadowDrawCalls;
    }
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Runs before the meshes and without touching depth, so whatever is drawn later covers it. A sky
// alpha of 0 or less leaves the flat background Render cleared to.
void Renderer::DrawSky(const RenderScene& scene, const Mat4& viewProjection) {
    const RenderCamera& cam = scene.camera;
    if (cam.sky.a <= 0.0f) return;
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::UseProgram(skyProgram_);
    const Mat4 inverse = glm::inverse(viewProjection);
    gl::UniformMatrix4fv(uInverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
    gl::Uniform4fv(uSkyHorizon_, 1, glm::value_ptr(cam.background));
    gl::Uniform4fv(uZenith_, 1, glm::value_ptr(cam.sky));
    // The program is shared with DrawEdgeFlash, whose colour would still be set from the last
    // frame. An alpha left above 0 would send the shader down the flash branch and lose the sky.
    gl::Uniform4f(uEdge_, 0.0f, 0.0f, 0.0f, 0.0f);
    // The shader makes its corners from gl_VertexID: (-1,-1), (3,-1) and (-1,3), one triangle that
    // covers the whole view. It reads no attributes, but a core profile does not draw without a
    // bound vertex array, so the interface's is borrowed.
    gl::BindVertexArray(uiVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    gl::DepthMask(GL_TRUE);
}

void Renderer::DrawEdgeFlash(const RenderScene& scene) {
    const float a = glm::clamp(scene.camera.edgeFlash, 0.0f, 1.0f);
    // Written as a negation so that a NaN returns here as well.
    if (!(a > 0.0f)) return;
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(skyProgram_);
    // The alpha peaks at three quarters, so the world stays visible: an edgeFlash of 0.5 gives
    // 0.375 at the border. Being above 0 it also selects the flash branch, which reads none of the
    // sky's uniforms.
    gl::Uniform4f(uEdge_, 0.9f, 0.05f, 0.05f, 0.75f * a);
    gl::BindVertexArray(uiVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    gl::Disable(GL_BLEND);
}

// Works out the camera and light matrices, then runs the passes in a fixed order: shadow map, sky,
// meshes, edge flash. The meshes sample the map, so it must be finished first; the flash blends
// over what is already there, so it comes last.
void Renderer::DrawWorld(const RenderScene& scene) {
    const RenderCamera& cam = scene.camera;
    const Vec3 forward = cam.rotation * kForward;
    const Vec3 up = cam.rotation * kUp;
    const Mat4 view = glm::lookAtLH(cam.position, cam.position + forward, up);
    const float aspect = scene.viewport.viewSize.x / scene.viewport.viewSize.y;
    // The near plane stays above zero and the far plane beyond it, because the projection divides
    // by their difference. The field of view is held to 1..179 degrees for the same reason: its
    // tangent has no usable value at 0 or 180.
    const float nearClip = glm::max(cam.nearClip, 1e-3f);
    const float farClip = glm::max(cam.farClip, nearClip + 1e-3f);
    const float fieldOfView =
        scene.viewport.ViewFieldOfView(glm::clamp(cam.fieldOfView, 1.0f, 179.0f));
    const Mat4 projection =
        glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
    const Mat4 viewProjection = projection * view;
    // The shaders expect a unit direction. A zero vector cannot be normalised, so such a light
    // shines straight down.
    const Vec3 lightDirection = glm::length(scene.light.direction) > 1e-6f
                                    ? glm::normalize(scene.light.direction)
                                    : Vec3(0.0f, -1.0f, 0.0f);

    // Maps a world point to the shadow map's texture coordinates and depth (0..1).
    const bool shadows = scene.light.shadows && shadowReady_;
    const Mat4 lightViewProjection = LightViewProjection(cam, lightDirection);
    // Read from right to left: project to -1..1, halve, then add a half. So -1 becomes 0, 0
    // becomes 0.5 and 1 becomes 1, for depth as well as for x and y.
    const Mat4 toTexture =
        glm::scale(glm::translate(Mat4(1.0f), Vec3(0.5f)), Vec3(0.5f)) * lightViewProjection;
    if (shadows) {
        DrawShadowMap(scene, lightViewProjection);
        // Back to the 3D view's part of the window, as Render set it.
        SetViewRect(scene.viewport, framebufferHeight_);
    }
    DrawSky(scene, viewProjection);

    MeshPass pass;
    pass.viewProjection = viewProjection;
    pass.toShadow = toTexture;
    pass.lightDirection = lightDirection;
    pass.eye = cam.position;
    // The fog fades to the same colour as the sky's lower end, so distant meshes melt into the
    // horizon without a visible line.
    pass.horizon = cam.background;
    pass.fog = Vec2(cam.fogStart, cam.fogEnd);
    pass.shadows = shadows;
    // With shadows on, this is the map DrawShadowMap has just filled. With them off it is bound
    // but not sampled.
    pass.shadowTexture = shadowTexture_[shadowTurn_];
    DrawMeshes(scene, pass);
    stats_.meshInstances += static_cast<int>(scene.meshes.size());
    DrawEdgeFlash(scene);
}

// Sets the full depth, culling and blending state itself, since DrawWorld arrives after the shadow
// and sky passes and DrawPicture in the middle of an atlas row. The caller chooses the
// framebuffer, viewport and scissor and does the clearing.
void Renderer::DrawMeshes(const RenderScene& scene, const MeshPass& pass) {
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    // Triangles must run counter-clockwise as seen on screen from outside, or culling removes
    // them. A mirrored model matrix turns the order round and would show the inside.
    gl::FrontFace(GL_CCW);
    // Without blending a mesh's alpha is written as it is. In the picture target that alpha
    // becomes part of the picture.
    gl::Disable(GL_BLEND);
    gl::UseProgram(meshProgram_);
    const MeshUniforms& u = mesh_;
    const RenderLight& light = scene.light;
    gl::UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    gl::UniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(pass.toShadow));
    gl::Uniform3fv(u.lightDirection, 1, glm::value_ptr(pass.lightDirection));
    gl::Uniform3fv(u.lightColor, 1, glm::value_ptr(light.color));
    gl::Uniform3fv(u.ambient, 1, glm::value_ptr(light.ambient));
    gl::Uniform3fv(u.groundAmbient, 1, glm::value_ptr(light.groundAmbient));
    gl::Uniform3fv(u.cameraPosition, 1, glm::value_ptr(pass.eye));
    gl::Uniform4fv(u.horizon, 1, glm::value_ptr(pass.horizon));
    // The shader applies fog just when the end lies beyond the start, so the default pair 0, 0
    // means none.
    gl::Uniform2f(u.fog, pass.fog.x, pass.fog.y);
    gl::Uniform1f(u.shadowOn, pass.shadows ? 1.0f : 0.0f);
    // Unit 2 is kept for the shadow map; the interface uses 0, 1 and 3. Going back to unit 0
    // afterwards matters because BindTexture calls elsewhere act on whichever unit is active.
    gl::ActiveTexture(GL_TEXTURE2);
    gl::BindTexture(GL_TEXTURE_2D, pass.shadowTexture);
    gl::Uniform1i(u.shadowMap, 2);
    gl::ActiveTexture(GL_TEXTURE0);
    for (const MeshInstance& m : scene.meshes) DrawInstance(scene, m, u);
    gl::BindVertexArray(0);
    // The edge flash and the interface are flat layers drawn in order, so culling and depth
    // testing are switched off for them.
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
}

// Turns the elements into one list of triangles and draws it in a single call. Triangles of one
// call are blended in the order they are listed, so an element later in scene.ui lies on top.
void Renderer::DrawInterface(const RenderScene& scene, int framebufferWidth,
                             int framebufferHeight) {
    // The batch was cleared when Render began.
    for (const UiElement& e : scene.ui) batch_.Add(e, font_, &sprites_, &pictures_);
    const auto& vertices = batch_.vertices();
    if (vertices.empty()) return;
    stats_.uiTriangles = static_cast<int>(vertices.size() / 3);

    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(uiProgram_);
    // The size of the whole window, not of the view, to match the viewport Render has set and the
    // pixel coordinates of the elements.
    const Vec4 screen{static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight),
                      0.0f, 0.0f};
    gl::Uniform4fv(uScreen_, 1, glm::value_ptr(screen));
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, atlasTexture_);
    gl::Uniform1i(uAtlas_, 0);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, spriteTexture_);
    gl::Uniform1i(uSprites_, 1);
    gl::ActiveTexture(GL_TEXTURE3);
    // This name is 0 until RenderPictures has succeeded with at least one picture. The atlas then
    // has no cells either, and elements fall back to their sprites.
    gl::BindTexture(GL_TEXTURE_2D, pictureTexture_);
    gl::Uniform1i(uPictures_, 3);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(uiVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // Gives the buffer new storage each frame, so the vertex count may grow or shrink freely and
    // the GL need not wait for a frame still reading the old data.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                   vertices.data(), GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats_.drawCalls;
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

// ---------------------------------------------------------------------------------------------
// Pictures

bool Renderer::RenderPictures(const std::vector<PictureAssembly>& pictures) {
    // Draws the pictures into a temporary target, builds the atlas in pictures_ and uploads it. It
    // leaves framebuffer 0 bound but not the window's viewport, which Render sets afterwards. An
    // empty list counts as success and leaves the atlas without cells.
    if (!ready_) return false;
    const auto start = std::chrono::steady_clock::now();
    pictures_.Reset(static_cast<int>(pictures.size()));
    if (pictures.empty()) return true;
    // A row of cells is drawn at a time, each larger than its cell, into one target, read back
    // and averaged down: smooth edges without multisampling (which not every GL offers for
    // offscreen targets) and one wait for the GL per row rather than per cell.
    GLint most = 0;
    gl::GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &most);
    // Lowers the oversampling until a full row fits the GL's limit, but not below 1. For example,
    // a row of 1024 pixels at scale 3 needs 3072; a limit of 2048 brings the scale down to 2.
    int scale = kPictureScale;
    while (scale > 1 && PictureAtlas::kCell * PictureAtlas::kColumns * scale > most) --scale;
    const int side = PictureAtlas::kCell * scale;
    const int w = side * PictureAtlas::kColumns;
    GLuint target = 0, depth = 0, framebuffer = 0;
    gl::GenTextures(1, &target);
    gl::BindTexture(GL_TEXTURE_2D, target);
    // Unsized RGBA bytes and a 16-bit depth buffer: the offscreen target every GL draws into,
    // down to ES 2 and WebGL 1.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::GenRenderbuffers(1, &depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, side);
    gl::GenFramebuffers(1, &framebuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * static_cast<std::size_t>(side) *
                                      4);
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        // Shared by the whole loop, so a mesh kind used in many pictures is built once.
        PictureMeshes meshes;
        const std::size_t columns = PictureAtlas::kColumns;
        for (std::size_t first = 0; first < pictures.size(); first += columns) {
            // The last row may be short: with 8 columns and 10 pictures it runs from 8 to 10. Its
            // other columns still hold the previous row, but neither loop below visits them.
            const std::size_t end = std::min(first + columns, pictures.size());
            for (std::size_t i = first; i < end; ++i) {
                DrawPicture(StagePicture(pictures[i], meshes), static_cast<int>(i - first) * side,
                            side);
            }
            // Waits for the GL to finish the row. The same buffer is filled again for each row, so
            // the cells are taken out before the next one is drawn.
            gl::ReadPixels(0, 0, w, side, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
            for (std::size_t i = first; i < end; ++i) {
                const int cell = static_cast<int>(i);
                // The order counts: the cell is first averaged down into the atlas, then outlined,
                // then faded, so the fade reaches the outline too. BleedIntoClear follows once the
                // whole atlas is filled.
                pictures_.TakeCell(cell, row, w, static_cast<int>(i - first) * side, scale);
                pictures_.Outline(cell, pictures[i].outline, pictures[i].outlineColor);
                pictures_.FadeEdges(cell, pictures[i].fade);
            }
        }
        pictures_.BleedIntoClear();
    }
    // Reached on success and failure alike, so the temporary objects are freed either way and
    // later drawing goes to the window again.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::DeleteFramebuffers(1, &framebuffer);
    gl::DeleteRenderbuffers(1, &depth);
    gl::DeleteTextures(1, &target);
    if (!complete) {
        Log::Warning("Renderer: no offscreen target on this GL; the interface shows its sprites");
        // Empties the atlas, so an element asking for a picture finds no cell and shows its sprite
        // in its place.
        pictures_.Reset(0);
        return false;
    }
    // The name is made once and kept; TexImage2D replaces its storage, so a book with a different
    // number of pictures may change the size.
    if (pictureTexture_ == 0) gl::GenTextures(1, &pictureTexture_);
    gl::BindTexture(GL_TEXTURE_2D, pictureTexture_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pictures_.width(), pictures_.height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, pictures_.pixels().data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::Info("Renderer: ", pictures.size(), " pictures drawn in ", std::lround(ms), " ms");
    return true;
}

// Draws one picture into its own square of the row. RenderPictures must have bound the offscreen
// framebuffer. The scissor is what protects the neighbouring squares, because Clear pays no heed
// to the viewport.
void Renderer::DrawPicture(const StagedPicture& staged, int left, int side) {
    gl::Viewport(left, 0, side, side);
    gl::Scissor(left, 0, side, side);
    gl::Enable(GL_SCISSOR_TEST);
    // Alpha 0 marks what no mesh covers, so the picture's surroundings stay transparent in the
    // interface.
    gl::ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Lit like the game, without its shadows and fog.
    MeshPass pass;
    pass.viewProjection = staged.viewProjection;
    // Passed on as it is, so the staged light has to be of unit length already; DrawWorld
    // normalises its own.
    pass.lightDirection = staged.scene.light.direction;
    pass.eye = staged.eye;
    // DrawMeshes binds a map whether or not the pass has shadows, so it is given one that exists.
    pass.shadowTexture = shadowTexture_[0];
    DrawMeshes(staged.scene, pass);
    gl::Disable(GL_SCISSOR_TEST);
}

// Reads the bound framebuffer, which after Render is the window's. Call it before the buffers are
// swapped, since the back buffer's contents are undefined afterwards. The result is empty when not
// ready or for a size of zero or less; otherwise it has the layout and length WritePng asks for.
std::vector<std::uint8_t> Renderer::ReadPixels(int width, int height) const {
    std::vector<std::uint8_t> rows;
    if (!ready_ || width <= 0 || height <= 0) return rows;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw(stride * static_cast<std::size_t>(height));
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rows.resize(raw.size());
    for (int r = 0; r < height; ++r) {
        // GL returns the bottom row first. In a picture 4 rows high, output row 0 is copied from
        // raw row 3 and row 3 from raw row 0.
        std::memcpy(rows.data() + static_cast<std::size_t>(r) * stride,
                    raw.data() + static_cast<std::size_t>(height - 1 - r) * stride, stride);
    }
    for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;  // screenshots are opaque
    return rows;
}

// Frees the GL objects and returns the members to their state before Init. The names are zeroed,
// so a second call deletes nothing twice. If the GL functions were not loaded there is nothing to
// delete, and calling them would fail.
void Renderer::Release() {
    if (gl::Loaded()) {
        for (GpuMesh& m : meshes_) {
            if (m.vao != 0) gl::DeleteVertexArrays(1, &m.vao);
            if (m.vbo != 0) gl::DeleteBuffers(1, &m.vbo);
            if (m.ibo != 0) gl::DeleteBuffers(1, &m.ibo);
            m = {};
        }
        if (uiVao_ != 0) gl::DeleteVertexArrays(1, &uiVao_);
        if (uiVbo_ != 0) gl::DeleteBuffers(1, &uiVbo_);
        if (atlasTexture_ != 0) gl::DeleteTextures(1, &atlasTexture_);
        if (spriteTexture_ != 0) gl::DeleteTextures(1, &spriteTexture_);
        if (pictureTexture_ != 0) gl::DeleteTextures(1, &pictureTexture_);
        if (meshProgram_ != 0) gl::DeleteProgram(meshProgram_);
        if (depthProgram_ != 0) gl::DeleteProgram(depthProgram_);
        if (skyProgram_ != 0) gl::DeleteProgram(skyProgram_);
        for (GLuint& f : shadowFbo_) {
            if (f != 0) gl::DeleteFramebuffers(1, &f);
        }
        for (GLuint& t : shadowTexture_) {
            if (t != 0) gl::DeleteTextures(1, &t);
        }
        if (uiProgram_ != 0) gl::DeleteProgram(uiProgram_);
    }
    uiVao_ = uiVbo_ = atlasTexture_ = spriteTexture_ = pictureTexture_ = meshProgram_ = uiProgram_ =
        0;
    pictures_.Reset(0);
    // Forgetting the book makes the next Render after a new Init see it as changed and draw the
    // pictures again, since their texture went with the rest.
    picturesFrom_ = nullptr;
    picturesRevision_ = 0;
    picturesWaited_ = false;
    depthProgram_ = skyProgram_ = 0;
    shadowFbo_ = {};
    shadowTexture_ = {};
    shadowReady_ = false;
    ready_ = false;
}

}  // namespace hf
