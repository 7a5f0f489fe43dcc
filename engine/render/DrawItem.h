#pragma once

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"

namespace engine {

class Mesh;
class Texture;

// One mesh draw as a renderer hands it to the GL renderer.
struct DrawItem {
    const Mesh* mesh = nullptr;
    Matrix4x4 model = Matrix4x4::identity();
    Color color = Color::white();
    const Texture* texture = nullptr;  // null: white
    Vector2 textureOffset = Vector2::zero();
    Vector2 textureScale = Vector2::one();
    bool lit = false;
    bool transparent = false;
    int sortingOrder = 0;
    int queue = 0;
    std::uint64_t serial = 0;  // keeps equal keys in submission order
};

}  // namespace engine
