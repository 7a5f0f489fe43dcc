/*
 * Resolves a material's name and its main texture, which is loaded lazily inside a const getter.
 * An instance is a member-wise copy, so it shares a texture that is already loaded.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Sprite.h"

namespace engine {

Material::Material(const std::string& name, Color color, ShaderKind shader) : name_(name), color_(color), shader_(shader) {}

std::string Material::name() const {
    if (!name_.empty() || assetPath().empty()) return name_;
    // A path ending in "materials/Red.json" gives "Red"; without a slash, npos + 1 wraps to 0 and
    // keeps the whole path.
    std::string stem = assetPath().substr(assetPath().find_last_of('/') + 1);
    return stem.substr(0, stem.find_last_of('.'));
}

std::shared_ptr<Texture> Material::mainTexture() const {
    if (!textureLoaded_) {
        // Set before the attempt, so a failed load is logged once and not retried.
        textureLoaded_ = true;
        if (!texture_.empty() && !mainTexture_) {
            if (Sprite::IsBuiltinName(texture_)) {
                mainTexture_ = Sprite::Builtin(texture_)->texture;
            } else {
                std::string error;
                mainTexture_ = ImageFile::LoadPng(texture_, error);
                if (!mainTexture_) Log::Error("Material \"" + name() + "\": " + error);
            }
        }
    }
    return mainTexture_;
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    mainTexture_ = std::move(texture);
    // Stops the texture named in data from loading later, even after a null.
    textureLoaded_ = true;
}

std::shared_ptr<Material> Material::CreateInstance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name() + " (Instance)";
    return copy;
}

}  // namespace engine
