#include "platform/render/Renderer.h"

#include <cstddef>
#include <cstring>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"

namespace hf {

namespace {

// The bodies are shared by GLSL ES 3.00 and GLSL 3.30; only the first line differs.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toEye + toLight);
    float specular = diffuse > 0.0 ? 0.12 * pow(max(dot(n, halfway), 0.0), 32.0) : 0.0;
    // A little more ambient from above than from below reads as sky and ground.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 colour = uColor.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular;
    fragColor = vec4(colour, uColor.a);
}
)";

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

constexpr const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
out vec4 fragColor;
void main() {
    // Sprite UVs are shifted two units along u (see UiBatch), glyph and solid UVs are not.
    float coverage = vUv.x >= 2.0 ? texture(uSprites, vUv - vec2(2.0, 0.0)).r
                                  : texture(uAtlas, vUv).r;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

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

GLuint Link(const std::string& versionLine, const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, versionLine, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, versionLine, fragment);
    if (vs == 0 || fs == 0) {
        if (vs != 0) gl::DeleteShader(vs);
        if (fs != 0) gl::DeleteShader(fs);
        return 0;
    }
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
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

}  // namespace

Renderer::~Renderer() { Release(); }

std::string Renderer::glVersion() const {
    if (!gl::Loaded()) return "none";
    const auto* v = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    return v != nullptr ? v : "unknown";
}

