/*
 * Draws a frame with OpenGL: the cameras in turn, opaque items before transparent ones, then the
 * Draw2D overlay on top. Initialize must succeed, with a GL context current, before RenderFrame is
 * called. DrawCamera collects items from the enabled renderers, sorts them and hands them to
 * DrawItems, while Overlay gathers triangles into batches for FlushOverlay. MeshFor and TextureFor
 * keep GPU copies keyed by id and upload again when the version differs. Released meshes and
 * textures only queue their ids through hooks; the next RenderFrame deletes the GL objects.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>

// Makes glext.h declare functions such as glCreateShader, so it has to come before the GL headers.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// The renderer whose Initialize succeeded last. The release hooks are static functions and use it
// to tell whether an id is worth queuing.
GlRenderer* active = nullptr;
std::vector<std::uint64_t> releasedMeshes;
std::vector<std::uint64_t> releasedTextures;
// Unit vector from a surface towards the light, in world space. It and the ambient share below
// apply to all renderers.
Vector3 lightDirection = Vector3(-0.35f, 0.55f, -0.75f).normalized();
float ambientLight = 0.55f;

// The shader bodies carry no #version line, as DesktopShader and EmbeddedShader each put their own
// in front. The attribute locations must match those set up in MeshFor.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uNormalMatrix;
uniform vec4 uTextureTransform;
out vec3 vNormal;
out vec2 vUv;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
}
)";

// With ambient 0.55, a surface turned away from the light keeps 0.55 of its colour and one facing
// it gets 0.55 + 0.45 * 1 = 1. The normal is normalised here because interpolation and scaling
// change its length.
const char* kMeshFragment = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uLightDirection;
uniform float uAmbient;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, uLightDirection), 0.0);
        base.rgb *= uAmbient + (1.0 - uAmbient) * diffuse;
    }
    fragColor = base;
}
)";

// Pixels become clip coordinates without a y flip, since both run upwards: on a screen 800 wide, x
// = 600 gives 600 / 800 * 2 - 1 = 0.5.
const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kOverlayFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

bool Compile(GLenum kind, const std::string& source, GLuint& shader, std::string& error) {
    shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader compile failed: ") + log;
    glDeleteShader(shader);
    return false;
}

bool Link(const char* vertexBody, const char* fragmentBody, GLuint& program, std::string& error) {
    GLuint vs = 0, fs = 0;
    if (!Compile(GL_VERTEX_SHADER, GlRenderer::DesktopShader(vertexBody), vs, error)) return false;
    if (!Compile(GL_FRAGMENT_SHADER, GlRenderer::DesktopShader(fragmentBody), fs, error)) {
        glDeleteShader(vs);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program, so this holds
    // whether or not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link failed: ") + log;
    glDeleteProgram(program);
    program = 0;
    return false;
}

// Distance in front of the camera of the model's origin, read from the translation column. An item
// is sorted by this one point, whatever the extent of its mesh.
float ViewDepth(const Matrix4x4& view, const Matrix4x4& model) {
    // GL eye space looks down -z, so larger -z is farther.
    Vector3 p = view.MultiplyPoint3x4(Vector3(model.m[12], model.m[13], model.m[14]));
    return -p.z;
}

}  // namespace

int GlRenderer::Program::Uniform(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    // A name the linked program does not use gives -1, which is cached as well; the glUniform
    // calls ignore that location.
    int location = glGetUniformLocation(id, name);
    uniforms[name] = location;
    return location;
}

std::string GlRenderer::DesktopShader(const char* body) { return std::string("#version 330 core\n") + body; }
std::string GlRenderer::EmbeddedShader(const char* body) {
    // ES fragment shaders have no default precision for floats, so one has to be declared, and the
    // #version line must come first.
    return std::string("#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n") + body;
}
const char* GlRenderer::MeshVertexBody() { return kMeshVertex; }
const char* GlRenderer::MeshFragmentBody() { return kMeshFragment; }
const char* GlRenderer::OverlayVertexBody() { return kOverlayVertex; }
const char* GlRenderer::OverlayFragmentBody() { return kOverlayFragment; }

void GlRenderer::SetLight(const Vector3& directionTowardsLight, float ambient) {
    lightDirection = directionTowardsLight.normalized();
    // Above 1 the diffuse weight 1 - ambient would turn negative and darken the side facing the
    // light.
    ambientLight = std::clamp(ambient, 0.0f, 1.0f);
}

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // If another renderer was initialised later, the hooks now serve that one and must stay in
    // place.
    if (active == this) {
        active = nullptr;
        Mesh::SetReleaseHook(nullptr);
        Texture::SetReleaseHook(nullptr);
    }
    if (!initialized_) return;
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVbo_);
    glDeleteProgram(meshProgram_.id);
    glDeleteProgram(overlayProgram_.id);
}

bool GlRenderer::Initialize(std::string& error) {
    if (!Link(kMeshVertex, kMeshFragment, meshProgram_.id, error)) return false;
    if (!Link(kOverlayVertex, kOverlayFragment, overlayProgram_.id, error)) return false;
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    // The vertex array records the buffer bound at this moment along with the layout, so
    // FlushOverlay can refill the buffer without describing it again.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
    // Comes after the steps that can fail, so a renderer with a broken shader does not take over
    // the hooks.
    active = this;
    Mesh::SetReleaseHook(&GlRenderer::OnMeshReleased);
    Texture::SetReleaseHook(&GlRenderer::OnTextureReleased);
    initialized_ = true;
    return true;
}

void GlRenderer::OnMeshReleased(std::uint64_t id) {
    // Only notes the id; the GL objects stay until ReleasePending runs. With no active renderer
    // nothing would drain the list, so the id is dropped.
    if (active) releasedMeshes.push_back(id);
}
void GlRenderer::OnTextureReleased(std::uint64_t id) {
    if (active) releasedTextures.push_back(id);
}

void GlRenderer::ReleasePending() {
    for (std::uint64_t id : releasedMeshes) {
        auto it = meshes_.find(id);
        if (it == meshes_.end()) continue;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
    }
    for (std::uint64_t id : releasedTextures) {
        auto it = textures_.find(id);
        if (it == textures_.end()) continue;
        glDeleteTextures(1, &it->second.name);
        textures_.erase(it);
    }
    releasedMeshes.clear();
    releasedTextures.clear();
}

const GlRenderer::GpuMesh* GlRenderer::MeshFor(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.id()];
    if (g.vao && g.version == mesh.version()) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state, so the array has to be bound
    // first. Unbinding the array at the end keeps later index buffer binds out of it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    g.count = static_cast<int>(mesh.indices.size());
    g.version = mesh.version();
    return &g;
}

// Returns the GL name and leaves binding to the caller, since a texture that is up to date returns
// before any bind.
unsigned GlRenderer::TextureFor(const Texture* texture) {
    if (!texture) texture = Texture::White().get();
    GpuTexture& g = textures_[texture->id()];
    if (g.name && g.version == texture->version()) return g.name;
    if (!g.name) glGenTextures(1, &g.name);
    glBindTexture(GL_TEXTURE_2D, g.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    // GL's default minification filter expects mipmaps, and none are uploaded, so a filter must be
    // set for the texture to be usable. Filter and wrap reach GL only together with an upload,
    // when the version has changed.
    GLint filter = texture->filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = texture->wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = texture->version();
    return g.name;
}

void GlRenderer::RenderFrame(int width, int height) {
    ReleasePending();
    drawCalls_ = 0;
    // glClear obeys the scissor box, so the test must be off for the clear below to cover the
    // whole window.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    std::vector<Camera*> cameras = Camera::allCameras();
    if (cameras.empty()) {
        // Without a camera nothing else clears the window, and old contents could show.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : cameras) DrawCamera(*camera, width, height);
    DrawOverlay(width, height);
}

void GlRenderer::DrawCamera(const Camera& camera, int width, int height) {
    Rect r = camera.rect();
    // Both edges are rounded and then subtracted, so neighbouring cameras meet without gap or
    // overlap: at width 801 a split at 0.5 rounds to 401, giving widths of 401 and 400.
    int x = static_cast<int>(std::lround(std::clamp(r.xMin(), 0.0f, 1.0f) * width));
    int y = static_cast<int>(std::lround(std::clamp(r.yMin(), 0.0f, 1.0f) * height));
    int w = static_cast<int>(std::lround(std::clamp(r.xMax(), 0.0f, 1.0f) * width)) - x;
    int h = static_cast<int>(std::lround(std::clamp(r.yMax(), 0.0f, 1.0f) * height)) - y;
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, so the scissor box keeps the clear inside this camera's
    // rectangle. Clearing depth also needs the depth mask on.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags() == CameraClearFlags::SolidColor) {
        Color c = camera.backgroundColor();
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags() == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    items_.clear();
    std::uint64_t serial = 0;
    for (Renderer* renderer : Renderer::enabledRenderers()) {
        // Keeps a renderer when its layer's bit is set: mask 8 shifted right by layer 3 gives 1.
        // The default mask of -1 has all bits set.
        if (!((camera.cullingMask() >> renderer->gameObject().layer()) & 1)) continue;
        std::size_t before = items_.size();
        renderer->CollectDraws(items_);
        for (std::size_t i = before; i < items_.size(); ++i) items_[i].serial = serial++;
    }
    std::vector<const DrawItem*> opaque, transparent;
    // Pointers are taken only now that items_ is complete, as further growth could move its
    // elements.
    for (const DrawItem& item : items_) (item.transparent ? transparent : opaque).push_back(&item);
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem* a, const DrawItem* b) { return a->queue < b->queue; });
    Matrix4x4 view = camera.worldToCameraMatrix();
    std::vector<std::pair<float, const DrawItem*>> sorted;
    for (const DrawItem* item : transparent) sorted.emplace_back(ViewDepth(view, item->model), item);
    // Queue outranks sortingOrder, which outranks distance. With both equal, an item 12 units away
    // is drawn before one at 5, so the nearer one blends over it.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if (a.second->queue != b.second->queue) return a.second->queue < b.second->queue;
        if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
        return a.first > b.first;  // back to front
    });
    transparent.clear();
    for (auto& entry : sorted) transparent.push_back(entry.second);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(opaque, camera);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where GL_SRC_ALPHA as the source factor would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still tested against the opaque depth but write none, so they do not
    // cut holes in one another.
    glDepthMask(GL_FALSE);
    DrawItems(transparent, camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawItems(const std::vector<const DrawItem*>& items, const Camera& camera) {
    if (items.empty()) return;
    glUseProgram(meshProgram_.id);
    Matrix4x4 viewProjection = camera.viewProjectionMatrix();
    glUniform3f(meshProgram_.Uniform("uLightDirection"), lightDirection.x, lightDirection.y, lightDirection.z);
    glUniform1f(meshProgram_.Uniform("uAmbient"), ambientLight);
    glUniform1i(meshProgram_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawItem* item : items) {
        const GpuMesh* mesh = MeshFor(*item->mesh);
        Matrix4x4 mvp = viewProjection * item->model;
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // multiplies the x of a normal by 0.5.
        Matrix4x4 normal = item->model.inverse().transpose();
        // Our triangles are clockwise from the front; a mirroring placement flips that.
        glFrontFace(item->model.determinant() < 0.0f ? GL_CCW : GL_CW);
        glUniformMatrix4fv(meshProgram_.Uniform("uMvp"), 1, GL_FALSE, mvp.data());
        glUniformMatrix4fv(meshProgram_.Uniform("uNormalMatrix"), 1, GL_FALSE, normal.data());
        glUniform4f(meshProgram_.Uniform("uTextureTransform"), item->textureScale.x, item->textureScale.y,
                    item->textureOffset.x, item->textureOffset.y);
        glUniform4f(meshProgram_.Uniform("uColor"), item->color.r, item->color.g, item->color.b, item->color.a);
        glUniform1f(meshProgram_.Uniform("uLit"), item->lit ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, TextureFor(item->texture));
        // Bound for each item, because MeshFor leaves no vertex array bound after an upload.
        glBindVertexArray(mesh->vao);
        glDrawElements(GL_TRIANGLES, mesh->count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawOverlay(int width, int height) {
    if (Draw2D::overlayPassCount() == 0) return;
    overlayWidth_ = width;
    overlayHeight_ = height;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Draw2D::Sink sink = [this](const std::vector<Vertex2D>& v, const Texture* t, const Rect* clip) { Overlay(v, t, clip); };
    Draw2D::RunOverlayPasses(sink);
    // Overlay holds its last batch back until the texture or clip changes, so what remains has to
    // be drawn here.
    FlushOverlay();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void GlRenderer::Overlay(const std::vector<Vertex2D>& vertices, const Texture* texture, const Rect* clip) {
    bool clipped = clip != nullptr;
    bool sameClip = clipped == overlayClipped_ && (!clipped || *clip == overlayClip_);
    // Calls with textures A, A, B under one clip make two batches. Flushing before the state below
    // changes keeps the triangles in submission order.
    if (!overlayBatch_.empty() && (texture != overlayTexture_ || !sameClip)) FlushOverlay();
    // The pointer is kept but not owned until the flush, so the texture has to live that long.
    overlayTexture_ = texture;
    overlayClipped_ = clipped;
    if (clipped) overlayClip_ = *clip;
    // One or two leftover vertices would shift the triangles appended after them, so 7 vertices
    // are cut to 6.
    std::size_t whole = vertices.size() - vertices.size() % 3;
    overlayBatch_.insert(overlayBatch_.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(whole));
}

void GlRenderer::FlushOverlay() {
    if (overlayBatch_.empty()) return;
    if (overlayClipped_) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(overlayClip_.x)), static_cast<GLint>(std::floor(overlayClip_.y)),
                  static_cast<GLsizei>(std::ceil(overlayClip_.width)), static_cast<GLsizei>(std::ceil(overlayClip_.height)));
    } else {
        // The previous batch may have left the scissor test on.
        glDisable(GL_SCISSOR_TEST);
    }
    glUseProgram(overlayProgram_.id);
    glUniform2f(overlayProgram_.Uniform("uScreen"), static_cast<float>(overlayWidth_), static_cast<float>(overlayHeight_));
    glUniform1i(overlayProgram_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(overlayTexture_));
    glBindVertexArray(overlayVao_);
    // The array buffer binding is not restored by binding the vertex array, so glBufferData needs
    // it bound explicitly.
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayBatch_.size() * sizeof(Vertex2D)), overlayBatch_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(overlayBatch_.size()));
    glBindVertexArray(0);
    ++drawCalls_;
    overlayBatch_.clear();
}

// Rows come bottom first, four bytes per pixel, from the framebuffer currently bound for reading.
std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The alpha left by clear colours and blending is overwritten, so the picture comes out fully
    // opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

}  // namespace engine
