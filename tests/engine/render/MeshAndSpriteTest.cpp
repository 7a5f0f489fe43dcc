/*
 * Checks the built-in meshes and sprites by their data alone, with nothing drawn. Ring radii are
 * measured from the vertices, closed shapes are walked triangle by triangle, and sprite textures
 * are probed for alpha at a point inside and a point outside the shape. A World is created only
 * where an error is expected, because the error is then looked up through it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Mesh;
using engine::Vector3;

// Smallest and largest distance of the mesh's vertices from the z axis.
std::pair<float, float> RadialExtent(const Mesh& m) {
    // The start values lie outside any real mesh, so the first vertex replaces both unless it sits
    // on the axis. A mesh without vertices gives 1e9 and 0.
    float lo = 1e9f, hi = 0.0f;
    for (const auto& v : m.vertices) {
        float r = std::sqrt(v.position.x * v.position.x + v.position.y * v.position.y);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    return {lo, hi};
}

TEST(Mesh, BigAndSmallRingsNestInsideOneCell) {
    auto big = Mesh::Builtin("RingBig");
    auto small = Mesh::Builtin("RingSmall");
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    auto [bigInner, bigOuter] = RadialExtent(*big);
    auto [smallInner, smallOuter] = RadialExtent(*small);
    EXPECT_LE(bigOuter, 0.5f) << "the big ring fits the unit cell";
    EXPECT_GT(bigInner, smallOuter + 0.02f) << "the small ring sits inside the big one with a gap";
    EXPECT_GT(smallInner, 0.05f) << "the small ring has a hole";
    // A ring lying flat in the xy plane is as deep as its tube is thick, twice the tube radius; a
    // tilted ring would be deeper.
    EXPECT_NEAR(big->bounds().size().z, 2 * Mesh::kBigRingTube, 1e-4f) << "rings lie in the xy plane";
}

// Closed shapes centred on the origin: every face must look away from the centre, so that
// culling the back faces leaves the outside visible.
TEST(Mesh, ClosedShapesFaceOutwards) {
    for (const char* name : {"Cube", "Sphere", "Capsule"}) {
        auto mesh = Mesh::Builtin(name);
        ASSERT_NE(mesh, nullptr) << name;
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        int inward = 0;
        // The size check above guarantees that t + 1 and t + 2 stay in range.
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            Vector3 a = mesh->vertices[mesh->indices[t]].position;
            Vector3 b = mesh->vertices[mesh->indices[t + 1]].position;
            Vector3 c = mesh->vertices[mesh->indices[t + 2]].position;
            // The direction of the cross product follows from the order of the three indices, so
            // swapping b and c would flip it. The shape surrounds the origin, so the triangle's
            // centroid serves as the outward direction to compare with.
            Vector3 face = Vector3::Cross(b - a, c - a);
            // Without this skip a triangle of no area would give a dot product of 0 and be counted
            // as inward by the <= below.
            if (face.sqrMagnitude() < 1e-12f) continue;  // degenerate pole triangles
            if (Vector3::Dot(face, (a + b + c) / 3.0f) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << name;
    }
}

TEST(Mesh, BuiltinSizes) {
    struct Case {
        const char* name;
        Vector3 size;
    };
    // The flat shapes have one size of 0: z for Quad, y for Plane. The last entry checks that a
    // name with the meshes/ prefix finds the same cube.
    const Case cases[] = {{"Quad", {1, 1, 0}}, {"Cube", {1, 1, 1}}, {"Sphere", {1, 1, 1}},
                          {"Capsule", {1, 2, 1}}, {"Plane", {10, 0, 10}}, {"meshes/Cube", {1, 1, 1}}};
    for (const Case& c : cases) {
        auto mesh = Mesh::Builtin(c.name);
        ASSERT_NE(mesh, nullptr) << c.name;
        Vector3 size = mesh->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
    }
    engine::testing::World world;
    EXPECT_EQ(Mesh::Builtin("Teapot"), nullptr);
    EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "Teapot"));
}

int AlphaAt(const engine::Sprite& s, float u, float v) {
    const auto& t = *s.texture;
    // Rows are stored from v = 0 upwards with four bytes per texel, alpha last. In a 128 by 128
    // texture, (0.02, 0.98) is column 2 of row 125, so the byte read is (125 * 128 + 2) * 4 + 3 =
    // 64011. The clamp keeps u or v of 1 on the last texel, 127 instead of 128.
    int x = std::min(t.width() - 1, static_cast<int>(u * t.width()));
    int y = std::min(t.height() - 1, static_cast<int>(v * t.height()));
    return t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4 + 3];
}

TEST(Sprite, BuiltinShapesAreDrawn) {
    // name, a point inside the shape, a point outside it (u, v with v up)
    struct Case {
        const char* name;
        float inU, inV, outU, outV;
    };
    // The Ring's inside point lies 55 texels right of the centre of a 128 texel texture, and its
    // outside point is the centre, which is the hole.
    const Case cases[] = {
        {"RoundedRect", 0.5f, 0.5f, 0.01f, 0.01f}, {"Circle", 0.5f, 0.5f, 0.02f, 0.98f},
        {"Ring", 0.5f + 55.0f / 128, 0.5f, 0.5f, 0.5f}, {"CheckMark", 0.41f, 0.30f, 0.8f, 0.2f},
        {"HandPointer", 0.45f, 0.8f, 0.9f, 0.9f}, {"Coin", 0.5f, 0.5f, 0.01f, 0.01f},
        {"Exclamation", 0.5f, 0.7f, 0.2f, 0.5f}, {"Lock", 0.2f, 0.3f, 0.05f, 0.95f},
        {"Star", 0.5f, 0.9f, 0.1f, 0.9f}, {"White", 0.5f, 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        auto sprite = engine::Sprite::Builtin(c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->size.x, static_cast<float>(sprite->texture->width())) << c.name;
        EXPECT_EQ(AlphaAt(*sprite, c.inU, c.inV), 255) << c.name << " inside";
        // White is opaque all over, so it has no outside point to test.
        if (std::string(c.name) != "White") {
            EXPECT_EQ(AlphaAt(*sprite, c.outU, c.outV), 0) << c.name << " outside";
        }
    }
    EXPECT_EQ(engine::Sprite::Builtin("Lock")->texture->pixels()[(static_cast<std::size_t>(44) * 128 + 64) * 4 + 3], 0)
        << "the keyhole is cut out";
    EXPECT_EQ(engine::Sprite::Builtin("RoundedRect")->border, engine::Vector4(24, 24, 24, 24));
    EXPECT_EQ(engine::Sprite::Builtin("Coin"), engine::Sprite::Builtin("Coin")) << "painted once";
}

TEST(Sprite, UnknownNamesAreErrors) {
    engine::testing::World world;
    EXPECT_EQ(engine::Sprite::Builtin("Moon"), nullptr);
    EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "Moon"));
    // Four RGBA texels need 2 * 2 * 4 = 16 bytes; 15 is one short and must be refused.
    EXPECT_EQ(engine::Texture::FromPixels(2, 2, std::vector<std::uint8_t>(15)), nullptr);
    EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "Texture::FromPixels"));
}

}  // namespace
