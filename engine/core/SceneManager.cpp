/*
 * Registers buildable scenes and switches between them. LoadScene only notes a request, and
 * ProcessRequest later carries it out through LoadNow, so the calling code is not torn down in the
 * middle of its work. Every scene made gets a new record whose position plus one is its handle,
 * and records are kept after unloading. Old Scene handles therefore stay valid but report that
 * they are not loaded, and handle 0 means no scene.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectManager.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager() {
  // This record takes handle 1 and the untitled scene takes handle 2; the build index -1 marks
  // both as not coming from the build list.
  dontDestroyOnLoad_ = NewRecord("DontDestroyOnLoad", -1);
  records_.back().loaded = true;
  // Objects made before any scene loads live in an untitled scene, as in a fresh editor.
  active_ = NewRecord("Untitled", -1);
  records_.back().loaded = true;
}

int SceneManager::NewRecord(const std::string& name, int buildIndex) {
  records_.push_back({name, buildIndex, false});
  // The size after the push is the new handle, which Find turns back into an index by subtracting
  // one.
  return static_cast<int>(records_.size());
}

const SceneManager::Record* SceneManager::Find(int handle) const {
  if (handle < 1 || handle > static_cast<int>(records_.size())) return nullptr;
  // The pointer refers into the vector, so it must not be kept across NewRecord, which may move
  // the records.
  return &records_[static_cast<size_t>(handle - 1)];
}

void SceneManager::AddScene(const std::string& name, Builder build, Preparer prepare) {
  // The order of these calls sets the build indices, starting at 0. If a name is added twice,
  // lookups by name find the first.
  build_.push_back({name, std::move(build), std::move(prepare)});
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < build_.size(); ++i) {
    if (build_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void SceneManager::LoadScene(int buildIndex) {
  SceneManager& m = World::Current().scenes();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(m.build_.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return;
  }
  // A later request replaces one still pending, while a rejected one leaves it in place.
  m.requested_ = buildIndex;
}

void SceneManager::LoadScene(const std::string& name) {
  SceneManager& m = World::Current().scenes();
  int index = m.BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the build");
    return;
  }
  m.requested_ = index;
}

Scene SceneManager::GetActiveScene() { return Scene(World::Current().scenes().active_); }

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  SceneManager& m = World::Current().scenes();
  for (size_t i = 0; i < m.records_.size(); ++i) {
    // Loading a scene again leaves its earlier records behind with the same index, so the loaded
    // flag picks out the live one.
    if (m.records_[i].buildIndex == buildIndex && m.records_[i].loaded) return Scene(static_cast<int>(i + 1));
  }
  return Scene();
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  SceneManager& m = World::Current().scenes();
  for (size_t i = 0; i < m.records_.size(); ++i) {
    if (m.records_[i].name == name && m.records_[i].loaded) return Scene(static_cast<int>(i + 1));
  }
  return Scene();
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(World::Current().scenes().build_.size()); }

Event<Scene>& SceneManager::sceneLoaded() { return World::Current().scenes().sceneLoaded_; }

void SceneManager::ProcessRequest() {
  if (requested_ < 0) return;
  int index = requested_;
  // Cleared before loading, so a LoadScene call made while the scene is built or announced is kept
  // for the next ProcessRequest.
  requested_ = -1;
  LoadNow(index);
}

void SceneManager::UnloadActive() {
  World& world = World::Current();
  world.BeforeSceneUnload();
  // The flag drops before the objects are destroyed, so their teardown code already sees the scene
  // as unloading.
  records_[static_cast<size_t>(active_ - 1)].loaded = false;
  world.objects().DestroyScene(active_);
}

bool SceneManager::LoadNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return false;
  }
  Entry& entry = build_[static_cast<size_t>(buildIndex)];
  std::string error;
  // Preparation runs while the old scene is still intact, so a failure here leaves the current
  // scene running.
  if (entry.prepare && !entry.prepare(error)) {
    Log::Error("Scene '" + entry.name + "' could not be loaded: " + error);
    return false;
  }
  UnloadActive();
  // The new scene becomes active before it is built, so GetActiveScene already returns it inside
  // the build function.
  active_ = NewRecord(entry.name, buildIndex);
  Scene scene(active_);
  ObjectManager& objects = World::Current().objects();
  objects.BeginBatch();
  bool built = entry.build(scene, error);
  if (!built) {
    // Nothing half-built stays behind: the scene is left empty.
    Log::Error("Scene '" + entry.name + "' could not be built: " + error);
    objects.DestroyScene(active_);
  }
  records_[static_cast<size_t>(active_ - 1)].loaded = true;
  objects.EndBatch();
  // Listeners are told even when the build failed and the scene is empty; only the return value
  // reveals the failure.
  sceneLoaded_.Invoke(scene);
  return built;
}

Scene SceneManager::CreateScene(const std::string& name) {
  // The previously active scene is not unloaded and sceneLoaded is not raised; the new empty scene
  // simply becomes the active one.
  active_ = NewRecord(name, -1);
  records_.back().loaded = true;
  return Scene(active_);
}

// Scene value handle.

bool Scene::IsValid() const { return World::Current().scenes().Find(handle_) != nullptr; }

const std::string& Scene::name() const {
  // The static string gives the returned reference something lasting to point to when the handle
  // is unknown.
  static const std::string none;
  const auto* r = World::Current().scenes().Find(handle_);
  return r ? r->name : none;
}

int Scene::buildIndex() const {
  const auto* r = World::Current().scenes().Find(handle_);
  return r ? r->buildIndex : -1;
}

bool Scene::isLoaded() const {
  const auto* r = World::Current().scenes().Find(handle_);
  return r && r->loaded;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const { return World::Current().objects().Roots(handle_); }

// This collects the whole root list just to count it, so keep the result when it is needed
// repeatedly.
int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

}  // namespace engine
