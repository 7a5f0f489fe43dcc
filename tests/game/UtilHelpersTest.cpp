/*
 * Checks four small components that drive a material's offset or tiling, an animator's state, or a
 * sprite's colour. SetUp registers a shared material and leaves a creation batch open; each test
 * adds its component, fills in the fields and then calls Wake, which closes the batch. Effects are
 * read straight after waking or after stepping frames, depending on when the component acts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/DataSystem.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameTypes.h"
#include "game/util/ColorLerp.h"
#include "game/util/PlayAnimationOnStart.h"
#include "game/util/ScrollMaterial.h"
#include "game/util/SetMaterialTiling.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Used both to register the material and to refer to it, so the components and the assertions work
// on the same object.
constexpr const char* kMaterialPath = "materials/Belt.json";

// Helpers built in code inside a creation batch, so authored fields are set before they wake.
class UtilHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    world.scenes().CreateScene("Game");
    material = std::make_shared<engine::Material>("Belt");
    engine::DataSystem::Current().dataAssets()[kMaterialPath] = material;
    world.objects().BeginBatch();
  }
  void Wake() { world.objects().EndBatch(); }

  engine::testing::World world;
  std::shared_ptr<engine::Material> material;
};

TEST_F(UtilHelpers, ScrollMaterialFollowsThePhysicsStepTime) {
  auto* scroll = GameObject::Create("Belt")->AddComponent<ScrollMaterial>();
  scroll->material = engine::AssetRef<engine::Material>(kMaterialPath);
  scroll->scrollSpeed = 0.5f;
  Wake();
  world.Step(30);
  // At time zero the offset check below would pass as 0 == 0 even if nothing scrolled.
  ASSERT_GT(engine::Time::fixedTime(), 0.0f);
  EXPECT_EQ(material->mainTextureOffset().x, 0.0f);
  EXPECT_FLOAT_EQ(material->mainTextureOffset().y, 0.5f * engine::Time::fixedTime());
  float before = material->mainTextureOffset().y;
  world.Step(30);
  // Thirty frames of 1/60 s add 0.5 s, and at a speed of 0.5 that moves the offset by 0.25. The
  // tolerance allows for rounding in the difference of two floats.
  EXPECT_NEAR(material->mainTextureOffset().y - before, 0.5f * 0.5f, 1e-4f);
}

struct TilingCase {
  std::string name;
  Vector3 scale;
  Vector2 multiplier;
  Vector2 expected;
  bool logsError;
};

// Joining the fixture with the parameter interface gives each case a new world and material as
// well as its own numbers.
class MaterialTiling : public UtilHelpers, public ::testing::WithParamInterface<TilingCase> {};

TEST_P(MaterialTiling, TilesByLocalXAndZScaleWhenCreated) {
  const TilingCase& c = GetParam();
  GameObject* floor = GameObject::Create("Floor");
  floor->transform().SetLocalScale(c.scale);
  auto* tiling = floor->AddComponent<SetMaterialTiling>();
  tiling->material = engine::AssetRef<engine::Material>(kMaterialPath);
  tiling->tilingScaleMultiplier = c.multiplier;
  Wake();
  // Tiling is scale divided by multiplier, with the floor's z feeding the texture's y: scale (4,
  // 1, 6) and multiplier (2, 3) give 4 / 2 = 2 and 6 / 3 = 2.
  EXPECT_EQ(material->mainTextureScale(), c.expected);
  EXPECT_EQ(world.Logged(engine::LogLevel::Error, "tilingScaleMultiplier"), c.logsError);
}

// In the last case only x is zero, yet y keeps its 1 too instead of becoming 6 / 3 = 2: a zero in
// either place must not lead to a half-applied tiling. The case names become part of the test
// names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialTiling,
    ::testing::Values(TilingCase{"Stretched", {4, 1, 6}, {2, 3}, {2, 2}, false},
                      TilingCase{"YScaleIgnored", {3, 9, 1}, {1, 1}, {3, 1}, false},
                      TilingCase{"ZeroMultiplierKeepsTheMaterial", {4, 1, 6}, {0, 3}, Vector2::one(), true}),
    [](const ::testing::TestParamInfo<TilingCase>& info) { return info.param.name; });

TEST_F(UtilHelpers, SetMaterialTilingFollowsAResizeOnRequest) {
  GameObject* floor = GameObject::Create("Floor");
  auto* tiling = floor->AddComponent<SetMaterialTiling>();
  tiling->material = engine::AssetRef<engine::Material>(kMaterialPath);
  tiling->tilingScaleMultiplier = Vector2(2, 2);
  Wake();
  floor->transform().SetLocalScale(Vector3(8, 1, 3));
  world.Step();
  // Waking at scale 1 gave 1 / 2 = 0.5 on both axes, and the resize leaves that alone. The request
  // then yields 8 / 2 = 4 and 3 / 2 = 1.5.
  EXPECT_EQ(material->mainTextureScale(), Vector2(0.5f, 0.5f));  // only on request
  tiling->UpdateTiling();
  EXPECT_EQ(material->mainTextureScale(), Vector2(4.0f, 1.5f));
}

TEST_F(UtilHelpers, PlayAnimationOnStartEntersTheNamedState) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->layers.emplace_back();
  controller->layers[0].defaultState = "Idle";
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->length = 1.0f;
  controller->AddState("Idle", clip);
  // Both states use the same clip, so only the state name can show which one was entered.
  controller->AddState("Show", clip);
  GameObject* panel = GameObject::Create("Panel");
  auto* animator = panel->AddComponent<engine::Animator>();
  animator->SetController(controller);
  auto* play = panel->AddComponent<PlayAnimationOnStart>();
  play->animator = animator;
  play->animationName = "Show";
  Wake();
  world.Step();
  // Left alone the animator would be in its default state "Idle".
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Show");
}

TEST_F(UtilHelpers, ColorLerpAddsTheScaledFlashToTheRecordedColour) {
  GameObject* hit = GameObject::Create("Hit");
  auto* sprite = hit->AddComponent<engine::SpriteRenderer>();
  sprite->SetColor(engine::Color(0.5f, 0.4f, 0.3f, 1.0f));
  auto* flash = hit->AddComponent<ColorLerp>();
  flash->sprite = sprite;
  Wake();
  world.Step();
  EXPECT_EQ(sprite->color(), engine::Color(0.5f, 0.4f, 0.3f, 1.0f));
  flash->SetColorAmount(2.0f);
  world.Step(3);  // applied to the recorded colour, not added up frame by frame
  engine::Color c = sprite->color();
  // An amount of 2 adds 0.4 to each channel, so red goes from 0.5 to 0.9. Adding it anew in each
  // of the three frames would have reached 1.7.
  EXPECT_FLOAT_EQ(c.r, 0.9f);
  EXPECT_FLOAT_EQ(c.g, 0.8f);
  EXPECT_FLOAT_EQ(c.b, 0.7f);
  EXPECT_FLOAT_EQ(c.a, 1.4f);  // not clamped
  flash->SetColorAmount(0.0f);
  world.Step();
  // Exact equality holds because zero returns the recorded colour itself; subtracting the flash
  // again could leave rounding errors.
  EXPECT_EQ(sprite->color(), engine::Color(0.5f, 0.4f, 0.3f, 1.0f));
}

}  // namespace
