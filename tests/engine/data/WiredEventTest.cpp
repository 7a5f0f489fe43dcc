/*
 * Checks that listeners described in scene JSON are bound when the scene is built and run when the
 * event fires. Build wraps a JSON array of listeners in a three-object scene, loads it and returns
 * the Button's Holder, whose onScore the tests invoke. Effects are read back from Target's Holder
 * and Counter, or from whether an object can still be found. The last test goes round the event
 * and binds methods by name through WiredCall.
 */
#include <gtest/gtest.h>

#include "engine/data/SceneFile.h"
#include "tests/engine/data/DataFixtures.h"

namespace datatest {
namespace {

using engine::GameObject;

class WiredEventTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the world already exists when the types are
  // registered; registration must come before Build, whose JSON names component types as strings.
  WiredEventTest() { RegisterTypes(); }
  // Builds one scene whose "Button" object's Holder wires `listeners` into onScore.
  Holder& Build(const std::string& listeners) {
    dir.Write("scenes/W.json", R"({"objects": [
      {"id": 1, "name": "Button", "components": [{"type": "Holder", "fields": {"onScore": )" + listeners + R"(}}]},
      {"id": 2, "name": "Target", "components": [{"type": "Counter"}, {"type": "Holder"}]},
      {"id": 3, "name": "Lamp"}]})");
    world.objects().BeginBatch();
    std::string error;
    bool built = engine::SceneFile::Build("scenes/W.json", error);
    // The batch is closed before the result is checked, so a failed build does not leave it open.
    world.objects().EndBatch();
    EXPECT_TRUE(built) << error;
    return *GameObject::Find("Button")->GetComponent<Holder>();
  }
  Holder& target() { return *GameObject::Find("Target")->GetComponent<Holder>(); }
  // Must stay declared before world, whose initializer takes its options from dir.
  ContentDir dir;
  engine::testing::World world{OptionsFor(dir)};
};

TEST_F(WiredEventTest, ListenersWithEveryArgumentKindRunInOrder) {
  Holder& button = Build(R"([
      {"target": 2, "component": "Holder", "method": "Say", "argument": "hi"},
      {"target": 2, "component": "Holder", "method": "Pick", "argument": "Star"},
      {"target": 2, "component": "Holder", "method": "Point", "argument": 3},
      {"target": 2, "component": "Holder", "method": "Poke", "argument": 2},
      {"target": 2, "component": "Holder", "method": "Scale", "argument": 0.5},
      {"target": 2, "component": "Holder", "method": "Toggle", "argument": true},
      {"target": 2, "component": "Holder", "method": "Add", "argument": 3},
      {"target": 2, "component": "Holder", "method": "Reset"}])");
  button.onScore.Invoke(7);  // wired listeners take their fixed argument, not the event's
  // The method decides how the JSON value is read: "Star" reaches Pick as 2, while the numbers 3
  // and 2 become the objects with those ids for Point and Poke. Add below receives its 3 as a
  // plain number.
  EXPECT_EQ(target().log, (std::vector<std::string>{"Say(hi)", "Pick(2)", "Point(Lamp)", "Poke(Target)",
                                                    "Scale(0.500000)", "Toggle(true)"}));
  EXPECT_EQ(target().calls, (std::vector<std::string>{"Add(3)", "Reset()"}));
}

TEST_F(WiredEventTest, BuiltInsSetActiveSetEnabledAndDestroy) {
  Holder& button = Build(R"([
      {"target": 3, "method": "SetActive", "argument": false},
      {"target": 2, "component": "Counter", "method": "SetEnabled", "argument": false},
      {"target": 2, "component": "Holder", "method": "Destroy"},
      {"target": 1, "method": "Destroy"}])");
  engine::Ref<Holder> targetHolder(&target());
  button.onScore.Invoke(0);
  EXPECT_FALSE(GameObject::Find("Lamp"));  // inactive objects are not found
  // An entry with a component name acts on that component alone, so Target itself stays active and
  // can be found.
  EXPECT_FALSE(GameObject::Find("Target")->GetComponent<Counter>()->enabled());
  world.Step();  // destruction happens at the end of the frame
  EXPECT_FALSE(targetHolder);
  EXPECT_NE(GameObject::Find("Target"), nullptr);
  EXPECT_EQ(GameObject::Find("Button"), nullptr);
}

TEST_F(WiredEventTest, RemoveAllListenersKeepsTheWiredOnes) {
  Holder& button = Build(R"([{"target": 2, "component": "Counter", "method": "Add", "argument": 1}])");
  int codeCalls = 0;
  button.onScore.AddListener([&](int score) { codeCalls += score; });
  button.onScore.Invoke(10);
  button.onScore.RemoveAllListeners();
  button.onScore.Invoke(10);
  EXPECT_EQ(codeCalls, 10);
  // Add(1) ran on both invokes, the second after the removal, giving 2; had the event's score been
  // passed on, the count would be 20.
  EXPECT_EQ(GameObject::Find("Target")->GetComponent<Counter>()->count, 2);
  ASSERT_EQ(button.onScore.wiredListeners().size(), 1u);
  EXPECT_EQ(button.onScore.wiredListeners()[0].description, "Target/Counter.Add(1)");
}

TEST_F(WiredEventTest, DestroyedTargetIsSkipped) {
  Holder& button = Build(R"([{"target": 2, "component": "Holder", "method": "Say", "argument": "x"},
                             {"target": 3, "method": "SetActive", "argument": false}])");
  // Destroying at once, with no Step, makes sure the first listener's target is gone before the
  // event fires.
  engine::Object::DestroyImmediate(GameObject::Find("Target"));
  button.onScore.Invoke(0);
  EXPECT_EQ(GameObject::Find("Lamp"), nullptr);  // later listeners still run
}

TEST_F(WiredEventTest, MethodsCanBeBoundByNameForAnimationEvents) {
  Build("[]");
  GameObject& t = *GameObject::Find("Target");
  engine::ReadContext ctx;
  engine::WiredCall call;
  ASSERT_TRUE(engine::WiredCall::MakeOnObject(t, "Say", "anim", ctx, call)) << ctx.JoinedErrors();
  call();
  EXPECT_EQ(target().log, std::vector<std::string>{"Say(anim)"});
  ASSERT_TRUE(engine::WiredCall::MakeOnObject(t, "Destroy", engine::Json(), ctx, call));
  call();
  world.Step();
  EXPECT_EQ(GameObject::Find("Target"), nullptr);
  // Lamp has no components, so an unknown name can match nothing but the two built-ins; the reason
  // for the failure is added to ctx.
  EXPECT_FALSE(engine::WiredCall::MakeOnObject(*GameObject::Find("Lamp"), "Fly", engine::Json(), ctx, call));
  EXPECT_NE(ctx.JoinedErrors().find("an object offers only SetActive and Destroy"), std::string::npos);
}

}  // namespace
}  // namespace datatest
