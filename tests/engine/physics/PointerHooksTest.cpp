/*
 * Drives the mouse hooks by feeding pointer states and stepping the world, then checks which hooks
 * ran and in what order. MouseRecorder writes each call to a shared journal, and Take returns the
 * entries since the last look and empties it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ray.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using Strings = std::vector<std::string>;

// One list shared by the recorders and the tests. It outlives each fixture, which is why SetUp
// clears it.
Strings& Journal() {
  static Strings j;
  return j;
}

class MouseRecorder : public engine::Behaviour {
 public:
  void OnMouseEnter() override { Note("Enter"); }
  void OnMouseExit() override { Note("Exit"); }
  void OnMouseDown() override { Note("Down"); }
  void OnMouseUp() override { Note("Up"); }
  void OnMouseUpAsButton() override { Note("UpAsButton"); }

 private:
  void Note(const std::string& hook) { Journal().push_back(gameObject().name() + "." + hook); }
};

class PointerHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    // One screen pixel is a hundredth of a world unit; the camera looks along +z.
    engine::Physics::SetScreenPointToRay([](Vector2 screen, engine::Ray& ray) {
      ray = engine::Ray(Vector3(screen.x / 100.0f, screen.y / 100.0f, -10.0f), Vector3::forward());
      return true;
    });
    // At a hundred pixels per unit, this unit box covers pixels 50 to 150 on both axes; "other"
    // covers 350 to 450 in x.
    engine::testing::MakeBox("button", Vector3(1, 1, 0))->gameObject().AddComponent<MouseRecorder>();
    engine::testing::MakeBox("other", Vector3(4, 1, 0))->gameObject().AddComponent<MouseRecorder>();
  }
  Strings Take() {
    Strings out = Journal();
    Journal().clear();
    return out;
  }
  // Runs one frame after the feed, so hooks called in that frame are in the journal on return.
  void Pointer(Vector2 at, bool down) {
    Input::FeedPointer(at, down);
    world.Step();
  }
  engine::testing::World world;
};

TEST_F(PointerHooks, EnterDownUpAsButtonExit) {
  Pointer(Vector2(0, 0), false);
  EXPECT_TRUE(Take().empty());
  Pointer(Vector2(100, 100), false);
  EXPECT_EQ(Take(), Strings({"button.Enter"}));
  Pointer(Vector2(105, 100), true);
  EXPECT_EQ(Take(), Strings({"button.Down"}));
  Pointer(Vector2(105, 100), false);
  EXPECT_EQ(Take(), Strings({"button.Up", "button.UpAsButton"}));
  Pointer(Vector2(400, 100), false);
  EXPECT_EQ(Take(), Strings({"button.Exit", "other.Enter"}));
}

TEST_F(PointerHooks, ReleasedElsewhereIsNotAClick) {
  Pointer(Vector2(100, 100), true);
  EXPECT_EQ(Take(), Strings({"button.Enter", "button.Down"}));
  Pointer(Vector2(1000, 100), true);
  EXPECT_EQ(Take(), Strings({"button.Exit"}));
  // The release goes to the object that was pressed, though the pointer has left it, and without
  // UpAsButton.
  Pointer(Vector2(1000, 100), false);
  EXPECT_EQ(Take(), Strings({"button.Up"}));
}

TEST_F(PointerHooks, NothingWithoutACamera) {
  // Removes the conversion that SetUp installed, leaving no ray to find the button with.
  engine::Physics::SetScreenPointToRay(nullptr);
  Pointer(Vector2(100, 100), true);
  Pointer(Vector2(100, 100), false);
  EXPECT_TRUE(Take().empty());
}

}  // namespace
