#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangle mesh kept on the CPU; the renderer uploads it on first use and after MarkChanged().
// Triangles are clockwise seen from their front side (the outside of closed shapes).
class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // 3 per triangle
    std::string name;

    // Call after editing vertices or indices.
    void MarkChanged();
    Bounds bounds() const { return bounds_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    // Shared procedural meshes: "Quad" (1x1 in xy, facing -z), "Plane" (10x10 in xz, facing +y),
    // "Cube" (1), "Sphere" (diameter 1), "Capsule" (height 2, diameter 1, along y),
    // "RingBig" and "RingSmall" (tori in xy around z that nest inside one unit cell).
    // Null + logged error for another name. Also accepts "meshes/<Name>".
    static std::shared_ptr<Mesh> Builtin(const std::string& name);
    static bool IsBuiltinName(const std::string& name);

    static std::shared_ptr<Mesh> CreateQuad();
    static std::shared_ptr<Mesh> CreatePlane(int divisions = 10);
    static std::shared_ptr<Mesh> CreateCube();
    static std::shared_ptr<Mesh> CreateSphere(int slices = 32, int stacks = 16);
    static std::shared_ptr<Mesh> CreateCapsule(int slices = 32, int capStacks = 8);
    // A torus around the z axis: majorRadius to the tube centre, minorRadius of the tube.
    static std::shared_ptr<Mesh> CreateTorus(float majorRadius, float minorRadius, int segments = 48, int sides = 16);

    // Ring sizes (tube centre radius, tube radius). Big inner edge 0.30 > small outer edge 0.25.
    static constexpr float kBigRingRadius = 0.38f;
    static constexpr float kBigRingTube = 0.08f;
    static constexpr float kSmallRingRadius = 0.18f;
    static constexpr float kSmallRingTube = 0.07f;

    static void SetReleaseHook(void (*hook)(std::uint64_t id));

private:
    Bounds bounds_;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 1;
};

}  // namespace engine
