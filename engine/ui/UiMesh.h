#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Draw2D.h"

namespace engine {

class Camera;
class Transform;

// Maps an element's local 2D coordinates to screen pixels: an affine map taken from its
// Transform on an overlay canvas, or a projection through a camera on a world-space canvas.
struct UiSpace {
  Vector3 origin;
  Vector3 axisX;
  Vector3 axisY;
  const Camera* camera = nullptr;

  static UiSpace Of(const Transform& transform, const Camera* camera);
  Vector2 ToScreen(Vector2 local) const;
};

// The triangles of one canvas, in draw order, grouped into runs that share a texture.
class UiMesh {
 public:
  struct Batch {
    const Texture* texture = nullptr;
    std::vector<Vertex2D> vertices;
  };

  void Clear();
  // Following triangles use this texture (nullptr = white).
  void SetTexture(const Texture* texture);
  void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c);
  // Corners bottom-left, top-left, top-right, bottom-right, already in screen pixels.
  void AddQuad(const Vector2 pos[4], const Vector2 uv[4], const Color& color);

  size_t batchCount() const { return used_; }
  const Batch& batch(size_t index) const { return batches_[index]; }
  int triangleCount() const;
  // Draws every run with Draw2D.
  void Submit() const;

 private:
  std::vector<Batch> batches_;
  size_t used_ = 0;  // batches in use; the rest keep their capacity for the next frame
  const Texture* texture_ = nullptr;
};

}  // namespace engine
