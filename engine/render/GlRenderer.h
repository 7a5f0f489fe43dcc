#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/render/Draw2D.h"
#include "engine/render/DrawItem.h"

namespace engine {

class Camera;
class Mesh;
class Texture;

// Draws cameras' views and the 2D overlay with OpenGL 3.3 core (shaders in the GLES 3.0 subset).
// Needs a current GL context for its whole life.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool Initialize(std::string& error);
    // Draws every enabled camera by depth, then the overlay passes, into a width x height target.
    void RenderFrame(int width, int height);
    // The current colour buffer, rows bottom to top, alpha forced opaque.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

    int drawCalls() const { return drawCalls_; }
    static void SetLight(const Vector3& directionTowardsLight, float ambient);

    // GLSL for the desktop context: the shared body behind "#version 330 core".
    static std::string DesktopShader(const char* body);
    // The same body behind "#version 300 es" with default precision (browser builds).
    static std::string EmbeddedShader(const char* body);
    static const char* MeshVertexBody();
    static const char* MeshFragmentBody();
    static const char* OverlayVertexBody();
    static const char* OverlayFragmentBody();

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
        std::uint64_t version = 0;
    };
    struct GpuTexture {
        unsigned name = 0;
        std::uint64_t version = 0;
    };
    struct Program {
        unsigned id = 0;
        std::map<std::string, int> uniforms;
        int Uniform(const char* name);
    };

    void DrawCamera(const Camera& camera, int width, int height);
    void DrawItems(const std::vector<const DrawItem*>& items, const Camera& camera);
    void DrawOverlay(int width, int height);
    void Overlay(const std::vector<Vertex2D>& vertices, const Texture* texture, const Rect* clip);
    void FlushOverlay();
    const GpuMesh* MeshFor(const Mesh& mesh);
    unsigned TextureFor(const Texture* texture);
    void ReleasePending();
    static void OnMeshReleased(std::uint64_t id);
    static void OnTextureReleased(std::uint64_t id);

    Program meshProgram_;
    Program overlayProgram_;
    unsigned overlayVao_ = 0, overlayVbo_ = 0;
    std::map<std::uint64_t, GpuMesh> meshes_;
    std::map<std::uint64_t, GpuTexture> textures_;
    std::vector<DrawItem> items_;
    std::vector<Vertex2D> overlayBatch_;
    const Texture* overlayTexture_ = nullptr;
    bool overlayClipped_ = false;
    Rect overlayClip_;
    int overlayWidth_ = 0, overlayHeight_ = 0;
    int drawCalls_ = 0;
    bool initialized_ = false;
};

}  // namespace engine
