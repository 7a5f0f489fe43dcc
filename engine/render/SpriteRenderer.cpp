/*
 * Turns the current sprite into one unlit, textured quad appended to the caller's draw list, or
 * adds nothing when the sprite or its texture is missing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Sprite> SpriteRenderer::sprite() const { return override_ ? override_ : sprite_.shared(); }

void SpriteRenderer::CollectDraws(std::vector<DrawItem>& out) const {
    std::shared_ptr<Sprite> s = sprite();
    if (!s || !s->texture) return;
    // Looked up once and held from then on, so the bare pointer put in each item stays valid.
    static const std::shared_ptr<Mesh> quad = Mesh::Builtin("Quad");
    Vector2 size = s->worldSize();
    // The quad spans -0.5..0.5: scale it to the sprite and move its centre off the pivot.
    Vector3 scale(flipX_ ? -size.x : size.x, flipY_ ? -size.y : size.y, 1.0f);
    // For a 2x1 sprite with pivot (0, 0) the offset is (1, 0.5), which puts the lower left corner
    // on the object's origin.
    Vector3 offset((0.5f - s->pivot.x) * size.x, (0.5f - s->pivot.y) * size.y, 0.0f);
    DrawItem item;
    item.mesh = quad.get();
    item.model = LocalToWorld(transform()) * Matrix4x4::TRS(offset, Quaternion::identity(), scale);
    item.color = color_;
    item.texture = s->texture.get();
    item.textureOffset = Vector2(s->uv.x, s->uv.y);
    item.textureScale = Vector2(s->uv.width, s->uv.height);
    item.lit = false;
    item.transparent = true;
    item.sortingOrder = sortingOrder();
    out.push_back(item);
}

}  // namespace engine
