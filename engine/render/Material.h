#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/data/DataAsset.h"
#include "engine/render/Texture.h"

namespace engine {

template <class T>
class Reflector;

enum class ShaderKind { Unlit, Lit };

// Surface look: colour, optional main texture with offset and scale, unlit or simply lit.
// Shared assets come from content/materials/*.json; renderers make their own copies.
class Material : public DataAsset {
public:
    Material() = default;
    explicit Material(const std::string& name, Color color = Color::white(), ShaderKind shader = ShaderKind::Lit);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    // The authored name, else the file name of the asset without folder and extension.
    std::string name() const;
    void SetName(const std::string& name) { name_ = name; }
    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // The texture named in data ("texture": a built-in sprite name or a PNG path) loads on first use.
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);
    Vector2 mainTextureOffset() const { return textureOffset_; }
    void SetMainTextureOffset(const Vector2& offset) { textureOffset_ = offset; }
    Vector2 mainTextureScale() const { return textureScale_; }
    void SetMainTextureScale(const Vector2& scale) { textureScale_ = scale; }
    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }
    // Blended and drawn after opaque things; also when the colour's alpha is below 1.
    bool transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    bool isTransparent() const { return transparent_ || color_.a < 0.999f; }
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // A renderer's own copy: same values, named "<name> (Instance)".
    std::shared_ptr<Material> CreateInstance() const;

    static void Reflect(Reflector<Material>& r);

private:
    std::string name_;
    Color color_ = Color::white();
    std::string texture_;  // as written in data
    mutable std::shared_ptr<Texture> mainTexture_;
    mutable bool textureLoaded_ = false;
    Vector2 textureOffset_ = Vector2::zero();
    Vector2 textureScale_ = Vector2::one();
    ShaderKind shader_ = ShaderKind::Lit;
    bool transparent_ = false;
    int renderQueue_ = 0;
};

}  // namespace engine
