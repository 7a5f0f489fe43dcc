/*
 * Follows content from a folder to live objects: a project file registers scenes, a scene file
 * becomes objects with components and resolved references, and mistakes become error text. The
 * fixture writes a small valid project into a private folder, and tests add or replace files there
 * before those files are first loaded. Boot reads the project, after which scenes can be loaded by
 * index or name. Tests of refused scenes look at the message and also at the world, where nothing
 * of the refused content may remain. Scenes and data assets are kept after their first load and
 * used again.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/data/DataSystem.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Templates.h"
#include "tests/engine/data/DataFixtures.h"

namespace datatest {
namespace {

using engine::GameObject;

// Shows both ways to list a scene. A bare path takes its name from the file, giving Main, while an
// object names the scene itself, so scenes/Second.json is known as Other. The order in the list
// gives build indexes 0 and 1.
const char* kProject = R"({
  "productName": "Test Game", "version": "2.5",
  "tags": ["Ring", "Board"],
  "layers": {"Pieces": 8},
  "scenes": ["scenes/Main.json", {"name": "Other", "path": "scenes/Second.json"}],
  "settings": {"privacyUrl": "https://example.org/privacy"}
})";

// Fields refer to objects by the ids in this file, and the field's type decides what the id stands
// for. The number 1 means the Board object in items but the Counter on Board in counter, and 2
// means Cell's transform in anchor. The Holder's speed goes through a setter and its count belongs
// to the base class, so both paths are covered.
const char* kMain = R"({"objects": [
  {"id": 1, "name": "Board", "tag": "Board", "layer": "Pieces",
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
   "components": [{"type": "Counter", "fields": {"count": 4}}]},
  {"id": 2, "name": "Cell", "parent": 1, "active": false, "transform": {"position": [0, 1, 0]}},
  {"id": 3, "name": "Watcher", "components": [
     {"type": "Holder", "enabled": false, "fields": {
        "target": 2, "counter": 1, "anchor": 2, "items": [1, 2, null],
        "data": "data/Shapes.json", "stats": {"hp": 9, "speed": 1.5, "labels": ["a"]},
        "shape": "Round", "label": "watch", "speed": 3.5, "count": 11,
        "onFire": [{"target": 1, "component": "Counter", "method": "Add", "argument": 2}]}}]}
]})";

// The type key selects the registered asset class. The levels give only hp, so speed and labels
// keep their defaults from Stats.
const char* kShapes = R"({"type": "ShapeData", "fields": {"title": "Shapes", "shape": "Star",
  "levels": [{"hp": 1}, {"hp": 2}]}})";

class SceneFileTest : public ::testing::Test {
 protected:
  SceneFileTest() {
    RegisterTypes();
    dir.Write("project.json", kProject);
    dir.Write("scenes/Main.json", kMain);
    dir.Write("scenes/Second.json", R"({"objects": [{"id": 1, "name": "Lonely"}]})");
    dir.Write("data/Shapes.json", kShapes);
  }
  // Kept out of the constructor so that a test can replace files before the project is read. A
  // failed ASSERT ends only this function, and the test itself carries on.
  void Boot() {
    std::string error;
    ASSERT_TRUE(engine::LoadProject(world, dir.path(), error)) << error;
  }
  // Must stay above world, whose options are made from this folder's path.
  ContentDir dir;
  engine::testing::World world{OptionsFor(dir)};
};

TEST_F(SceneFileTest, ProjectFillsSettingsAndRegistersScenesInBuildOrder) {
  Boot();
  EXPECT_EQ(world.project().productName(), "Test Game");
  EXPECT_EQ(world.project().version(), "2.5");
  EXPECT_TRUE(world.project().HasTag("Ring"));
  // Untagged is not in the project's tag list, so it has to exist without being defined there.
  EXPECT_TRUE(world.project().HasTag("Untagged"));
  EXPECT_EQ(world.project().NameToLayer("Pieces"), 8);
  EXPECT_EQ(world.project().Setting("privacyUrl"), "https://example.org/privacy");
  EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 2);
  EXPECT_EQ(world.scenes().BuildIndexOf("Main"), 0);
  EXPECT_EQ(world.scenes().BuildIndexOf("Other"), 1);
}

TEST_F(SceneFileTest, SceneBuildsObjectsComponentsAndFields) {
  Boot();
  // LoadNow builds the scene before it returns, so the objects can be looked up without a Step.
  ASSERT_TRUE(world.scenes().LoadNow(0));
  GameObject* board = GameObject::Find("Board");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->tag(), "Board");
  EXPECT_EQ(board->layer(), 8);
  EXPECT_EQ(board->transform().localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(board->transform().localScale(), engine::Vector3(2, 2, 2));
  // Allows for rounding by measuring the angle between the two rotations instead of comparing
  // components.
  EXPECT_LT(engine::Quaternion::Angle(board->transform().localRotation(), engine::Quaternion::Euler(0, 90, 0)), 0.01f);
  EXPECT_EQ(board->GetComponent<Counter>()->count, 4);
  ASSERT_EQ(board->transform().childCount(), 1);
  GameObject& cell = board->transform().GetChild(0)->gameObject();
  EXPECT_EQ(cell.name(), "Cell");
  EXPECT_FALSE(cell.activeSelf());

  Holder* holder = GameObject::Find("Watcher")->GetComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->enabled());
  EXPECT_EQ(holder->target.Get(), &cell);
  EXPECT_EQ(holder->counter.Get(), board->GetComponent<Counter>());
  EXPECT_EQ(holder->anchor.Get(), &cell.transform());
  // The null entry in the file keeps its place, so the list has three elements and not two.
  ASSERT_EQ(holder->items.size(), 3u);
  EXPECT_EQ(holder->items[0].Get(), board);
  EXPECT_EQ(holder->items[2].Get(), nullptr);
  EXPECT_EQ(holder->stats, (Stats{9, 1.5f, {"a"}}));
  EXPECT_EQ(holder->shape, Shape::Round);
  EXPECT_EQ(holder->label, "watch");
  EXPECT_EQ(holder->speed(), 3.5f);
  EXPECT_EQ(holder->speedSets, 1);  // through the setter
  EXPECT_EQ(holder->count, 11);     // a base-class field
  ASSERT_NE(holder->data.get(), nullptr);
  EXPECT_EQ(holder->data->title, "Shapes");
  ASSERT_EQ(holder->data->levels.size(), 2u);
  // Add(2) takes Board's count from 4 to 6. The Holder is disabled, but that does not stop an
  // event that is invoked directly.
  holder->onFire.Invoke();
  EXPECT_EQ(board->GetComponent<Counter>()->count, 6);
}

TEST_F(SceneFileTest, DataAssetsAreLoadedOncePerPathAndShared) {
  Boot();
  const ShapeData* a = engine::Assets::Load<ShapeData>("data/Shapes.json");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, engine::Assets::Load<ShapeData>("data/Shapes.json"));
  EXPECT_EQ(a->assetPath(), "data/Shapes.json");
  ASSERT_TRUE(world.scenes().LoadNow(0));
  // The scene is built after the asset was loaded, and its Holder receives the very same object,
  // not a copy for the scene.
  EXPECT_EQ(GameObject::Find("Watcher")->GetComponent<Holder>()->data.get(), a);
}

// A component writes back the same references it was read with.
class IdWriter : public engine::WriteContext {
 public:
  std::map<const engine::GameObject*, int> ids;
  // Turns a reference back into the id used in the file. A component is first swapped for its
  // object, because the file names both by the object's id. A null reference, or an object missing
  // from ids, becomes JSON null; that is how the third entry of items comes back.
  engine::Json IdOf(const engine::Object* object) override {
    const engine::GameObject* go = dynamic_cast<const engine::GameObject*>(object);
    if (auto* c = dynamic_cast<const engine::Component*>(object)) go = &c->gameObject();
    auto it = ids.find(go);
    return it == ids.end() ? engine::Json() : engine::Json(it->second);
  }
};

TEST_F(SceneFileTest, ComponentFieldsWriteBackAsAuthored) {
  Boot();
  ASSERT_TRUE(world.scenes().LoadNow(0));
  GameObject* board = GameObject::Find("Board");
  GameObject* cell = &board->transform().GetChild(0)->gameObject();
  Holder* holder = GameObject::Find("Watcher")->GetComponent<Holder>();
  IdWriter writer;
  writer.ids = {{board, 1}, {cell, 2}, {&holder->gameObject(), 3}};
  engine::Json out = engine::Reflection::WriteFields(engine::Reflection::InfoOf<Holder>(), holder, writer);
  // Entry 2 of the object list is Watcher, and its first component is the Holder written above. A
  // change to the order in kMain breaks this lookup.
  engine::Json authored = engine::Json::parse(kMain)["objects"][2]["components"][0]["fields"];
  // Walks the authored keys only, so fields that the file leaves out, such as prefab and onScore,
  // are not compared.
  for (auto it = authored.begin(); it != authored.end(); ++it) EXPECT_EQ(out[it.key()], it.value()) << it.key();
}

TEST_F(SceneFileTest, ReloadBuildsFreshObjectsFromTheCache) {
  Boot();
  ASSERT_TRUE(world.scenes().LoadNow(0));
  GameObject* first = GameObject::Find("Board");
  // A run-time change that must not reach the cached scene: the rebuilt Board has to start from 4
  // again.
  first->GetComponent<Counter>()->count = 99;
  // The reload destroys the object behind first, so afterwards only this Ref may be asked about
  // it.
  engine::Ref<GameObject> firstRef(first);
  dir.Remove("scenes/Main.json");  // a reload must not read the file again
  ASSERT_TRUE(world.scenes().LoadNow(0));
  GameObject* second = GameObject::Find("Board");
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(firstRef);  // the old objects are gone
  EXPECT_EQ(second->GetComponent<Counter>()->count, 4);
  // References are resolved anew for each build; a target still tied to the first Cell would be
  // dead by now.
  EXPECT_EQ(GameObject::Find("Watcher")->GetComponent<Holder>()->target->name(), "Cell");
}

TEST_F(SceneFileTest, LoadSceneByNameAtTheEndOfTheFrame) {
  Boot();
  // The name comes from project.json, not from the file name Second. Nothing changes until Step
  // reaches the end of the frame.
  engine::SceneManager::LoadScene("Other");
  world.Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Other");
  EXPECT_NE(GameObject::Find("Lonely"), nullptr);
}

TEST_F(SceneFileTest, BuildWakesObjectsInHierarchyOrderAfterAllExist) {
  // The list is static and may hold entries from earlier builds, which would break the exact
  // comparison below.
  Waker::order().clear();
  // A refers forward to C and C back to A, so neither reference can depend on the order in which
  // objects are created.
  dir.Write("scenes/Main.json", R"({"objects": [
    {"id": 1, "name": "A", "components": [{"type": "Waker", "fields": {"other": 3}}]},
    {"id": 2, "name": "B", "parent": 1, "components": [{"type": "Waker"}]},
    {"id": 3, "name": "C", "components": [{"type": "Waker", "fields": {"other": 1}}]}]})");
  Boot();
  ASSERT_TRUE(world.scenes().LoadNow(0));
  // A's child B wakes before the next root, C, and each object gets its OnEnable straight after
  // its own Awake, not in a second pass.
  EXPECT_EQ(Waker::order(), (std::vector<std::string>{"Awake A", "OnEnable A", "Awake B", "OnEnable B", "Awake C",
                                                      "OnEnable C"}));
  // A wakes first and still finds C, so all objects and references are in place before the first
  // Awake runs.
  EXPECT_TRUE(GameObject::Find("A")->GetComponent<Waker>()->sawOtherBuilt);
}

TEST_F(SceneFileTest, BadSceneIsRefusedAndTheRunningSceneKept) {
  Boot();
  ASSERT_TRUE(world.scenes().LoadNow(0));
  // Replaced after Boot and still seen, because the project only registers the path and the file
  // is read when the scene is loaded.
  dir.Write("scenes/Second.json", R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "Nope"}]}]})");
  // A refused load reports false and leaves the active scene alone, so Main and its Board are
  // still there afterwards.
  EXPECT_FALSE(world.scenes().LoadNow(1));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
  EXPECT_NE(GameObject::Find("Board"), nullptr);
  EXPECT_EQ(GameObject::Find("X"), nullptr);
  EXPECT_TRUE(world.Logged("scenes/Second.json: object 'X' (id 1): field Nope: unknown component type 'Nope'"));
}

// One row per kind of mistake: the file content and the message it must produce.
struct BadFile {
  const char* name;
  const char* json;
  // A piece of the full error text; some rows leave out the leading file path.
  const char* message;
};

// Where a row names its objects, the first is A, since the test searches for a leftover A. In the
// wrong-argument row the object has only a Holder, yet the event names Counter; the expected error
// is about the argument, so a derived component is accepted under its base's name.
const BadFile kBadFiles[] = {
    {"unknown component", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Ghost"}]}]})",
     "scenes/Bad.json: object 'A' (id 1): field Ghost: unknown component type 'Ghost'"},
    {"unknown field", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Counter", "fields": {"cnt": 1}}]}]})",
     "scenes/Bad.json: object 'A' (id 1): field Counter.cnt: unknown field of 'Counter'"},
    {"wrong value type",
     R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"label": 5}}]}]})",
     "object 'A' (id 1): field Holder.label: expected a string, got 5"},
    {"enum out of range",
     R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"shape": "Cube"}}]}]})",
     "field Holder.shape: \"Cube\" is not a value of Shape (one of: Square, Round, Star)"},
    {"dangling reference",
     R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"target": 7}}]}]})",
     "field Holder.target: dangling id 7: no object has this id in the file"},
    {"reference to a missing component",
     R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"counter": 2}}]},
                     {"id": 2, "name": "Plain"}]})",
     "field Holder.counter: object 'Plain' has no component 'Counter'"},
    {"dangling parent", R"({"objects": [{"id": 1, "name": "A", "parent": 5}]})",
     "object 'A' (id 1): dangling parent id 5"},
    {"parent after child", R"({"objects": [{"id": 1, "name": "A", "parent": 2}, {"id": 2, "name": "B"}]})",
     "object 'A' (id 1): parent id 2 must come before its children"},
    {"duplicate id", R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})", "id 1 is used twice"},
    {"missing id", R"({"objects": [{"name": "A"}]})", "object #0: an object needs a whole-number \"id\""},
    {"unknown object key", R"({"objects": [{"id": 1, "name": "A", "colour": 1}]})",
     "object 'A' (id 1): unknown key 'colour'"},
    {"undefined tag", R"({"objects": [{"id": 1, "name": "A", "tag": "Nope"}]})",
     "field tag: tag 'Nope' is not defined in project.json"},
    {"undefined layer", R"({"objects": [{"id": 1, "name": "A", "layer": "Nowhere"}]})",
     "field layer: layer 'Nowhere' is not defined in project.json"},
    {"bad transform", R"({"objects": [{"id": 1, "name": "A", "transform": {"position": [1, 2]}}]})",
     "field transform.position: expected a list of 3 numbers"},
    {"missing template file", R"({"objects": [{"id": 1, "template": "templates/Missing.json"}]})",
     "template 'templates/Missing.json' cannot be loaded: templates/Missing.json: file not found"},
    {"missing asset file",
     R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"data": "data/None.json"}}]}]})",
     "field Holder.data: asset 'data/None.json' cannot be loaded (data/None.json: file not found)"},
    {"template cycle", R"({"objects": [{"id": 1, "template": "templates/Loop1.json"}]})",
     "template reference cycle: templates/Loop1.json -> templates/Loop2.json -> templates/Loop1.json"},
    {"path outside content", R"({"objects": [{"id": 1, "template": "../../etc/passwd"}]})",
     "'../../etc/passwd' is not a path inside the content folder"},
    {"unknown method",
     R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"onFire":
        [{"target": 1, "component": "Holder", "method": "Fly"}]}}]}]})",
     "field Holder.onFire[0].Fly: 'Holder' has no data-callable method 'Fly'"},
    {"wrong argument",
     R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"onFire":
        [{"target": 1, "component": "Counter", "method": "Add", "argument": "two"}]}}]}]})",
     "field Holder.onFire[0].Add: expected a whole number, got \"two\""},
    {"object method", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Holder", "fields": {"onFire":
        [{"target": 1, "method": "Add", "argument": 1}]}}]}]})",
     "an object offers only SetActive and Destroy; name the component that has 'Add'"},
    {"not json", R"({"objects": [)", "scenes/Bad.json: not valid JSON"},
    {"not a scene", R"([1, 2, 3])", "scenes/Bad.json: a scene or template file is {\"objects\": [...]}"},
};

// Takes the project and folder from SceneFileTest and adds only the parameter interface.
// TestWithParam would bring in a second Test base class.
class BadSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneTest, IsRefusedWholeWithANamedError) {
  const BadFile& bad = GetParam();
  // The two templates contain each other. Starting from Loop1 the loader reaches Loop2 and then
  // Loop1 again, which is the chain the cycle row expects; the other rows do not refer to these
  // files.
  dir.Write("templates/Loop1.json", R"({"objects": [{"id": 1, "name": "L1"}, {"id": 2, "parent": 1, "template": "templates/Loop2.json"}]})");
  dir.Write("templates/Loop2.json", R"({"objects": [{"id": 1, "name": "L2"}, {"id": 2, "parent": 1, "template": "templates/Loop1.json"}]})");
  // This file is not listed in project.json, so Boot still succeeds. The tag and layer rows need
  // that project, because their names are checked against it.
  dir.Write("scenes/Bad.json", bad.json);
  Boot();
  // The bad file also contains valid objects that must not be left behind.
  int before = world.objects().objectCount();
  std::string error;
  // The file is tried twice, first through Prepare and then through Build. Both must refuse it
  // with the same message, so an earlier failure may not hide the error from a later call.
  EXPECT_FALSE(engine::SceneFile::Prepare("scenes/Bad.json", error));
  EXPECT_NE(error.find(bad.message), std::string::npos) << "got: " << error;
  // The batch is closed even though Build fails, and the object count is compared only after that.
  world.objects().BeginBatch();
  // Without this, the text left by Prepare could satisfy the check on Build's message.
  error.clear();
  EXPECT_FALSE(engine::SceneFile::Build("scenes/Bad.json", error));
  world.objects().EndBatch();
  EXPECT_NE(error.find(bad.message), std::string::npos) << "got: " << error;
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  // Catches leftovers under other names too, such as B or Plain, which the search for A would
  // miss.
  EXPECT_EQ(world.objects().objectCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Errors, BadSceneTest, ::testing::ValuesIn(kBadFiles), [](const auto& info) {
  // GoogleTest accepts only letters, digits and underscores here, so "unknown component" becomes
  // unknown_component. The names must also differ from each other after this change.
  std::string name = info.param.name;
  for (char& c : name) {
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

TEST_F(SceneFileTest, BadProjectIsRefusedWithEveryProblem) {
  // Holds four separate mistakes: a number as a tag, layer index 40 when 31 is the highest, a path
  // that leaves the folder and an unknown key. The tag Ok is valid by itself but must not be
  // applied, since the project is refused as a whole.
  dir.Write("project.json", R"({"tags": ["Ok", 3], "layers": {"Big": 40}, "scenes": ["../x.json"], "colour": 1})");
  std::string error;
  // Called directly because Boot asserts that loading succeeds.
  EXPECT_FALSE(engine::LoadProject(world, dir.path(), error));
  EXPECT_NE(error.find("project.json: field tags[1]: expected a name"), std::string::npos) << error;
  EXPECT_NE(error.find("field layers.Big: expected a layer index 0..31"), std::string::npos) << error;
  EXPECT_NE(error.find("'../x.json' is not a path inside the content folder"), std::string::npos) << error;
  EXPECT_NE(error.find("field colour: unknown key"), std::string::npos) << error;
  EXPECT_FALSE(world.project().HasTag("Ok"));  // nothing applied
}

TEST_F(SceneFileTest, CheckContentReportsEveryBadFile) {
  // A sound file among the bad ones; it must add nothing to the list of errors.
  dir.Write("templates/Good.json", R"({"objects": [{"id": 1, "name": "G"}]})");
  dir.Write("templates/TwoRoots.json", R"({"objects": [{"id": 1, "name": "G"}, {"id": 2, "name": "H"}]})");
  // No scene list mentions this file, yet it is reported, so the check goes by what lies in the
  // folder and not only by what the project names.
  dir.Write("scenes/Broken.json", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Ghost"}]}]})");
  dir.Write("data/Bad.json", R"({"type": "ShapeData", "fields": {"shape": "Blob"}})");
  dir.Write("data/Unknown.json", R"({"type": "NoAsset"})");
  // Runs without Boot: the call gets the folder itself and returns the problems as a list instead
  // of stopping at the first bad file.
  std::vector<std::string> errors = engine::CheckContent(world, dir.path());
  // Looks for the text in any of the errors, so the order in which files are checked does not
  // matter.
  auto has = [&](const std::string& text) {
    for (auto& e : errors) {
      if (e.find(text) != std::string::npos) return true;
    }
    return false;
  };
  // Four bad files give one error each. A higher count would mean that Good.json or one of the
  // fixture's own files was reported, or that one mistake was counted twice.
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_TRUE(has("templates/TwoRoots.json: object 'H' (id 2): a template file has exactly one root object"));
  EXPECT_TRUE(has("scenes/Broken.json: object 'A' (id 1): field Ghost: unknown component type 'Ghost'"));
  EXPECT_TRUE(has("data/Bad.json: asset 'ShapeData': field shape: \"Blob\" is not a value of Shape"));
  EXPECT_TRUE(has("data/Unknown.json: unknown data asset type 'NoAsset'"));
}

TEST_F(SceneFileTest, CheckContentPassesSoundContent) {
  // Uses only the fixture's own files, where Main.json refers to an asset, so references between
  // files must pass as well.
  EXPECT_EQ(engine::CheckContent(world, dir.path()), std::vector<std::string>{});
}

TEST_F(SceneFileTest, AssetReferenceCycleIsAnError) {
  // Each asset names the other in next, so loading A needs B, which needs A again before A is
  // finished. The loader has to notice this and not recurse without end.
  dir.Write("data/A.json", R"({"type": "ShapeData", "fields": {"next": "data/B.json"}})");
  dir.Write("data/B.json", R"({"type": "ShapeData", "fields": {"next": "data/A.json"}})");
  Boot();
  std::string error;
  // TryLoad hands its error back in the string, while Load, used further down, returns null and
  // writes the error to the log.
  EXPECT_EQ(engine::Assets::TryLoad<ShapeData>("data/A.json", error), nullptr);
  EXPECT_NE(error.find("asset reference cycle: data/A.json -> data/B.json -> data/A.json"), std::string::npos) << error;
  EXPECT_EQ(engine::Assets::Load<ShapeData>("data/Missing.json"), nullptr);
  EXPECT_TRUE(world.Logged("Asset 'data/Missing.json' could not be loaded"));
}

}  // namespace
}  // namespace datatest