bool Renderer::Init(gl::ProcLookup lookup, const std::string& fontPath) {
    Release();
    if (!gl::Load(lookup)) return false;
    const std::string version = glVersion();
    versionLine_ = version.find("OpenGL ES") != std::string::npos ? "#version 300 es\n"
                                                                  : "#version 330 core\n";
    if (!BuildPrograms()) return false;
    UploadMeshes();

    font_.LoadFile(fontPath);  // on failure texts are hidden; the log says so
    gl::GenTextures(1, &atlasTexture_);
    gl::BindTexture(GL_TEXTURE_2D, atlasTexture_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kWidth, FontAtlas::kHeight, 0, GL_RED,
                   GL_UNSIGNED_BYTE, font_.pixels().data());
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
    gl::BindVertexArray(uiVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                            Offset(offsetof(UiVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                            Offset(offsetof(UiVertex, uv)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                            Offset(offsetof(UiVertex, rgba)));
    gl::BindVertexArray(0);

    const GLenum error = gl::GetError();
    if (error != GL_NO_ERROR) {
        Log::Error("Renderer: GL error ", error, " while starting");
        return false;
    }
    ready_ = true;
    Log::Info("Renderer: ", version);
    return true;
}

bool Renderer::BuildPrograms() {
    meshProgram_ = Link(versionLine_, kMeshVertex, kMeshFragment);
    uiProgram_ = Link(versionLine_, kUiVertex, kUiFragment);
    if (meshProgram_ == 0 || uiProgram_ == 0) return false;
    uModel_ = gl::GetUniformLocation(meshProgram_, "uModel");
    uViewProjection_ = gl::GetUniformLocation(meshProgram_, "uViewProjection");
    uNormalMatrix_ = gl::GetUniformLocation(meshProgram_, "uNormalMatrix");
    uColor_ = gl::GetUniformLocation(meshProgram_, "uColor");
    uLightDirection_ = gl::GetUniformLocation(meshProgram_, "uLightDirection");
    uLightColor_ = gl::GetUniformLocation(meshProgram_, "uLightColor");
    uAmbient_ = gl::GetUniformLocation(meshProgram_, "uAmbient");
    uCameraPosition_ = gl::GetUniformLocation(meshProgram_, "uCameraPosition");
    uScreen_ = gl::GetUniformLocation(uiProgram_, "uScreen");
    uAtlas_ = gl::GetUniformLocation(uiProgram_, "uAtlas");
    uSprites_ = gl::GetUniformLocation(uiProgram_, "uSprites");
    return true;
}

void Renderer::UploadMeshes() {
    for (std::size_t k = 0; k < meshes_.size(); ++k) {
        const MeshData data = BuildPrimitiveMesh(static_cast<PrimitiveMesh>(k));
        GpuMesh& m = meshes_[k];
        gl::GenVertexArrays(1, &m.vao);
        gl::GenBuffers(1, &m.vbo);
        gl::GenBuffers(1, &m.ibo);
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
        gl::BindVertexArray(0);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
    }
}

void Renderer::Render(const RenderScene& scene, int framebufferWidth, int framebufferHeight) {
    stats_ = {};
    if (!ready_ || framebufferWidth <= 0 || framebufferHeight <= 0) return;
    // The bars around the game area.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, framebufferWidth, framebufferHeight);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const UiViewport& v = scene.viewport;
    if (v.empty()) return;

    const auto x = static_cast<GLint>(v.viewOffset.x);
    const auto y =
        static_cast<GLint>(static_cast<float>(framebufferHeight) - v.viewOffset.y - v.viewSize.y);
    const auto w = static_cast<GLsizei>(v.viewSize.x);
    const auto h = static_cast<GLsizei>(v.viewSize.y);
    gl::Viewport(x, y, w, h);
    gl::Scissor(x, y, w, h);
    gl::Enable(GL_SCISSOR_TEST);
    const Vec4 bg = scene.camera.background;
    gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (scene.hasCamera) DrawWorld(scene);
    gl::Viewport(0, 0, framebufferWidth, framebufferHeight);
    DrawInterface(scene, framebufferWidth, framebufferHeight);
    gl::Disable(GL_SCISSOR_TEST);
}

void Renderer::DrawWorld(const RenderScene& scene) {
    const RenderCamera& cam = scene.camera;
    const Vec3 forward = cam.rotation * kForward;
    const Vec3 up = cam.rotation * kUp;
    const Mat4 view = glm::lookAtLH(cam.position, cam.position + forward, up);
    const float aspect = scene.viewport.viewSize.x / scene.viewport.viewSize.y;
    const float nearClip = glm::max(cam.nearClip, 1e-3f);
    const float farClip = glm::max(cam.farClip, nearClip + 1e-3f);
    const float fieldOfView =
        scene.viewport.ViewFieldOfView(glm::clamp(cam.fieldOfView, 1.0f, 179.0f));
    const Mat4 projection =
        glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
    const Mat4 viewProjection = projection * view;

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CCW);
    gl::Disable(GL_BLEND);
    gl::UseProgram(meshProgram_);
    gl::UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Vec3 lightDirection = glm::length(scene.light.direction) > 1e-6f
                                    ? glm::normalize(scene.light.direction)
                                    : Vec3(0.0f, -1.0f, 0.0f);
    gl::Uniform3fv(uLightDirection_, 1, glm::value_ptr(lightDirection));
    gl::Uniform3fv(uLightColor_, 1, glm::value_ptr(scene.light.color));
    gl::Uniform3fv(uAmbient_, 1, glm::value_ptr(scene.light.ambient));
    gl::Uniform3fv(uCameraPosition_, 1, glm::value_ptr(cam.position));

    for (const MeshInstance& m : scene.meshes) {
        const GpuMesh& gpu = meshes_[static_cast<std::size_t>(m.mesh) % meshes_.size()];
        const Mat4 normalMatrix = glm::transpose(glm::inverse(m.model));
        gl::UniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(m.model));
        gl::UniformMatrix4fv(uNormalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        gl::Uniform4fv(uColor_, 1, glm::value_ptr(m.color));
        gl::BindVertexArray(gpu.vao);
        gl::DrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_SHORT, nullptr);
        ++stats_.drawCalls;
        ++stats_.meshInstances;
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
}

void Renderer::DrawInterface(const RenderScene& scene, int framebufferWidth,
                             int framebufferHeight) {
    batch_.Clear();
    for (const UiElement& e : scene.ui) batch_.Add(e, font_, &sprites_);
    const auto& vertices = batch_.vertices();
    if (vertices.empty()) return;
    stats_.uiTriangles = static_cast<int>(vertices.size() / 3);

    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(uiProgram_);
    const Vec4 screen{static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight),
                      0.0f, 0.0f};
    gl::Uniform4fv(uScreen_, 1, glm::value_ptr(screen));
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, atlasTexture_);
    gl::Uniform1i(uAtlas_, 0);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, spriteTexture_);
    gl::Uniform1i(uSprites_, 1);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(uiVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                   vertices.data(), GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats_.drawCalls;
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

std::vector<std::uint8_t> Renderer::ReadPixels(int width, int height) const {
    std::vector<std::uint8_t> rows;
    if (!ready_ || width <= 0 || height <= 0) return rows;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw(stride * static_cast<std::size_t>(height));
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rows.resize(raw.size());
    for (int r = 0; r < height; ++r) {
        std::memcpy(rows.data() + static_cast<std::size_t>(r) * stride,
                    raw.data() + static_cast<std::size_t>(height - 1 - r) * stride, stride);
    }
    for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;  // screenshots are opaque
    return rows;
}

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
        if (meshProgram_ != 0) gl::DeleteProgram(meshProgram_);
        if (uiProgram_ != 0) gl::DeleteProgram(uiProgram_);
    }
    uiVao_ = uiVbo_ = atlasTexture_ = spriteTexture_ = meshProgram_ = uiProgram_ = 0;
    ready_ = false;
}

}  // namespace hf
