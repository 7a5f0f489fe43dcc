/*
 * Checks when game objects and components wake, start, update and die, and how the hierarchy
 * affects them. A Recorder component appends the hooks it receives to a shared journal; tests
 * advance frames with world.Step and compare the journal with the expected sequence. The journal
 * and the id for the next recorder are statics that outlive a test, so SetUp empties the journal
 * and AddRecorder sets the id before the component is built. Further tests cover references,
 * cloning, templates, lookup and transform parenting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Object;

std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// The id the next Recorder takes, so Awake during AddComponent already knows it.
std::string& NextId() {
  static std::string id = "r";
  return id;
}

// Writes every hook it receives to the journal as "<id>.<Hook>".
class Recorder : public Behaviour {
 public:
  Recorder() : id(NextId()) {}
  std::string id;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { Journal().push_back(id + "." + hook); }
};

// Passes the id through NextId because Awake may run before AddComponent returns, too late to set
// it on the pointer. The id stays set, so a recorder added without this helper takes the previous
// one.
Recorder* AddRecorder(GameObject* go, const std::string& id) {
  NextId() = id;
  return go->AddComponent<Recorder>();
}

// Instantiates a recorder during its own first Update.
class Spawner : public Behaviour {
 public:
  bool spawned = false;
  void Update() override {
    // Without the flag the second step would spawn another child and add its hooks to the journal.
    if (spawned) return;
    spawned = true;
    // Written before the child is made, so the journal shows that its Awake and OnEnable run
    // inside this Update.
    Journal().push_back("spawn");
    AddRecorder(GameObject::Create("child"), "c");
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    // The expected journals hold one FixedUpdate per step, so they depend on this setting.
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    // Clones copy the id as scene data would copy an authored field.
    engine::ComponentTypes::Register<Recorder>("Recorder").copyFields =
        [](const engine::Component& from, engine::Component& to, const engine::CloneMap&) {
          static_cast<Recorder&>(to).id = static_cast<const Recorder&>(from).id;
        };
  }
  engine::testing::World world;
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtCreationStartBeforeFirstUpdate) {
  AddRecorder(GameObject::Create("a"), "a");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  world.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                                 "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsAndUpdatesNextFrame) {
  GameObject::Create("spawner")->AddComponent<Spawner>();
  world.Step();
  // The child exists before the frame's LateUpdate, yet it must not receive that hook: it joins
  // the loop with Start in the next frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"spawn", "c.Awake", "c.OnEnable"}));
  Journal().clear();
  world.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, CreatedInactiveWakesOnActivation) {
  GameObject* go = GameObject::Create("a");
  // Has to come before the recorder is added, since on an active object Awake would run at once.
  go->SetActive(false);
  AddRecorder(go, "a");
  world.Step();
  EXPECT_TRUE(Journal().empty());
  go->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  world.Step();
  // Awake and OnEnable fill entries 0 and 1, so index 2 is the first hook of the frame.
  EXPECT_EQ(Journal()[2], "a.Start");
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  Recorder* r = AddRecorder(go, "a");
  // Disabled while the object is still inactive, so that activation brings Awake alone, without
  // OnEnable or Start.
  r->SetEnabled(false);
  go->SetActive(true);
  world.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake"}));
  r->SetEnabled(true);
  world.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                                 "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyRunsOnDisableThenOnDestroyAtEndOfFrame) {
  GameObject* go = GameObject::Create("a");
  AddRecorder(go, "a");
  world.Step();
  Journal().clear();
  Object::Destroy(go);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(GameObject::Find("a"), go);  // still there until the frame ends
  // Destroy only marks the object: it still gets a full frame of updates, and its teardown hooks
  // follow LateUpdate.
  world.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                                 "a.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyingParentTakesChildrenParentHooksFirst) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  child->transform().SetParent(&parent->transform());
  AddRecorder(parent, "p");
  AddRecorder(child, "c");
  Journal().clear();
  Object::DestroyImmediate(parent);
  // Teardown goes through the hierarchy twice, parent first both times: OnDisable reaches the
  // child before the parent gets OnDestroy.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("c"), nullptr);
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivationEnablesThem) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  child->transform().SetParent(&parent->transform());
  AddRecorder(child, "c");
  Journal().clear();
  parent->SetActive(false);
  // The child loses only its effective state and keeps its own flag, which is why activating the
  // parent is enough to bring it back.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  // No second Awake appears: reactivation repeats OnEnable only.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject* go = GameObject::Create("a");
  Object::Destroy(go, 0.5f);
  // The limit is expected at 30 steps, which is 0.5 s at 1/60 s a step; 29 steps reach only about
  // 0.483 s.
  world.Step(29);
  EXPECT_NE(GameObject::Find("a"), nullptr);
  world.Step(1);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, RefReadsNullOnceTargetIsFreed) {
  GameObject* go = GameObject::Create("a");
  engine::Ref<GameObject> ref(go);
  // Only the object is passed to Destroy, but the reference to its component must turn null as
  // well.
  engine::Ref<Recorder> comp(go->AddComponent<Recorder>());
  Object::Destroy(go);
  // Destruction waits for the end of the frame, so the reference still holds here.
  EXPECT_TRUE(ref);
  world.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyComponentKeepsObject) {
  GameObject* go = GameObject::Create("a");
  Recorder* r = AddRecorder(go, "a");
  Journal().clear();
  Object::Destroy(r);
  world.Step();
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::Find("a"), go);
  // The journal also has this frame's updates, so only the last entry is checked.
  EXPECT_EQ(Journal().back(), "a.OnDestroy");
}

// Lower execution order runs first, whatever the creation order.
class Late : public Recorder {
 public:
  // Recorder declares no order of its own and is expected to run between 10 and -10, as the "mid"
  // entry below shows.
  static constexpr int ExecutionOrder = 10;
};
class Early : public Recorder {
 public:
  static constexpr int ExecutionOrder = -10;
};

TEST_F(LifecycleTest, ExecutionOrderSortsUpdates) {
  GameObject* go = GameObject::Create("a");
  // AddRecorder can only make a plain Recorder, so for the derived types the id is set by hand.
  NextId() = "late";
  go->AddComponent<Late>();
  AddRecorder(go, "mid");
  NextId() = "early";
  go->AddComponent<Early>();
  world.Step();
  // Dropping the first frame leaves one Update per recorder to compare.
  Journal().clear();
  world.Step();
  std::vector<std::string> updates;
  for (auto& line : Journal()) {
    // The dot matters: without it "FixedUpdate" and "LateUpdate" would match too.
    if (line.ends_with(".Update")) updates.push_back(line);
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"early.Update", "mid.Update", "late.Update"}));
}

// Only the lookup test adds this type, so a search for it can find just that one component.
class Marked : public Behaviour {
 public:
  int value = 0;
  engine::Ref<GameObject> other;
};

TEST_F(LifecycleTest, InstantiateClonesHierarchyAndWakesParentFirst) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("kid");
  child->transform().SetParent(&root->transform());
  child->transform().SetLocalPosition({1, 2, 3});
  AddRecorder(root, "p");
  AddRecorder(child, "c");
  Journal().clear();
  // The pose applies to the copied root. The child keeps its local offset (1, 2, 3) and so ends up
  // at (11, 2, 3) in the world.
  GameObject* copy = Object::Instantiate(*root, engine::Vector3(10, 0, 0), engine::Quaternion::identity());
  EXPECT_EQ(copy->name(), "root(Clone)");
  ASSERT_EQ(copy->transform().childCount(), 1);
  EXPECT_EQ(copy->transform().GetChild(0)->position(), engine::Vector3(11, 2, 3));
  // Waking finishes one object before the next, unlike teardown, which goes hook by hook. The ids
  // come from copyFields in SetUp; without it both clones would take "c", the last id set.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, TemplatesNeverWakeAndAreNotFound) {
  GameObject* tpl = GameObject::CreateTemplate("tpl");
  AddRecorder(tpl, "t");
  world.Step();
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(GameObject::Find("tpl"), nullptr);
  GameObject* copy = Object::Instantiate(*tpl);
  // The copy is an ordinary object, so its hooks run during Instantiate although the template's
  // never did.
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
}

TEST_F(LifecycleTest, FindHelpersSkipInactiveUnlessAsked) {
  GameObject* a = GameObject::Create("a");
  a->SetTag("Player");
  GameObject* b = GameObject::Create("b");
  b->SetTag("Player");
  b->AddComponent<Marked>();
  b->SetActive(false);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(Object::FindObjectOfType<Marked>(), nullptr);
  EXPECT_NE(Object::FindObjectOfType<Marked>(true), nullptr);
  // An unknown tag is refused: the old tag stays and an error naming the new one is logged.
  a->SetTag("NoSuchTag");
  EXPECT_EQ(a->tag(), "Player");
  EXPECT_TRUE(world.Logged(engine::LogLevel::Error, "NoSuchTag"));
}

TEST_F(LifecycleTest, SetParentKeepsWorldPositionUnlessAsked) {
  GameObject* parent = GameObject::Create("p");
  parent->transform().SetPosition({5, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("c");
  child->transform().SetPosition({1, 1, 0});
  child->transform().SetParent(&parent->transform());
  EXPECT_EQ(child->transform().position(), engine::Vector3(1, 1, 0));
  // The local values make up for the parent: (1 - 5) / 2 = -2 and (1 - 0) / 2 = 0.5. The local
  // scale must halve in the same way to keep the world scale at 1.
  EXPECT_EQ(child->transform().localPosition(), engine::Vector3(-2, 0.5f, 0));
  EXPECT_EQ(child->transform().lossyScale(), engine::Vector3(1, 1, 1));
  GameObject* other = GameObject::Create("o");
  other->transform().SetLocalPosition({1, 0, 0});
  other->transform().SetParent(&parent->transform(), false);
  // With false the local position is kept and the world position moves: 5 + 2 * 1 = 7.
  EXPECT_EQ(other->transform().position(), engine::Vector3(7, 0, 0));
}

TEST_F(LifecycleTest, SiblingIndexOrdersChildren) {
  GameObject* p = GameObject::Create("p");
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform().SetParent(&p->transform());
  b->transform().SetParent(&p->transform());
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(p->transform().GetChild(0), &b->transform());
  // Moving b to the front pushes a from index 0 to 1.
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
}

}  // namespace
