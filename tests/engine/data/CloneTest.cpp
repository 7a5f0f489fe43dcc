/*
 * Checks that a copied object tree stands on its own: references inside the source tree move to
 * the matching objects of the copy, and references to anything else stay as they are. The fixture
 * writes template files into a private content folder; tests load them through Templates,
 * instantiate them and mostly hand the result to one shared check. That check fires the copied
 * event and so changes the copy, which means it works once per copy.
 */
#include <gtest/gtest.h>

#include "engine/data/SceneFile.h"
#include "engine/data/Templates.h"
#include "tests/engine/data/DataFixtures.h"

namespace datatest {
namespace {

using engine::GameObject;

// Root with a child; the root's Holder points at its own child, at itself, at an object
// outside the template (not possible in a file) and wires an event into the child.
const char* kPiece = R"({"objects": [
  {"id": 1, "name": "Piece", "components": [{"type": "Holder", "fields": {
     "target": 2, "counter": 2, "items": [1, 2],
     "onFire": [{"target": 2, "component": "Counter", "method": "Add", "argument": 5},
                {"target": 2, "method": "SetActive", "argument": false}]}}]},
  {"id": 2, "name": "Part", "parent": 1, "components": [{"type": "Counter", "fields": {"count": 1}}]}
]})";

class CloneTest : public ::testing::Test {
 protected:
  // Both members already exist when this body runs, so the files are written after the world was
  // made and are found when a test first loads them.
  CloneTest() {
    RegisterTypes();
    dir.Write("templates/Piece.json", kPiece);
    dir.Write("templates/Nested.json", R"({"objects": [{"id": 1, "name": "Box"},
       {"id": 2, "parent": 1, "template": "templates/Piece.json", "name": "Inner",
        "transform": {"position": [0, 5, 0]}}]})");
  }
  // Declared before world, whose options take their path from it. Members are destroyed in reverse
  // order, so the folder also outlives the world.
  ContentDir dir;
  engine::testing::World world{OptionsFor(dir)};
};

// Needs a fresh copy whose child still counts 1. Firing onFire runs Add(5), giving 6, and then
// switches the child off; had the event kept pointing at the template, the copy's count would stay
// 1. A failed ASSERT leaves only this function, and the calling test goes on.
void ExpectPointsIntoCopy(GameObject& copy) {
  Holder* h = copy.GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  GameObject& part = copy.transform().GetChild(0)->gameObject();
  EXPECT_EQ(h->target.Get(), &part);
  EXPECT_EQ(h->counter.Get(), part.GetComponent<Counter>());
  ASSERT_EQ(h->items.size(), 2u);
  EXPECT_EQ(h->items[0].Get(), &copy);
  EXPECT_EQ(h->items[1].Get(), &part);
  h->onFire.Invoke();
  EXPECT_EQ(part.GetComponent<Counter>()->count, 6);
  EXPECT_FALSE(part.activeSelf());
}

TEST_F(CloneTest, TemplateLoadsOnceAsATemplateObject) {
  GameObject* tpl = engine::Templates::Load("templates/Piece.json");
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(tpl->isTemplate());
  // The same pointer again shows that the second load reuses the template and builds no new one.
  EXPECT_EQ(engine::Templates::Load("templates/Piece.json"), tpl);
  EXPECT_EQ(GameObject::Find("Piece"), nullptr);  // templates are never found
  engine::TemplateRef ref("templates/Piece.json");
  EXPECT_EQ(ref.get(), tpl);
}

