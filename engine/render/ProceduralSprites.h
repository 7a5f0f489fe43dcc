#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

// Paints the built-in sprite images on the CPU from distance functions (anti-aliased edges).
class ProceduralSprites {
public:
    struct Image {
        std::shared_ptr<Texture> texture;
        Vector4 border;  // 9-slice border in pixels (left, bottom, right, top)
    };
    // Empty texture for an unknown name.
    static Image Paint(const std::string& name);
    static const char* const* Names(int& count);
};

}  // namespace engine
