/*
 * Runs the UI of a world: it keeps the canvas list, turns the primary pointer into presses, drags
 * and clicks, and builds the triangles drawn by the overlay pass. Canvases() fixes one draw order
 * that layout, mesh building and picking all use, with picking walking it backwards so that what
 * is drawn last is hit first. Input follows one pressed selectable from button down to button up.
 * The overlay pass lays out again before it builds, so the triangles match the current layout.
 * InstallUi registers the types, adds the system and connects touch input to the same picking.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Reflection.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClickCounter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Overlay passes run by ascending order; the UI draws after other overlays.
constexpr int kOverlayOrder = 100;

// Picking and mesh building share this test, so a graphic that is inactive or disabled is neither
// hit nor drawn.
bool Drawable(const Graphic& g) { return g.isActiveAndEnabled(); }
}  // namespace

UiSystem::UiSystem() {
  // The callback captures this, so the handle has to be kept and the pass removed in the
  // destructor; otherwise it would call into a destroyed system.
  overlayHandle_ = Draw2D::AddOverlayPass(kOverlayOrder, [this] { DrawOverlay(); });
}

UiSystem::~UiSystem() { Draw2D::RemoveOverlayPass(overlayHandle_); }

UiSystem* UiSystem::Get() {
  // World::Current() is reached only once a world is known to exist, which lets callers ask at any
  // time and test for null.
  if (!World::Exists()) return nullptr;
  return World::Current().GetSystem<UiSystem>();
}

// Adding a canvas twice keeps its first position, which matters because that position breaks ties
// in sortingOrder.
void UiSystem::AddCanvas(Canvas* canvas) {
  for (auto& c : canvases_) {
    if (c.Get() == canvas) return;
  }
  canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  // References whose canvas has gone are swept out in the same pass.
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> out;
  for (const auto& c : canvases_) {
    // Nested canvases are left out because their graphics are already found among the children of
    // the root; listing both would draw them twice.
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.Get());
  }
  // The sort must be stable: canvases added as A, B, C with orders 0, 5, 0 come out as A, C, B,
  // with A still before C.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

Graphic* UiSystem::Raycast(Vector2 screen) const {
  std::vector<Canvas*> canvases = Canvases();
  // Top-most first: the last canvas drawn, the last element drawn.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    // The point is in screen pixels, and only overlay canvases are tested against it; world-space
    // canvases never catch the pointer here.
    if ((*it)->renderMode() != RenderMode::ScreenSpaceOverlay) continue;
    std::vector<Graphic*> graphics = (*it)->GetComponentsInChildren<Graphic>();
    // Children are walked in the reverse of the order BuildMesh populates them, so the front
    // graphic wins. Changing one order means changing the other.
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      Graphic& graphic = **g;
      if (!Drawable(graphic) || !graphic.raycastTarget()) continue;
      if (!CanvasGroup::BlocksRaycastsAt(graphic.gameObject())) continue;
      if (graphic.rectTransform().Contains(screen)) return &graphic;
    }
  }
  return nullptr;
}

Selectable* UiSystem::SelectableAt(Vector2 screen) const {
  Graphic* hit = Raycast(screen);
  if (!hit) return nullptr;
  // The hit graphic is often only a part of a control, such as a label on a button, so the search
  // climbs through the parents to the nearest enabled selectable. One that is not interactable is
  // still returned and hides any selectable above it; ProcessInput makes that check itself.
  for (Transform* t = &hit->transform(); t; t = t->parent()) {
    for (Selectable* s : t->gameObject().GetComponents<Selectable>()) {
      if (s->isActiveAndEnabled()) return s;
    }
  }
  return nullptr;
}

bool UiSystem::IsPointerOverUi(Vector2 screen) const { return Raycast(screen) != nullptr; }

// Down, held and up are tested in that order, so a press and release seen in the same frame still
// goes through the whole sequence.
void UiSystem::ProcessInput() {
  Vector3 mp = Input::mousePosition();
  Vector2 pointer(mp.x, mp.y);
  if (Input::GetMouseButtonDown(0)) {
    Selectable* s = SelectableAt(pointer);
    // A press on empty space or on a control that is not interactable leaves nothing pressed, so
    // the drag and release steps below do nothing for it.
    pressed_ = s && s->IsInteractable() ? s : nullptr;
    if (pressed_) pressed_->OnPointerDown(pointer);
  }
  if (pressed_ && Input::GetMouseButton(0)) {
    // The pressed control keeps receiving drags after the pointer leaves it; only its inside flag
    // changes. Another control under the pointer gets nothing until a new press.
    pressed_->SetPointerInside(SelectableAt(pointer) == pressed_.Get());
    pressed_->OnPointerDrag(pointer);
  }
  if (Input::GetMouseButtonUp(0) && pressed_) {
    // The press is moved to a local and cleared before the callbacks run, so they find no press in
    // progress. The local is a Ref and is tested again after each callback, since a callback may
    // destroy the control.
    Ref<Selectable> s = pressed_;
    pressed_ = nullptr;
    s->OnPointerUp(pointer);
    // A click needs the release over the same control, still interactable.
    if (s && SelectableAt(pointer) == s.Get() && s->IsInteractable()) s->OnPointerClick();
    if (s) s->SetPointerInside(false);
  }
}

void UiSystem::UpdateLayout() {
  for (Canvas* canvas : Canvases()) {
    // Screen fit comes first because the groups are laid out inside the canvas it sizes.
    canvas->UpdateScreenFit();
    for (LayoutGroup* group : canvas->GetComponentsInChildren<LayoutGroup>()) {
      if (group->enabled()) group->SetLayout();
    }
  }
}

void UiSystem::Render() { UpdateLayout(); }

// Works in two passes: every drawable graphic is prepared before the first one adds triangles. The
// drawable test is repeated in the second pass because Prepare runs in between.
void UiSystem::BuildMesh(Canvas& canvas, UiMesh& mesh) {
  mesh.Clear();
  std::vector<Graphic*> graphics = canvas.GetComponentsInChildren<Graphic>();
  for (Graphic* g : graphics) {
    if (Drawable(*g)) g->Prepare();
  }
  const Camera* camera = canvas.camera();
  for (Graphic* g : graphics) {
    if (!Drawable(*g)) continue;
    float alpha = CanvasGroup::AlphaOf(g->gameObject());
    // Graphics that are fully faded by their groups add no triangles, though they have been
    // prepared.
    if (alpha <= 0.0f) continue;
    // Without a canvas camera the mapped x and y are used directly as pixels; with one, each point
    // is projected.
    g->Populate(mesh, UiSpace::Of(g->transform(), camera), alpha);
  }
}

// Returns the system's own storage, which the next call overwrites. Meshes are matched to canvases
// by index and reused, so their vertex buffers keep their capacity from frame to frame.
const std::vector<UiMesh>& UiSystem::BuildMeshes() {
  UpdateLayout();
  std::vector<Canvas*> canvases = Canvases();
  meshes_.resize(canvases.size());
  lastTriangles_ = 0;
  for (size_t i = 0; i < canvases.size(); ++i) {
    BuildMesh(*canvases[i], meshes_[i]);
    lastTriangles_ += meshes_[i].triangleCount();
  }
  return meshes_;
}

void UiSystem::DrawOverlay() {
  for (const UiMesh& mesh : BuildMeshes()) mesh.Submit();
}

namespace {

// Some registered names differ from the C++ ones: Image::Type is entered as ImageType,
// SelectableTransition as Transition and Slider::Direction as SliderDirection. The strings are
// independent of the enumerators, so renaming an enumerator does not change its registered name.
void RegisterUiEnums() {
  RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}},
                           "RenderMode");
  RegisterEnum<Image::Type>({{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}},
                            "ImageType");
  RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                            {"Radial360", FillMethod::Radial360}},
                           "FillMethod");
  RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}},
                           "TextAnchor");
  RegisterEnum<HorizontalWrapMode>({{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}},
                                   "HorizontalWrapMode");
  RegisterEnum<VerticalWrapMode>({{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}},
                                 "VerticalWrapMode");
  RegisterEnum<FontStyle>({{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}}, "FontStyle");
  RegisterEnum<SelectableTransition>({{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}},
                                     "Transition");
  RegisterEnum<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                   {"RightToLeft", Slider::Direction::RightToLeft},
                                   {"BottomToTop", Slider::Direction::BottomToTop},
                                   {"TopToBottom", Slider::Direction::TopToBottom}},
                                  "SliderDirection");
  RegisterEnum<GridLayoutGroup::Constraint>({{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                             {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                             {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}},
                                            "GridConstraint");
}

}  // namespace

void RegisterUiTypes() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a repeated call, even one made from inside them, returns at
  // once.
  done = true;
  // Enums go in ahead of the components that use them.
  RegisterUiEnums();
  Reflection::RegisterRecord<RectOffset>("RectOffset");
  Reflection::RegisterComponent<RectTransform>("RectTransform");
  Reflection::RegisterComponent<Canvas>("Canvas");
  Reflection::RegisterComponent<CanvasGroup>("CanvasGroup");
  Reflection::RegisterComponent<Image>("Image");
  Reflection::RegisterComponent<Text>("Text");
  Reflection::RegisterComponent<RichText>("RichText");
  Reflection::RegisterComponent<Button>("Button");
  Reflection::RegisterComponent<Slider>("Slider");
  Reflection::RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  Reflection::RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
  Reflection::RegisterComponent<ClickCounter>("ClickCounter");
}

void InstallUi(World& world) {
  RegisterUiTypes();
  world.AddSystem<UiSystem>();
  // The callback captures nothing and looks the system up on each touch, so it follows the current
  // world and reports no hit when there is no UI.
  Touch::SetUiHitTest([](Vector2 screen) {
    UiSystem* ui = UiSystem::Get();
    return ui && ui->IsPointerOverUi(screen);
  });
}

}  // namespace engine
