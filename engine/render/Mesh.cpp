/*
 * Builds triangle meshes from formulas and tracks an id, a version and bounds for each mesh. The
 * shape builders append vertices, index them as grids and end in Finish, which settles the winding
 * and computes the bounds. Sphere and capsule only describe a profile for Lathe, while the other
 * shapes place their own vertices. Named shapes are built on first request and then shared from a
 * cache.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {

// Ids start at 1 and are not handed out twice, so a new mesh cannot be mistaken for a destroyed
// one.
std::atomic<std::uint64_t> nextMeshId{1};
void (*meshReleaseHook)(std::uint64_t) = nullptr;
constexpr float kPi = 3.14159265358979f;

void AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) { m.vertices.push_back({p, n, uv}); }

// Makes every triangle clockwise seen from the side its vertex normals point to.
void OrientTriangles(Mesh& m) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        // The quad's first triangle 0, 2, 1 has edges (0, 1, 0) and (1, 0, 0); their cross product
        // (0, 0, -1) agrees with its normal, so it stays. A negative dot product means the
        // opposite winding, which swapping two indices reverses.
        Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        if (Vector3::Dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

// Two triangles over a grid cell of a (rows+1) x (cols+1) vertex lattice starting at base.
void AddGridIndices(Mesh& m, std::uint32_t base, int rows, int cols) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Each lattice row holds cols + 1 vertices. With base 0 and one column the corners are
            // 0, 1, 2, 3, giving triangles 0, 2, 1 and 1, 2, 3, which wind the same way.
            std::uint32_t i0 = base + r * (cols + 1) + c, i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i2 + 1;
            m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    }
}

// Builders may emit either winding because it is corrected here, but their vertex normals must
// already be set.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    OrientTriangles(*m);
    m->MarkChanged();
    return m;
}

// A surface of revolution around y from a profile of (radius, y, normal radius, normal y).
struct ProfilePoint {
    float r, y, nr, ny;
};
std::shared_ptr<Mesh> Lathe(const std::vector<ProfilePoint>& profile, int slices, const char* name) {
    auto m = std::make_shared<Mesh>();
    for (std::size_t i = 0; i < profile.size(); ++i) {
        // The last column repeats the first position with u = 1 instead of 0; sharing those
        // vertices would squeeze the whole texture backwards into the final slice. The divisions
        // need at least one slice and two profile points.
        for (int s = 0; s <= slices; ++s) {
            float a = 2.0f * kPi * s / slices;
            float ca = std::cos(a), sa = std::sin(a);
            const ProfilePoint& p = profile[i];
            AddVertex(*m, {p.r * ca, p.y, p.r * sa}, Vector3(p.nr * ca, p.ny, p.nr * sa).normalized(),
                      {static_cast<float>(s) / slices, static_cast<float>(i) / (profile.size() - 1)});
        }
    }
    AddGridIndices(*m, 0, static_cast<int>(profile.size()) - 1, slices);
    return Finish(m, name);
}

}  // namespace

Mesh::Mesh() : id_(nextMeshId++) {}

Mesh::~Mesh() {
    // Passes only the id, since the mesh itself is already being destroyed.
    if (meshReleaseHook) meshReleaseHook(id_);
}

// One hook serves all meshes: a later call replaces it, and null turns it off.
void Mesh::SetReleaseHook(void (*hook)(std::uint64_t id)) { meshReleaseHook = hook; }

void Mesh::MarkChanged() {
    // Raised even when the mesh is now empty, so whoever stored the earlier number can tell that
    // its copy is stale.
    ++version_;
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices[0].position, hi = lo;
    for (const MeshVertex& v : vertices) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
    auto m = std::make_shared<Mesh>();
    Vector3 n(0, 0, -1);
    AddVertex(*m, {-0.5f, -0.5f, 0}, n, {0, 0});
    AddVertex(*m, {0.5f, -0.5f, 0}, n, {1, 0});
    AddVertex(*m, {-0.5f, 0.5f, 0}, n, {0, 1});
    AddVertex(*m, {0.5f, 0.5f, 0}, n, {1, 1});
    AddGridIndices(*m, 0, 1, 1);
    return Finish(m, "Quad");
}

std::shared_ptr<Mesh> Mesh::CreatePlane(int divisions) {
    auto m = std::make_shared<Mesh>();
    // Keeps the divisions below from dividing by zero; 0 or less gives a single cell. The default
    // 10 makes 121 vertices spaced one unit apart.
    divisions = std::max(divisions, 1);
    for (int r = 0; r <= divisions; ++r) {
        for (int c = 0; c <= divisions; ++c) {
            float u = static_cast<float>(c) / divisions, v = static_cast<float>(r) / divisions;
            AddVertex(*m, {(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, {0, 1, 0}, {u, v});
        }
    }
    AddGridIndices(*m, 0, divisions, divisions);
    return Finish(m, "Plane");
}

std::shared_ptr<Mesh> Mesh::CreateCube() {
    auto m = std::make_shared<Mesh>();
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Faces do not share corners, because each needs its own flat normal: 6 faces of 4 vertices
    // make 24.
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        // The choice of u is perpendicular to n, so v comes out with length 1. For n = (1, 0, 0),
        // u is (0, 1, 0) and v is (0, 0, 1), and the first corner is (0.5, -0.5, -0.5).
        Vector3 v = Vector3::Cross(n, u);
        auto base = static_cast<std::uint32_t>(m->vertices.size());
        for (int j = 0; j <= 1; ++j) {
            for (int i = 0; i <= 1; ++i) {
                Vector3 p = n * 0.5f + u * (i - 0.5f) + v * (j - 0.5f);
                AddVertex(*m, p, n, {static_cast<float>(i), static_cast<float>(j)});
            }
        }
        AddGridIndices(*m, base, 1, 1);
    }
    return Finish(m, "Cube");
}

std::shared_ptr<Mesh> Mesh::CreateSphere(int slices, int stacks) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= stacks; ++i) {
        // Runs from the south pole to the north pole. With 16 stacks, i = 8 gives phi = 0, the
        // equator, where the radius is 0.5 and the normal points straight outwards.
        float phi = -kPi * 0.5f + kPi * i / stacks;
        float r = std::cos(phi), y = std::sin(phi);
        profile.push_back({0.5f * r, 0.5f * y, r, y});
    }
    return Lathe(profile, slices, "Sphere");
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(int slices, int capStacks) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= capStacks; ++i) {  // bottom hemisphere, centre at y = -0.5
        float phi = -kPi * 0.5f + 0.5f * kPi * i / capStacks;
        profile.push_back({0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    // The equator is stored twice, at y = -0.5 and y = 0.5, with the same sideways normals. The
    // grid row joining the two rings becomes the straight cylinder wall.
    for (int i = 0; i <= capStacks; ++i) {  // top hemisphere, centre at y = 0.5
        float phi = 0.5f * kPi * i / capStacks;
        profile.push_back({0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    return Lathe(profile, slices, "Capsule");
}

std::shared_ptr<Mesh> Mesh::CreateTorus(float majorRadius, float minorRadius, int segments, int sides) {
    auto m = std::make_shared<Mesh>();
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * kPi * s / segments;
        Vector3 dir(std::cos(a), std::sin(a), 0);
        for (int k = 0; k <= sides; ++k) {
            float b = 2.0f * kPi * k / sides;
            // Already unit length, since dir is a unit vector perpendicular to z. It serves as
            // both the normal and the offset from the tube centre: at b = 0 the big ring reaches
            // 0.38 + 0.08 = 0.46.
            Vector3 n = dir * std::cos(b) + Vector3(0, 0, std::sin(b));
            AddVertex(*m, dir * majorRadius + n * minorRadius, n,
                      {static_cast<float>(s) / segments, static_cast<float>(k) / sides});
        }
    }
    AddGridIndices(*m, 0, segments, sides);
    return Finish(m, "Torus");
}

// This list has to match the names handled in Builtin.
bool Mesh::IsBuiltinName(const std::string& name) {
    std::string n = name.rfind("meshes/", 0) == 0 ? name.substr(7) : name;
    return n == "Quad" || n == "Plane" || n == "Cube" || n == "Sphere" || n == "Capsule" || n == "RingBig" ||
           n == "RingSmall";
}

std::shared_ptr<Mesh> Mesh::Builtin(const std::string& name) {
    // Dropping the 7-character prefix makes "meshes/Cube" and "Cube" share one cache entry.
    std::string n = name.rfind("meshes/", 0) == 0 ? name.substr(7) : name;
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    auto it = cache.find(n);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    if (n == "Quad") mesh = CreateQuad();
    else if (n == "Plane") mesh = CreatePlane();
    else if (n == "Cube") mesh = CreateCube();
    else if (n == "Sphere") mesh = CreateSphere();
    else if (n == "Capsule") mesh = CreateCapsule();
    else if (n == "RingBig") mesh = CreateTorus(kBigRingRadius, kBigRingTube);
    else if (n == "RingSmall") mesh = CreateTorus(kSmallRingRadius, kSmallRingTube);
    if (!mesh) {
        Log::Error("Mesh::Builtin: unknown mesh \"" + name + "\"");
        return nullptr;
    }
    // Both rings arrive named "Torus", so the requested name replaces it.
    mesh->name = n;
    // The cache keeps its own reference, and every caller gets the same object, so an edit shows
    // up wherever that mesh is used.
    cache[n] = mesh;
    return mesh;
}

}  // namespace engine
