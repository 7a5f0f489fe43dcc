/*
 * Reads project.json and applies it to a world. LoadProject makes sure a DataSystem exists, points
 * it at the content folder and parses the file; the Read functions then fill a Project, collecting
 * errors in a ReadContext instead of stopping at the first. Apply runs only when there are none,
 * so a rejected file changes no project settings and adds no scenes.
 */
#include <filesystem>
#include <map>
#include <utility>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataSystem.h"
#include "engine/data/InstallData.h"
#include "engine/data/ReadContext.h"
#include "engine/data/SceneFile.h"

namespace engine {

namespace {
struct Project {
  std::string productName;
  std::string version;
  std::vector<std::string> tags;
  std::map<std::string, int> layers;
  std::vector<std::pair<std::string, std::string>> scenes;  // name, path
  std::map<std::string, std::string> settings;
};

// Drops the folder and extension: "scenes/Level1.json" gives "Level1".
std::string Stem(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

void ReadStrings(const Json& j, std::vector<std::string>& out, ReadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a list of names");
    return;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    // The scope adds the index to the error path, so a bad second tag reads "project.json: field
    // tags[1]: expected a name".
    ReadContext::Scope scope(ctx, ReadContext::IndexLabel(i));
    if (j[i].is_string() && !j[i].get<std::string>().empty()) {
      out.push_back(j[i].get<std::string>());
    } else {
      ctx.Error("expected a name");
    }
  }
}

void ReadLayers(const Json& j, Project& p, ReadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected {\"LayerName\": index, ...}");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    ReadContext::Scope scope(ctx, it.key());
    // The type test comes first because get throws on a string or object. The range is checked as
    // long long, so an index too big for int is refused before the narrowing below.
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() >= ProjectSettings::kLayerCount) {
      ctx.Error("expected a layer index 0..31");
      continue;
    }
    p.layers[it.key()] = it->get<int>();
  }
}

void ReadScenes(const Json& j, Project& p, ReadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected a list of scenes in build order");
    return;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    ReadContext::Scope scope(ctx, ReadContext::IndexLabel(i));
    std::string name;
    std::string path;
    // A bare path is named after its file. The object form must have exactly two keys, so an extra
    // key is an error; contains is tested first because const operator[] requires the key to
    // exist.
    if (j[i].is_string()) {
      path = j[i].get<std::string>();
      name = Stem(path);
    } else if (j[i].is_object() && j[i].size() == 2 && j[i].contains("name") && j[i].contains("path") &&
               j[i]["name"].is_string() && j[i]["path"].is_string()) {
      name = j[i]["name"].get<std::string>();
      path = j[i]["path"].get<std::string>();
    } else {
      ctx.Error("expected \"scenes/Name.json\" or {\"name\": \"Name\", \"path\": \"scenes/Name.json\"}");
      continue;
    }
    std::string error;
    if (!Assets::CheckPath(path, error)) {
      ctx.Error(error);
      continue;
    }
    // Names must be unique, paths need not be: "a/Main.json" and "b/Main.json" clash as both are
    // named Main. The entry is still appended, but the recorded error keeps LoadProject from
    // applying it.
    for (auto& s : p.scenes) {
      if (s.first == name) ctx.Error("scene '" + name + "' is listed twice");
    }
    p.scenes.emplace_back(name, path);
  }
}

void ReadSettings(const Json& j, Project& p, ReadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected {\"key\": \"value\", ...}");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    ReadContext::Scope scope(ctx, it.key());
    if (it->is_string()) {
      p.settings[it.key()] = it->get<std::string>();
    } else {
      ctx.Error("a setting's value must be a string");
    }
  }
}

// Keys are optional, and an absent one leaves its Project field empty. An unknown key is an error,
// so a typo is reported instead of ignored.
void ReadProject(const Json& doc, Project& p, ReadContext& ctx) {
  if (!doc.is_object()) {
    ctx.Error("expected an object");
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    ReadContext::Scope scope(ctx, key);
    if (key == "productName" || key == "version") {
      if (!it->is_string()) ctx.Error("expected a string");
      else (key == "version" ? p.version : p.productName) = it->get<std::string>();
    } else if (key == "tags") {
      ReadStrings(*it, p.tags, ctx);
    } else if (key == "layers") {
      ReadLayers(*it, p, ctx);
    } else if (key == "scenes") {
      ReadScenes(*it, p, ctx);
    } else if (key == "settings") {
      ReadSettings(*it, p, ctx);
    } else {
      ctx.Error("unknown key");
    }
  }
}

void Apply(World& world, const Project& p) {
  ProjectSettings& settings = world.project();
  // Empty means not given, so the world's present value stays.
  if (!p.productName.empty()) settings.SetProductName(p.productName);
  if (!p.version.empty()) settings.SetVersion(p.version);
  for (const std::string& tag : p.tags) settings.AddTag(tag);
  for (const auto& [name, index] : p.layers) settings.SetLayerName(index, name);
  for (const auto& [key, value] : p.settings) settings.SetSetting(key, value);
  SceneManager& scenes = world.scenes();
  DataSystem& data = *world.GetSystem<DataSystem>();
  for (const auto& [name, path] : p.scenes) {
    // A name already in the build list keeps its registration, so loading the project again adds
    // neither the scene nor its file twice.
    if (scenes.BuildIndexOf(name) >= 0) continue;
    data.AddSceneFile(path);
    // The callbacks can outlive the Project, a local of LoadProject, so they capture their own
    // copy of the path.
    std::string file = path;
    scenes.AddScene(
        name, [file](Scene, std::string& error) { return SceneFile::Build(file, error); },
        [file](std::string& error) { return SceneFile::Prepare(file, error); });
  }
}
}  // namespace

void InstallData(World& world) {
  if (!world.GetSystem<DataSystem>()) world.AddSystem<DataSystem>(world.options().contentDir);
}

bool LoadProject(World& world, const std::string& contentDir, std::string& error) {
  InstallData(world);
  DataSystem& data = *world.GetSystem<DataSystem>();
  // Must come before Parse, since project.json is relative to the content folder. A changed folder
  // also clears the caches, and that stands even if the load then fails.
  data.SetContentDir(contentDir);
  std::shared_ptr<const Json> doc = data.Parse("project.json", error);
  if (!doc) return false;
  ReadContext ctx;
  ctx.SetFile("project.json");
  Project project;
  ReadProject(*doc, project, ctx);
  if (ctx.failed()) {
    error = ctx.JoinedErrors();
    return false;
  }
  Apply(world, project);
  return true;
}

}  // namespace engine
