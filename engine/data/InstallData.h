#pragma once

#include <string>
#include <vector>

namespace engine {

class World;

// Adds the scene-data caches (content folder: the world's contentDir option) to the world.
void InstallData(World& world);

// Reads <contentDir>/project.json into the world's ProjectSettings (product name, version,
// tags, layers, settings) and adds its scenes, in build order, to the scene manager. The
// world's content folder must be `contentDir`. False with every problem in `error`.
bool LoadProject(World& world, const std::string& contentDir, std::string& error);

// Loads every file of a content folder (project, scenes, templates, data assets, materials)
// and returns all problems found; empty when the content is sound.
std::vector<std::string> CheckContent(World& world, const std::string& contentDir);

}  // namespace engine
