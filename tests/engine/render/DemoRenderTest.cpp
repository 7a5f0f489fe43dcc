/*
 * Builds the demo scene in a test world, draws it with OpenGL on SDL's offscreen video driver and
 * compares seven captured pixels with the colours expected there. The fixture prepares and builds
 * the scene before it opens the window, and skips the test when no context can be created. The
 * test steps the world, requests a capture and steps again, because the request is answered by a
 * frame drawn after it. TearDown closes the window before leak checking is turned back on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using engine::Color;

std::string ContentDir() {
  // Without the variable the folder is derived from this source path: three levels up from
  // tests/engine/render is the root, and content lies below it.
  if (const char* root = std::getenv("RINGS_SOURCE_DIR")) return std::string(root) + "/content";
  return (std::filesystem::path(__FILE__).parent_path() / "../../../content").lexically_normal().string();
}

engine::testing::World::Options DemoOptions() {
  auto o = engine::testing::World::DefaultOptions();
  o.contentDir = ContentDir();
  return o;
}

// The demo scene drawn offscreen at the default window size; pixels are read back at
// points that show the background, the board, a ring, the slider fill, the pie fill and
// the button.
class DemoRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    // The final 0 keeps a driver already set in the environment, so another one can be chosen from
    // outside.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    render = world.GetSystem<engine::RenderSystem>();
    ASSERT_NE(render, nullptr);
    std::string error;
    ASSERT_TRUE(engine::SceneFile::Prepare("scenes/Demo.json", error)) << error;
    world.objects().BeginBatch();
    bool built = engine::SceneFile::Build("scenes/Demo.json", error);
    world.objects().EndBatch();
    // Asserted only after EndBatch: a failed ASSERT returns from SetUp at once and would leave the
    // batch open.
    ASSERT_TRUE(built) << error;
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();  // the GL driver keeps its own allocations for the process's life
    leakCheckOff = true;
#endif
    if (!render->OpenWindow(options)) {
      std::string why = engine::Log::Lines().empty() ? "unknown" : engine::Log::Lines().back().text;
      GTEST_SKIP() << "no OpenGL context can be created here: " << why;
    }
  }
  void TearDown() override {
    // TearDown also runs after SetUp has failed or skipped, so render may still be null here.
    if (render) render->CloseWindow();
#if defined(__SANITIZE_ADDRESS__)
    if (leakCheckOff) __lsan_enable();
#endif
  }
  // Pixels counted from the top-left corner, as in a screenshot.
  Color At(int x, int yFromTop) const { return render->capturedPixel(x, kHeight - 1 - yFromTop); }

  engine::testing::World world{DemoOptions()};
  engine::RenderSystem* render = nullptr;
  bool leakCheckOff = false;
};

TEST_F(DemoRenderTest, ShowsBoardRingsFillsAndButton) {
  world.Step(3);
  render->RequestCapture();
  world.Step();
  ASSERT_TRUE(render->hasCapture());
  const struct {
    const char* what;
    int x, y;
    Color expected;
  } points[] = {
      {"background", 20, 20, Color(27, 30, 43) * (1.0f / 255)},
      {"board frame", 105, 380, Color(41, 46, 66) * (1.0f / 255)},
      {"empty cell", 390, 260, Color(69, 76, 107) * (1.0f / 255)},
      {"red big ring", 148, 232, Color(226, 59, 71) * (1.0f / 255)},
      {"slider fill", 100, 660, Color(76, 217, 123) * (1.0f / 255)},
      {"radial fill", 85, 140, Color(255, 201, 60) * (1.0f / 255)},
      {"button", 200, 830, Color(60, 141, 255) * (1.0f / 255)},
  };
  for (const auto& p : points) {
    // capturedPixel counts rows from the bottom, so At turns the background point's y of 20 into
    // row 960 - 1 - 20 = 939.
    Color c = At(p.x, p.y);
    // The tolerance of 0.06 is about 15 steps of a 0 to 255 channel. Alpha is not compared.
    EXPECT_NEAR(c.r, p.expected.r, 0.06f) << p.what;
    EXPECT_NEAR(c.g, p.expected.g, 0.06f) << p.what;
    EXPECT_NEAR(c.b, p.expected.b, 0.06f) << p.what;
  }
}

}  // namespace
