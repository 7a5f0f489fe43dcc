/*
 * Sends simulated touches to buttons and sliders and checks which element reacts, with what state
 * and with how many callbacks. Each fixture builds one control on a canvas in its own constructor
 * and records its events in a member, which the tests compare after stepping input frames.
 * Positions are screen pixels with y pointing up, whereas elements are placed by their offset from
 * the screen centre at (540, 960). The tests also fix the border between UI and gameplay: a finger
 * that goes down on the UI must not reach gameplay listeners.
 */
#include <gtest/gtest.h>

#include "engine/input/Finger.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeElement;

// A 300 x 120 button at (700, 400) on the 1080 x 1920 screen: x 550..850, y 340..460.
class ButtonTest : public ::testing::Test {
 protected:
  // The input simulator works on the world, so world has to stay declared before it.
  ButtonTest() : input(world) {
    canvas = MakeCanvas();
    // The offset turns the screen point (700, 400) into a distance from the canvas centre: 160
    // right and 560 down.
    RectTransform* rt = MakeElement(*canvas, "Button", {300, 120}, {700 - 540, 400 - 960});
    image = rt->gameObject().AddComponent<Image>();
    button = rt->gameObject().AddComponent<Button>();
    // Captures the fixture, so clicks adds up over a whole test and isn't reset between cases.
    button->onClick().AddListener([this] { ++clicks; });
  }
  testing::World world;
  InputSimulator input;
  Canvas* canvas = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, PressAndReleaseOverTheButtonClicksIt) {
  input.Tap(0, {700, 400});
  EXPECT_EQ(clicks, 1);
  input.Tap(0, {551, 341});  // near a corner, still inside
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, PressAndReleaseMustBothBeOverIt) {
  struct Case {
    const char* name;
    Vector2 press, release;
  };
  const Case cases[] = {
      {"release outside", {700, 400}, {900, 400}},
      {"press outside", {700, 600}, {700, 400}},
      {"both outside", {100, 100}, {120, 100}},
  };
  for (const Case& c : cases) {
    input.Press(0, c.press);
    // A frame runs after each action, so the press, the move and the release are seen one at a
    // time instead of being merged.
    input.Step();
    input.Move(0, c.release);
    input.Step();
    input.Release(0, c.release);
    input.Step();
    // The total is never reset, so it has to remain 0 through each of the cases.
    EXPECT_EQ(clicks, 0) << c.name;
  }
  // Leaving and coming back before the release still clicks.
  input.Press(0, {700, 400});
  input.Step();
  input.Move(0, {1000, 400});
  input.Step();
  input.Move(0, {700, 420});
  input.Step();
  input.Release(0, {700, 420});
  input.Step();
  // What counts is where the finger goes down and where it comes up, not the path between.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NotInteractableIgnoresInput) {
  struct Case {
    const char* name;
    bool interactable, groupInteractable, enabled;
  };
  // Each case turns off exactly one of the three switches, which shows that any single one is
  // enough to block the button.
  const Case cases[] = {
      {"not interactable", false, true, true},
      {"group not interactable", true, false, true},
      {"disabled", true, true, false},
  };
  CanvasGroup* group = canvas->gameObject().AddComponent<CanvasGroup>();
  for (const Case& c : cases) {
    button->SetInteractable(c.interactable);
    group->SetInteractable(c.groupInteractable);
    button->SetEnabled(c.enabled);
    input.Tap(0, {700, 400});
    // A press made from code must respect the same switches as a touch.
    button->Press();
    EXPECT_EQ(clicks, 0) << c.name;
  }
  button->SetInteractable(true);
  group->SetInteractable(true);
  button->SetEnabled(true);
  input.Tap(0, {700, 400});
  // The same tap works once the switches are back on, so the zeros above were not caused by a
  // missed position.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressedAndDisabledStatesTintTheImage) {
  // Without a fade the tint takes its final colour at once and can be compared exactly.
  button->SetFadeDuration(0.0f);
  input.Press(0, {700, 400});
  input.Step(2);
  EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
  // The state colour goes into a tint kept apart from the image's own colour, so returning to
  // normal loses nothing.
  EXPECT_EQ(image->tint(), button->pressedColor());
  EXPECT_EQ(image->color(), Color::white());  // the authored colour stays
  input.Release(0, {700, 400});
  input.Step(2);
  button->SetInteractable(false);
  input.Step();
  EXPECT_EQ(image->tint(), button->disabledColor());
}

