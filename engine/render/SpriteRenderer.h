#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad of its world size (pixels / pixelsPerUnit) in the object's xy plane,
// blended, tinted by its own colour (not a material's).
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite() const;
    void SetSprite(std::shared_ptr<Sprite> sprite) { override_ = std::move(sprite); }
    Color color() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }
    float alpha() const override { return color_.a; }
    void SetAlpha(float alpha) override { color_.a = alpha; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }

    void CollectDraws(std::vector<DrawItem>& out) const override;

    static void Reflect(Reflector<SpriteRenderer>& r);

private:
    AssetRef<Sprite> sprite_;
    std::shared_ptr<Sprite> override_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