TEST_F(CloneTest, InstantiatingATemplateRemapsReferencesIntoTheCopy) {
  GameObject* tpl = engine::Templates::Load("templates/Piece.json");
  ASSERT_NE(tpl, nullptr);
  GameObject* a = engine::Object::Instantiate(*tpl);
  GameObject* b = engine::Object::Instantiate(*tpl);
  ExpectPointsIntoCopy(*a);
  // The check on a has already changed a's child, so b passes only if its own child still starts
  // from 1.
  ExpectPointsIntoCopy(*b);
  // The template itself is untouched by the copies' calls.
  EXPECT_EQ(tpl->transform().GetChild(0)->gameObject().GetComponent<Counter>()->count, 1);
  EXPECT_TRUE(tpl->transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(CloneTest, CloningALiveObjectCopiesCurrentValuesAndKeepsOutsideReferences) {
  GameObject* outside = GameObject::Create("Outside");
  outside->AddComponent<Counter>();
  GameObject* live = engine::Object::Instantiate(*engine::Templates::Load("templates/Piece.json"));
  Holder* h = live->GetComponent<Holder>();
  // These values differ from those in the template file, so a copy made from the file instead of
  // from the live object would fail below.
  h->label = "changed at run time";
  h->shape = Shape::Star;
  h->SetSpeed(8.0f);
  h->stats.labels = {"q"};
  // The list now mixes two references inside the tree with one outside it, so both outcomes are
  // tested in one field.
  h->items.push_back(engine::Ref<GameObject>(outside));
  h->anchor = engine::Ref<engine::Transform>(&outside->transform());
  live->transform().GetChild(0)->gameObject().GetComponent<Counter>()->count = 40;
  int codeCalls = 0;
  h->onFire.AddListener([&] { ++codeCalls; });

  GameObject* copy = engine::Object::Instantiate(*live);
  Holder* c = copy->GetComponent<Holder>();
  GameObject& part = copy->transform().GetChild(0)->gameObject();
  EXPECT_NE(copy, live);
  EXPECT_EQ(c->label, "changed at run time");
  EXPECT_EQ(c->shape, Shape::Star);
  EXPECT_EQ(c->speed(), 8.0f);
  EXPECT_EQ(c->stats.labels, std::vector<std::string>{"q"});
  EXPECT_EQ(part.GetComponent<Counter>()->count, 40);
  EXPECT_EQ(c->target.Get(), &part);                // inside: the copy's child
  ASSERT_EQ(c->items.size(), 3u);
  EXPECT_EQ(c->items[0].Get(), copy);
  EXPECT_EQ(c->items[2].Get(), outside);            // outside: the same object
  EXPECT_EQ(c->anchor.Get(), &outside->transform());
  EXPECT_EQ(c->onFire.codeListenerCount(), 0u);     // code listeners stay with their event
  // Add(5) takes the copied 40 to 45 while the live child stays at 40, so the event's target was
  // moved to the copy too.
  c->onFire.Invoke();
  EXPECT_EQ(part.GetComponent<Counter>()->count, 45);
  EXPECT_EQ(live->transform().GetChild(0)->gameObject().GetComponent<Counter>()->count, 40);
  EXPECT_EQ(codeCalls, 0);
}

TEST_F(CloneTest, InstantiateComponentReturnsTheCopysComponent) {
  GameObject* live = engine::Object::Instantiate(*engine::Templates::Load("templates/Piece.json"));
  // Passing a component copies its whole object, children included, and returns the matching
  // component on the copy.
  Holder* copy = engine::Object::Instantiate(*live->GetComponent<Holder>());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, live->GetComponent<Holder>());
  EXPECT_EQ(copy->target.Get(), &copy->transform().GetChild(0)->gameObject());
}

TEST_F(CloneTest, TemplateInsideATemplateIsCopiedWithItsOwnReferences) {
  GameObject* tpl = engine::Templates::Load("templates/Nested.json");
  ASSERT_NE(tpl, nullptr);
  GameObject* box = engine::Object::Instantiate(*tpl);
  ASSERT_EQ(box->transform().childCount(), 1);
  GameObject& inner = box->transform().GetChild(0)->gameObject();
  // The name and position in Nested.json win over those of the template's root, which is called
  // Piece.
  EXPECT_EQ(inner.name(), "Inner");
  EXPECT_EQ(inner.transform().localPosition(), engine::Vector3(0, 5, 0));
  // Both files use id 2: in Nested.json it is the inner root, in Piece.json the child. The check
  // passes only if ids are resolved within the file that wrote them.
  ExpectPointsIntoCopy(inner);
}

TEST_F(CloneTest, TemplateReferenceFieldInstantiatesFromData) {
  dir.Write("scenes/S.json", R"({"objects": [{"id": 1, "name": "Spawner", "components": [
      {"type": "Holder", "fields": {"prefab": "templates/Piece.json"}}]}]})");
  // Build is called directly, with no scene load around it, so the test opens and closes the batch
  // itself and looks up objects afterwards.
  world.objects().BeginBatch();
  std::string error;
  ASSERT_TRUE(engine::SceneFile::Build("scenes/S.json", error)) << error;
  world.objects().EndBatch();
  Holder* spawner = GameObject::Find("Spawner")->GetComponent<Holder>();
  ASSERT_TRUE(spawner->prefab);
  GameObject* made = engine::Object::Instantiate(*spawner->prefab);
  ExpectPointsIntoCopy(*made);
}

}  // namespace
}  // namespace datatest
