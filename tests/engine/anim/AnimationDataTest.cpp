/*
 * Checks that clips and controllers written as JSON load through Assets and play, and that a
 * faulty clip is refused. The fixture writes its files into a temporary content directory that the
 * test world also uses. The controller names its clip by path, so loading the controller brings in
 * the clip too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Controllers and clips authored as data assets, resolved by path.
class AnimationDataTest : public ::testing::Test {
 protected:
  // Creating directories that already exist is no error, so this can run for the world options and
  // again for each Write.
  static std::string ContentDir() {
    std::string dir = ::testing::TempDir() + "anim_content";
    std::filesystem::create_directories(dir + "/data");
    return dir;
  }
  static World::Options Options() {
    World::Options o = testing::World::DefaultOptions();
    o.contentDir = ContentDir();
    return o;
  }
  // The world member is built before this body runs, but assets are loaded later, in the tests, so
  // the files exist in time.
  AnimationDataTest() {
    Write("fade_clip.json", R"({"type": "AnimationClip", "fields": {
        "name": "Show", "wrapMode": "Once",
        "curves": [{"path": "", "property": "LocalScaleY",
                    "curve": [[0, 0], [0.5, 2]]}],
        "events": [{"time": 0.5, "functionName": "Missing"}]}})");
    Write("menu_controller.json", R"({"type": "AnimatorController", "fields": {
        "layers": [{"name": "Base Layer", "defaultState": "Show",
                    "states": [{"name": "Show", "clip": "data/fade_clip.json", "speed": 2}]}]}})");
  }
  // The temporary stream closes at the end of the statement, so the text is written out before a
  // test loads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(ContentDir() + "/data/" + name) << text; }

  testing::World world{Options()};
};

TEST_F(AnimationDataTest, ControllerFromDataPlaysItsClip) {
  auto controller = Assets::LoadShared<AnimatorController>("data/menu_controller.json");
  ASSERT_TRUE(controller) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
  ASSERT_EQ(controller->layers.size(), 1u);
  GameObject* go = GameObject::Create("Menu");
  Animator* animator = go->AddComponent<Animator>();
  animator->SetController(controller);
  world.Step(15);  // speed 2: the 0.5 s clip ends after 0.25 s
  EXPECT_FLOAT_EQ(go->transform().localScale().y, 2.0f);
  // The event sits at the clip's end and names a function no component offers; that costs a
  // warning, while the pose is still applied.
  EXPECT_TRUE(world.Logged(LogLevel::Warning, "'Missing' has no receiver"));
}

TEST_F(AnimationDataTest, BadClipIsRefusedWithItsProblem) {
  Write("bad_clip.json", R"({"type": "AnimationClip", "fields": {"wrapMode": "Sometimes"}})");
  // An unknown wrap mode rejects the whole clip instead of falling back to a default.
  EXPECT_EQ(Assets::Load<AnimationClip>("data/bad_clip.json"), nullptr);
  EXPECT_TRUE(world.Logged(LogLevel::Error, "Sometimes"));
}

}  // namespace
}  // namespace engine