TEST_F(ButtonTest, ATopElementCoversTheButton) {
  // The cover is a sibling added after the button, so it lies on top. It isn't a child of the
  // button, so a press on it is not handed on.
  RectTransform* cover = MakeElement(*canvas, "Cover", {100, 100}, {700 - 540, 400 - 960});
  Image* coverImage = cover->gameObject().AddComponent<Image>();
  input.Tap(0, {700, 400});
  EXPECT_EQ(clicks, 0);
  coverImage->SetRaycastTarget(false);  // lets the pointer through
  input.Tap(0, {700, 400});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, LabelsOnTheButtonPassThePressToIt) {
  RectTransform* label = MakeElement(*button, "Label", {300, 120});
  Text* text = label->gameObject().AddComponent<Text>();
  // Text doesn't catch the pointer by default, unlike the cover image in the test above.
  EXPECT_FALSE(text->raycastTarget());
  RectTransform* over = MakeElement(*canvas, "Score", {600, 300}, {700 - 540, 400 - 960});
  over->gameObject().AddComponent<Text>()->SetText("1200");
  input.Tap(0, {700, 400});  // a label over the button lets the press through
  EXPECT_EQ(clicks, 1);
  // Now the label does catch the press, and it still clicks because the label is a child of the
  // button. The score text is hidden first so that only the label lies over the button.
  text->SetRaycastTarget(true);
  over->gameObject().SetActive(false);
  input.Tap(0, {700, 400});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, HitTestingClaimsFingersThatStartOnTheUi) {
  struct Case {
    const char* name;
    Vector2 point;
    bool overUi;
  };
  // The button's top edge is at y = 460, so 461 is the first whole pixel beyond it.
  const Case cases[] = {{"on the button", {700, 400}, true},
                        {"beside it", {500, 400}, false},
                        {"above it", {700, 461}, false}};
  for (const Case& c : cases) EXPECT_EQ(Touch::IsOverUi(c.point), c.overUi) << c.name;

  int gameplayDowns = 0;
  EventToken token = Touch::OnFingerDown.Subscribe([&](Finger&) { ++gameplayDowns; });
  input.Tap(0, {700, 400});
  // The tap was claimed by the button, so gameplay never hears of the finger.
  EXPECT_EQ(gameplayDowns, 0);
  input.Tap(0, {200, 200});
  EXPECT_EQ(gameplayDowns, 1);
  // The listener refers to a local counter and has to be removed before that goes out of scope.
  Touch::OnFingerDown.Unsubscribe(token);

  // Elements that catch nothing: hidden, not a raycast target, in a group that lets it through.
  image->gameObject().SetActive(false);
  EXPECT_FALSE(Touch::IsOverUi({700, 400}));
  image->gameObject().SetActive(true);
  CanvasGroup* group = canvas->gameObject().AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_FALSE(Touch::IsOverUi({700, 400}));
  group->SetBlocksRaycasts(true);
  canvas->SetEnabled(false);
  EXPECT_FALSE(Touch::IsOverUi({700, 400}));
}

class SliderTest : public ::testing::Test {
 protected:
  SliderTest() : input(world) {
    Canvas* canvas = MakeCanvas();
    // Track 400 wide centred on the screen: x 340..740.
    RectTransform* rt = MakeElement(*canvas, "Slider", {400, 40});
    rt->gameObject().AddComponent<Image>();
    slider = rt->gameObject().AddComponent<Slider>();
    // The area has no size of its own. Anchors from (0, 0) to (1, 1) stretch it over the track, so
    // the fill's right anchor can serve directly as the normalised value.
    RectTransform* area = MakeElement(*slider, "Fill Area", {0, 0});
    area->SetAnchorMin({0, 0});
    area->SetAnchorMax({1, 1});
    fill = MakeElement(*area, "Fill", {0, 0});
    fill->gameObject().AddComponent<Image>();
    slider->SetFillRect(fill);
    slider->onValueChanged().AddListener([this](float v) { changes.push_back(v); });
  }
  testing::World world;
  InputSimulator input;
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  // The notified values in order, so a test can detect extra callbacks as well as missing ones.
  std::vector<float> changes;
};

TEST_F(SliderTest, ValueIsClampedAndShownByTheFill) {
  slider->SetMaxValue(10);
  slider->SetValue(2.5f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
  // A quarter of the 400 pixel track.
  EXPECT_NEAR(fill->worldRect().width, 100.0f, 1e-3f);
  slider->SetValue(14);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->SetValue(10);  // unchanged: no notification
  // Turning on whole numbers adds no notification, as 10 is already whole; 3.4 is then rounded to
  // 3.
  slider->SetWholeNumbers(true);
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  slider->SetValueWithoutNotify(7);
  // Holds the clamped and rounded values, not the requested 14 and 3.4. The repeated 10 and the
  // silent 7 leave no entry.
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 10, 3}));
}

TEST_F(SliderTest, DraggingSetsTheValue) {
  input.Drag(0, {440, 960}, {640, 960}, 4);  // from a quarter to three quarters
  EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
  ASSERT_FALSE(changes.empty());
  // The press alone moves the value: (440 - 340) / 400 = 0.25, before the finger has moved.
  EXPECT_NEAR(changes.front(), 0.25f, 1e-3f);
  input.Drag(0, {440, 960}, {1000, 960}, 2);
  // The finger leaves the track at x = 740 but keeps its hold on the slider, and the value stops
  // at the maximum.
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  slider->SetInteractable(false);
  input.Tap(0, {440, 960});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

}  // namespace
}  // namespace engine
