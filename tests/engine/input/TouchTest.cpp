/*
 * Drives simulated fingers, mouse and keys through the input system and checks what gameplay sees
 * frame by frame. Input queued through InputSimulator or Input::Feed* takes effect at the next
 * Step, during which the Touch events call back into Record. Record stores a snapshot tagged with
 * the fixture's frame counter, so tests can compare whole sequences of notifications afterwards.
 * The later tests cover UI filtering, conversion between screen and world, keys and finger age.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// One finger notification as gameplay saw it.
struct Seen {
  int frame;
  std::string kind;
  int index;
  Vector2 position;
  Vector2 last;
  size_t fingersDown;
};

class TouchTest : public ::testing::Test {
 protected:
  // The handlers are subscribed before a test adds its own, and they append to seen in the order
  // the notifications arrive.
  TouchTest() {
    InstallInput(world);
    Touch::OnFingerDown.Subscribe([this](Finger& f) { Record("down", f); });
    Touch::OnFingerUpdate.Subscribe([this](Finger& f) { Record("update", f); });
    Touch::OnFingerUp.Subscribe([this](Finger& f) { Record("up", f); });
  }
  // Copies the values out during the callback, because the Finger is passed by reference and its
  // positions change in later frames.
  void Record(const char* kind, Finger& f) {
    seen.push_back({frame, kind, f.index(), f.screenPosition(), f.lastScreenPosition(), Touch::Fingers().size()});
  }
  void Step() {
    // Counted up before the world steps, so notifications raised in the first Step carry frame 1,
    // not 0.
    ++frame;
    world.Step();
  }
  std::vector<Seen> At(int f) const {
    std::vector<Seen> out;
    for (auto& s : seen) {
      if (s.frame == f) out.push_back(s);
    }
    return out;
  }

  testing::World world;
  // Built from world, so it must stay declared after it.
  InputSimulator sim{world};
  std::vector<Seen> seen;
  int frame = 0;
};

TEST_F(TouchTest, OneFingerIsUpdatedEveryFrameFromFirstToLast) {
  sim.Press(0, {100, 200});
  Step();
  sim.Move(0, {110, 200});
  Step();
  Step();  // held still
  sim.Release(0, {120, 210});
  Step();
  Step();

  struct Expected {
    int frame;
    const char* kind;
    Vector2 position, last;
  };
  const Expected expected[] = {
      {1, "down", {100, 200}, {100, 200}},  {1, "update", {100, 200}, {100, 200}},
      {2, "update", {110, 200}, {100, 200}}, {3, "update", {110, 200}, {110, 200}},
      {4, "update", {120, 210}, {110, 200}}, {4, "up", {120, 210}, {110, 200}},
  };
  // The assertion stops the test on a mismatch, which keeps the loop from indexing past the table.
  // Six entries also prove that the Step after the release reported nothing.
  ASSERT_EQ(seen.size(), std::size(expected));
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].frame, expected[i].frame);
    EXPECT_EQ(seen[i].kind, expected[i].kind);
    EXPECT_EQ(seen[i].index, 0);
    EXPECT_EQ(Vector3(seen[i].position), Vector3(expected[i].position));
    EXPECT_EQ(Vector3(seen[i].last), Vector3(expected[i].last));
    EXPECT_EQ(seen[i].fingersDown, 1u);  // the lifting finger still counts in its last frame
  }
  EXPECT_TRUE(Touch::Fingers().empty());
}

TEST_F(TouchTest, TwoFingersAreReportedSeparately) {
  sim.Press(0, {10, 10});
  Step();
  sim.Press(1, {500, 500});
  Step();
  sim.Release(0);
  Step();
  Step();
  sim.Release(1);
  Step();

  // Joins kind and finger index, so "update1" is an update of finger 1.
  auto kinds = [&](int f) {
    std::vector<std::string> out;
    for (auto& s : At(f)) out.push_back(s.kind + std::to_string(s.index));
    return out;
  };
  EXPECT_EQ(kinds(1), (std::vector<std::string>{"down0", "update0"}));
  EXPECT_EQ(kinds(2), (std::vector<std::string>{"down1", "update0", "update1"}));
  EXPECT_EQ(kinds(3), (std::vector<std::string>{"update0", "update1", "up0"}));
  EXPECT_EQ(kinds(4), (std::vector<std::string>{"update1"}));
  EXPECT_EQ(kinds(5), (std::vector<std::string>{"update1", "up1"}));
  // Entry 1 of frame 2 is update0, so finger 0 already sees the newly pressed finger counted. In
  // frame 4 finger 1 keeps its index although it is the one finger left.
  EXPECT_EQ(At(2)[1].fingersDown, 2u);
  EXPECT_EQ(At(4)[0].fingersDown, 1u);
}

TEST_F(TouchTest, TapBetweenTwoFramesStillLastsAFrame) {
  // Press and release both arrive before the first Step. The press is seen in frame 1 and the
  // release is held back to frame 2, so code polling once per frame cannot miss the tap.
  sim.Press(0, {300, 400});
  sim.Release(0);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(300, 400, 0));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  std::vector<std::string> kinds;
  for (auto& s : seen) kinds.push_back(s.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"down", "update", "update", "up"}));
}

TEST_F(TouchTest, MouseIsFingerZeroAndDrivesThePointer) {
  Input::FeedPointer({50, 60}, true);
  Step();
  Input::FeedPointerPosition({70, 60});
  Step();
  Input::FeedPointer({70, 60}, false);
  Step();
  // Down and update in frame 1, update in frame 2, then update and up in frame 3; seen[2] is
  // therefore the update that carries the move to (70, 60).
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen.front().kind, "down");
  EXPECT_EQ(seen.back().kind, "up");
  EXPECT_EQ(seen[2].index, 0);
  EXPECT_EQ(Vector3(seen[2].position), Vector3(70, 60, 0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(TouchTest, FingersStartingOnTheUiAreNotReported) {
  // The press at y = 1500 counts as on the UI. That choice is made when the finger goes down and
  // holds until it lifts; finger 1, starting at y = 200, is reported with a down and an update.
  Touch::SetUiHitTest([](Vector2 p) { return p.y > 1000; });
  sim.Press(0, {100, 1500});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the UI reads the pointer itself
  sim.Move(0, {100, 200});                    // leaving the UI does not hand it over
  Step();
  sim.Release(0);
  Step();
  EXPECT_TRUE(seen.empty());
  sim.Press(1, {100, 200});
  Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].index, 1);
}

TEST_F(TouchTest, WorldPositionAndDeltaGoThroughTheConversion) {
  Touch::SetScreenToWorld([](Vector2 s, float depth, const Camera*) { return Vector3(s.x / 100, s.y / 100, depth); });
  Touch::SetWorldToScreen(nullptr);  // inverted from the conversion above
  Vector3 world1, delta;
  Touch::OnFingerUpdate.Subscribe([&](Finger& f) {
    world1 = f.GetWorldPosition(10.0f);
    delta = f.GetWorldDelta(10.0f);
  });
  // World (3, 4) inverts to screen (300, 400), which the conversion turns back into (3, 4) with
  // the requested depth of 10 as z.
  sim.PressWorld(0, Vector3(3, 4, 0));  // inverted through the conversion
  Step();
  EXPECT_EQ(world1, Vector3(3, 4, 10));
  EXPECT_EQ(delta, Vector3(0, 0, 0));
  sim.Move(0, {350, 380});
  Step();
  // Screen (350, 380) maps to (3.5, 3.8). The delta subtracts the previous world point (3, 4), and
  // z cancels out because both points use depth 10.
  EXPECT_EQ(world1, Vector3(3.5f, 3.8f, 10));
  EXPECT_EQ(delta, Vector3(0.5f, -0.2f, 0));
}

TEST_F(TouchTest, DefaultConversionIsAnOrthographicViewOfTheScreenCentre) {
  Touch::SetScreenToWorld(nullptr);  // what the renderer installs is tested there
  Touch::SetWorldToScreen(nullptr);
  EXPECT_EQ(Touch::ScreenToWorld({540, 960}, 0), Vector3(0, 0, 0));
  // From the centre at y = 960 to y = 1920 is half the screen height, so the orthographic size
  // measures half the view, not all of it.
  EXPECT_EQ(Touch::ScreenToWorld({540, 1920}, 2), Vector3(0, Touch::kDefaultOrthographicSize, 2));
  Vector2 back = Touch::WorldToScreen(Vector3(1.5f, -2, 0));
  EXPECT_EQ(Touch::ScreenToWorld(back, 0), Vector3(1.5f, -2, 0));
}

TEST_F(TouchTest, KeysAreDownForOneFrameAndUpAfterRelease) {
  sim.PressKey(KeyCode::Space);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  // The key is still held, so a second frame separates the one-frame GetKeyDown from the lasting
  // GetKey.
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  sim.ReleaseKey(KeyCode::Space);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(TouchTest, FingerAgeCountsRealSeconds) {
  float age = -1;
  Touch::OnFingerUpdate.Subscribe([&](Finger& f) { age = f.age(); });
  sim.Press(2, {1, 1});
  Step();
  EXPECT_FLOAT_EQ(age, 0.0f);
  Step();
  Step();
  // Age is 0 in the frame of the press and grows by one frame of 1/60 s in each of the two Steps
  // that follow, giving about 0.0333.
  EXPECT_NEAR(age, 2.0f / 60.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
