#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class World;

// The world's UI: the enabled canvases, the primary pointer's presses on selectables, the
// layout pass and the overlay drawing pass.
class UiSystem : public System {
 public:
  UiSystem();
  ~UiSystem() override;

  // The current world's UI, or null when it has none.
  static UiSystem* Get();

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // Enabled canvases in draw order (ascending sortingOrder, then the order they came in).
  std::vector<Canvas*> Canvases() const;

  // The top-most raycast-target graphic under a screen point (canvas groups that do not
  // block raycasts let it through), or null.
  Graphic* Raycast(Vector2 screen) const;
  // The selectable that a press at the point would go to, or null.
  Selectable* SelectableAt(Vector2 screen) const;
  // True when the point is over a UI element that catches the pointer.
  bool IsPointerOverUi(Vector2 screen) const;

  // Fits the canvases to the screen and lays out their groups and sliders.
  void UpdateLayout();
  // Builds the triangles of every canvas (what the overlay pass submits).
  const std::vector<UiMesh>& BuildMeshes();
  int lastTriangleCount() const { return lastTriangles_; }

  void ProcessInput() override;
  void Render() override;

 private:
  void DrawOverlay();
  void BuildMesh(Canvas& canvas, UiMesh& mesh);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<UiMesh> meshes_;
  Ref<Selectable> pressed_;
  int overlayHandle_ = 0;
  int lastTriangles_ = 0;
};

// Adds the UI system to the world, registers the UI types for scene data and claims the
// fingers that touch down on UI elements.
void InstallUi(World& world);
// Registers every UI component with scene data; idempotent.
void RegisterUiTypes();

}  // namespace engine
