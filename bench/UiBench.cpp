// Cost of one frame of UI work: layout (canvas fit, layout groups) and building every
// element's triangles, for a screen of 40 elements like the game's menus.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/InstallData.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Makes a named child of `parent` with the given size and position, and returns its RectTransform
// so that callers can chain gameObject().AddComponent onto it.
RectTransform* Element(Transform& parent, const std::string& name, Vector2 size, Vector2 at) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return rt;
}

// 40 elements: 8 sliced panels, 8 radial fills, 8 labels, 4 rich labels, 4 buttons with
// their images, a row group with 7 icons, and the row itself.
struct UiScreen {
  // Building the whole screen in the constructor keeps object creation out of the timed loops. The
  // data, input, render and UI modules are installed before the first object is created.
  explicit UiScreen(World& world) {
    InstallData(world);
    InstallInput(world);
    InstallRender(world);
    InstallUi(world);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    Canvas* canvas = root->AddComponent<Canvas>();
    Transform& c = canvas->transform();
    for (int i = 0; i < 8; ++i) {
      auto* img = Element(c, "Panel", {300, 120}, {-300.0f + 80 * i, 600}) ->gameObject().AddComponent<Image>();
      img->SetSprite(Sprite::Builtin("RoundedRect"));
      img->SetType(Image::Type::Sliced);
    }
    for (int i = 0; i < 8; ++i) {
      auto* img = Element(c, "Fill", {120, 120}, {-400.0f + 110 * i, 300})->gameObject().AddComponent<Image>();
      img->SetSprite(Sprite::Builtin("Circle"));
      img->SetType(Image::Type::Filled);
      // The amounts run from 0.1 to 0.8, so these are eight different partial fills, with none
      // empty or full.
      img->SetFillAmount(0.1f + 0.1f * i);
    }
    for (int i = 0; i < 8; ++i) {
      auto* t = Element(c, "Label", {400, 80}, {0, -100.0f * i})->gameObject().AddComponent<Text>();
      t->SetText("Level " + std::to_string(i + 1));
      t->SetFontSize(48);
      // Kept so that a benchmark can change a label's text between frames; these pointers do not
      // own the components.
      labels.push_back(t);
    }
    for (int i = 0; i < 4; ++i) {
      auto* t = Element(c, "Rich", {600, 80}, {0, -850.0f + 60 * i})->gameObject().AddComponent<RichText>();
      // The digit makes the four strings differ, from 120 to 123.
      t->SetText("<b>Score</b> <color=#ffcc00>12" + std::to_string(i) + "</color>");
      t->SetOutlineWidth(2);
    }
    for (int i = 0; i < 4; ++i) {
      GameObject& go = Element(c, "Button", {240, 100}, {-390.0f + 260 * i, -700})->gameObject();
      go.AddComponent<Image>()->SetSprite(Sprite::Builtin("RoundedRect"));
      go.AddComponent<Button>();
    }
    RectTransform* row = Element(c, "Row", {900, 100}, {0, 800});
    row->gameObject().AddComponent<HorizontalLayoutGroup>()->SetSpacing(10);
    for (int i = 0; i < 7; ++i) {
      // The icons share the position (0, 0), leaving their placement to the row's layout group.
      // Seven icons of 100 with six gaps of 10 need 760 of the row's 900 units.
      Element(row->transform(), "Icon", {100, 100}, {0, 0})->gameObject().AddComponent<Image>()->SetSprite(
          Sprite::Builtin("Star"));
    }
  }
  std::vector<Text*> labels;
};

World::Options Headless() {
  World::Options o;
  o.headless = true;
  return o;
}

void BM_UiFrame40Elements(benchmark::State& state) {
  World world(Headless());
  UiScreen screen(world);
  UiSystem& ui = *UiSystem::Get();
  // The screen already exists here, so an iteration costs one BuildMeshes call. DoNotOptimize
  // keeps the compiler from discarding a result nobody reads.
  for (auto _ : state) {
    benchmark::DoNotOptimize(ui.BuildMeshes().size());
  }
  // Read after the loop, so the counter reports the last frame built rather than a sum.
  state.counters["triangles"] = ui.lastTriangleCount();
}
BENCHMARK(BM_UiFrame40Elements)->Unit(benchmark::kMicrosecond);

// The same with one label changing every frame (a counting score), which lays it out anew.
void BM_UiFrame40ElementsChangingText(benchmark::State& state) {
  World world(Headless());
  UiScreen screen(world);
  UiSystem& ui = *UiSystem::Get();
  int n = 0;
  for (auto _ : state) {
    // The increment comes before the conversion, so the texts run Score 1, Score 2 and so on, and
    // no frame repeats the text of the one before.
    screen.labels[0]->SetText("Score " + std::to_string(++n));
    benchmark::DoNotOptimize(ui.BuildMeshes().size());
  }
}
BENCHMARK(BM_UiFrame40ElementsChangingText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
