#pragma once

#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture with its pixel size and 9-slice border.
class Sprite {
public:
    std::shared_ptr<Texture> texture;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};   // 0..1 in the texture, v up
    Vector2 size;                      // pixels
    Vector4 border;                    // pixels: left, bottom, right, top (9-slice)
    Vector2 pivot{0.5f, 0.5f};         // 0..1 of the size
    float pixelsPerUnit = 100.0f;      // world size of a SpriteRenderer = size / pixelsPerUnit
    std::string name;

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const std::string& name = "");
    // Procedural sprites, made once per process: "RoundedRect", "Circle", "Ring", "CheckMark",
    // "HandPointer", "Coin", "Exclamation", "Lock", "Star", "White". Unknown name: null + error.
    static std::shared_ptr<Sprite> Builtin(const std::string& name);
    static bool IsBuiltinName(const std::string& name);

    Vector2 worldSize() const { return size / pixelsPerUnit; }
};

}  // namespace engine
