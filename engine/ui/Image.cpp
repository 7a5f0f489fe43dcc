/*
 * Turns a sprite or plain colour into coloured screen triangles. Populate asks BuildGeometry for
 * local vertices, which picks the shape by type inside the rect from DrawRect, then maps each
 * vertex through the canvas space. The sprite has two possible sources, and each setter clears the
 * other.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/data/Reflector.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Reflect(Reflector<Image>& r) {
  r.template Base<Graphic>();
  r.Field("sprite", &Image::sprite_);
  r.Field("type", &Image::type_);
  r.Field("fillMethod", &Image::fillMethod_);
  r.Field("fillAmount", &Image::fillAmount_);
  r.Field("fillOrigin", &Image::fillOrigin_);
  r.Field("fillClockwise", &Image::fillClockwise_);
  r.Field("preserveAspect", &Image::preserveAspect_);
  r.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier_);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  direct_ = std::move(sprite);
  sprite_ = AssetRef<Sprite>();
}

void Image::SetSprite(const AssetRef<Sprite>& sprite) {
  sprite_ = sprite;
  // sprite() prefers direct_, so leaving it set would hide the new reference.
  direct_.reset();
}

void Image::SetFillAmount(float value) { fillAmount_ = std::clamp(value, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  const Sprite* s = sprite();
  if (!s) return;
  RectTransform& rt = rectTransform();
  // Goes through the current anchors, so a stretched element also ends up at the sprite's size.
  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s->size.x);
  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s->size.y);
}

Rect Image::DrawRect() {
  Rect r = rectTransform().rect();
  const Sprite* s = sprite();
  // Besides covering the plain case, these checks keep the divisions below away from zero.
  if (!preserveAspect_ || !s || s->size.x <= 0.0f || s->size.y <= 0.0f || r.height <= 0.0f) return r;
  // Largest rect of the sprite's aspect inside the element's rect, centred.
  float aspect = s->size.x / s->size.y;
  Rect fit = r;
  // A square sprite in a 200 x 100 rect has aspect 1 against 2, so the width shrinks to 100 and x
  // moves right by 50.
  if (r.width / r.height > aspect) fit.width = r.height * aspect;
  else fit.height = r.width / aspect;
  fit.x = r.x + (r.width - fit.width) * 0.5f;
  fit.y = r.y + (r.height - fit.height) * 0.5f;
  return fit;
}

void Image::BuildGeometry(std::vector<UiVertex>& out) {
  const Sprite* s = sprite();
  Rect uv = s ? s->uv : Rect(0.0f, 0.0f, 1.0f, 1.0f);
  Rect r = DrawRect();
  // An empty rect adds no vertices, and Populate then stops before touching the mesh.
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  bool hasBorder = s && (s->border.x + s->border.y + s->border.z + s->border.w) > 0.0f;
  // A sliced image without a border or texture falls through to the plain quad.
  if (type_ == Type::Sliced && hasBorder && s->texture) {
    // A multiplier of 2 halves the drawn border; zero or less counts as 1.
    float k = pixelsPerUnitMultiplier_ > 0.0f ? 1.0f / pixelsPerUnitMultiplier_ : 1.0f;
    float tw = static_cast<float>(s->texture->width());
    float th = static_cast<float>(s->texture->height());
    // Border pixels become fractions of the whole texture, since uv is measured on it: 16 pixels
    // of a 64 pixel texture is 0.25. The multiplier is left out because it changes only the drawn
    // size.
    Vector4 uvBorder(s->border.x / tw, s->border.y / th, s->border.z / tw, s->border.w / th);
    UiGeometry::Sliced(r, uv, s->border * k, uvBorder, out);
  } else if (type_ == Type::Filled) {
    UiGeometry::Filled(r, uv, fillMethod_, fillAmount_, fillOrigin_, fillClockwise_, out);
  } else {
    UiGeometry::Quad(r, uv, out);
  }
}

void Image::Populate(UiMesh& mesh, const UiSpace& space, float alpha) {
  Color c = DrawColor(alpha);
  if (c.a <= 0.0f) return;
  // The buffer is a member so that its memory is reused from frame to frame.
  scratch_.clear();
  BuildGeometry(scratch_);
  if (scratch_.empty()) return;
  const Sprite* s = sprite();
  mesh.SetTexture(s && s->texture ? s->texture.get() : nullptr);
  // Each three vertices form one triangle; an incomplete group at the end would be skipped.
  for (size_t i = 0; i + 2 < scratch_.size(); i += 3) {
    Vertex2D a{space.ToScreen(scratch_[i].position), scratch_[i].uv, c};
    Vertex2D b{space.ToScreen(scratch_[i + 1].position), scratch_[i + 1].uv, c};
    Vertex2D d{space.ToScreen(scratch_[i + 2].position), scratch_[i + 2].uv, c};
    mesh.AddTriangle(a, b, d);
  }
}

}  // namespace engine
