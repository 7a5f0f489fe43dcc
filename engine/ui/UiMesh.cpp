/*
 * Collects screen-space triangles in draw order and hands them to Draw2D as runs of one texture
 * each. SetTexture only records the texture; a run opens when the next triangle arrives. UiSpace
 * supplies the screen positions that callers put into the vertices.
 */
#include "engine/ui/UiMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

// Subtracting the origin leaves only rotation and scale in the axes: at (100, 50) with scale 2,
// axisX is (2, 0, 0) and local (10, 0) maps to (120, 50).
UiSpace UiSpace::Of(const Transform& transform, const Camera* camera) {
  UiSpace s;
  s.origin = transform.TransformPoint(Vector3(0.0f, 0.0f, 0.0f));
  s.axisX = transform.TransformPoint(Vector3(1.0f, 0.0f, 0.0f)) - s.origin;
  s.axisY = transform.TransformPoint(Vector3(0.0f, 1.0f, 0.0f)) - s.origin;
  s.camera = camera;
  return s;
}

Vector2 UiSpace::ToScreen(Vector2 local) const {
  Vector3 world = origin + axisX * local.x + axisY * local.y;
  if (!camera) return Vector2(world.x, world.y);
  Vector3 screen = camera->WorldToScreenPoint(world);
  return Vector2(screen.x, screen.y);
}

void UiMesh::Clear() {
  for (size_t i = 0; i < used_; ++i) batches_[i].vertices.clear();
  used_ = 0;
  texture_ = nullptr;
}

void UiMesh::SetTexture(const Texture* texture) {
  texture_ = texture;
}

void UiMesh::AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
  // Only the last run is compared, so textures A, B, A make three runs and overlap order survives.
  if (used_ == 0 || batches_[used_ - 1].texture != texture_) {
    if (used_ == batches_.size()) batches_.emplace_back();
    batches_[used_].texture = texture_;
    batches_[used_].vertices.clear();
    ++used_;
  }
  auto& v = batches_[used_ - 1].vertices;
  v.push_back(a);
  v.push_back(b);
  v.push_back(c);
}

void UiMesh::AddQuad(const Vector2 pos[4], const Vector2 uv[4], const Color& color) {
  Vertex2D q[4];
  for (int i = 0; i < 4; ++i) q[i] = Vertex2D{pos[i], uv[i], color};
  // Both triangles share the diagonal from corner 0 to corner 2.
  AddTriangle(q[0], q[1], q[2]);
  AddTriangle(q[0], q[2], q[3]);
}

int UiMesh::triangleCount() const {
  size_t n = 0;
  for (size_t i = 0; i < used_; ++i) n += batches_[i].vertices.size() / 3;
  return static_cast<int>(n);
}

void UiMesh::Submit() const {
  for (size_t i = 0; i < used_; ++i) {
    if (!batches_[i].vertices.empty()) Draw2D::Triangles(batches_[i].vertices, batches_[i].texture);
  }
}

}  // namespace engine
