/*
 * Loads the demo scene from the content folder and checks it as a player would meet it: what is on
 * screen, what a tap on the button changes and how the slider follows a drag. The fixture builds
 * the scene and runs one frame before each test body. The tests then look objects up by name, send
 * simulated touches at their on-screen rects and read back the components, the UI meshes and the
 * recorded sounds. The expected names and numbers are those of the scene file, so an edit to that
 * file can require changes here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneFile.h"
#include "engine/input/InputSimulator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickCounter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

std::string ContentDir() {
  // The environment variable wins, so the tests can run away from the source tree.
  if (const char* root = std::getenv("RINGS_SOURCE_DIR")) return std::string(root) + "/content";
  // Three levels up from tests/engine/ui is the root that holds content. With a relative __FILE__
  // the result is relative too, and then depends on the working directory.
  return (std::filesystem::path(__FILE__).parent_path() / "../../../content").lexically_normal().string();
}

testing::World::Options DemoOptions() {
  testing::World::Options o = testing::World::DefaultOptions();
  o.contentDir = ContentDir();
  return o;
}

class DemoSceneTest : public ::testing::Test {
 protected:
  DemoSceneTest() : world(DemoOptions()), input(world) {}
  void SetUp() override {
    std::string error;
    // Prepare comes before Build, and a fatal failure here keeps the test body from running on a
    // missing scene.
    ASSERT_TRUE(SceneFile::Prepare("scenes/Demo.json", error)) << error;
    world.objects().BeginBatch();
    bool built = SceneFile::Build("scenes/Demo.json", error);
    // The batch is closed before the result is asserted, because ASSERT_TRUE returns from SetUp
    // and would otherwise leave it open.
    world.objects().EndBatch();
    ASSERT_TRUE(built) << error;
    world.Step();
  }
  template <class T>
  T* Find(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    // Gives null both for an unknown name and for an object without the component, so tests assert
    // on it before reading further.
    return go ? go->GetComponent<T>() : nullptr;
  }
  Vector2 CentreOf(const std::string& name) {
    // The name must belong to an existing UI element; there is no null check here.
    return Find<RectTransform>(name)->worldRect().center();
  }
  // Declared before input, which is constructed from it.
  testing::World world;
  InputSimulator input;
};

TEST_F(DemoSceneTest, ShowsABoardWithRingsAndEveryKindOfUiElement) {
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_TRUE(Camera::main()->orthographic());
  int cells = 0, rings = 0;
  for (MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>()) {
    // rfind with position 0 is a starts-with test, while "Ring" below may stand anywhere in the
    // name. The "Progress Ring" image is not counted, since only mesh renderers are visited.
    if (r->gameObject().name().rfind("Cell", 0) == 0) ++cells;
    if (r->gameObject().name().find("Ring") != std::string::npos) ++rings;
  }
  EXPECT_EQ(cells, 16);
  EXPECT_GE(rings, 10);
  EXPECT_EQ(UiSystem::Get()->Canvases().size(), 1u);
  ASSERT_NE(Find<RichText>("Title"), nullptr);
  ASSERT_NE(Find<Button>("Click Button"), nullptr);
  ASSERT_NE(Find<AudioSource>("Click Button"), nullptr);
  EXPECT_EQ(Find<AudioSource>("Click Button")->clip()->name(), "click");
  ASSERT_NE(Find<Text>("Count Label"), nullptr);
  EXPECT_EQ(Find<Text>("Count Label")->text(), "Clicks: 0");
  Image* ring = Find<Image>("Progress Ring");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->type(), Image::Type::Filled);
  EXPECT_EQ(ring->fillMethod(), FillMethod::Radial360);
  EXPECT_FLOAT_EQ(ring->fillAmount(), 0.375f);
  Slider* slider = Find<Slider>("Slider");
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  // The fill shows the value through its right anchor, so both must hold the same 0.4.
  EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.4f);
  ASSERT_NE(Find<HorizontalLayoutGroup>("Icons"), nullptr);
  // Laid out right-aligned in the top-right corner: the last icon ends 40 px from the edge.
  EXPECT_NEAR(Find<RectTransform>("CheckMark Icon")->worldRect().xMax(), 1080 - 40, 0.5f);
  // The whole UI builds triangles: quads, slices, a fill and glyphs.
  UiSystem::Get()->BuildMeshes();
  EXPECT_GT(UiSystem::Get()->lastTriangleCount(), 100);
}

TEST_F(DemoSceneTest, ClickingTheButtonCountsFillsAndPlaysASound) {
  NullAudioBackend& recorder = *AudioSystem::Get()->recorder();
  Vector2 button = CentreOf("Click Button");
  input.Tap(0, button);
  EXPECT_EQ(Find<Text>("Count Label")->text(), "Clicks: 1");
  EXPECT_FLOAT_EQ(Find<Image>("Progress Ring")->fillAmount(), 0.5f);  // 0.375 + 0.125
  // Fatal on a mismatch, because the next line indexes the first recorded play.
  ASSERT_EQ(recorder.CountOf("click"), 1);
  EXPECT_FLOAT_EQ(recorder.PlaysOf("click")[0].volume, 0.8f);
  input.Tap(0, button);
  input.Tap(0, button);
  EXPECT_EQ(Find<Text>("Count Label")->text(), "Clicks: 3");
  EXPECT_EQ(Find<ClickCounter>("Click Button")->count(), 3);
  // A tap on the board is not a click.
  input.Tap(0, {540, 1100});
  EXPECT_EQ(Find<ClickCounter>("Click Button")->count(), 3);
  EXPECT_EQ(recorder.CountOf("click"), 3);
}

TEST_F(DemoSceneTest, DraggingTheSliderMovesItsFill) {
  Rect track = Find<RectTransform>("Slider")->worldRect();
  // The drag starts at the centre and ends nine tenths along the track, so the value must follow
  // the finger to 0.9 rather than stay at the 0.5 of the press.
  input.Drag(0, track.center(), Vector2(track.xMin() + track.width * 0.9f, track.center().y), 3);
  Slider* slider = Find<Slider>("Slider");
  EXPECT_NEAR(slider->value(), 0.9f, 0.01f);
  EXPECT_NEAR(slider->fillRect()->anchorMax().x, 0.9f, 0.01f);
}

}  // namespace
}  // namespace engine
