/*
 * Builds layer bit masks from names, which are looked up in the current project settings at the
 * time of the call.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/data/Reflector.h"

namespace engine {

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
  int mask = 0;
  for (const std::string& name : layerNames) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      // A negative index must be skipped before the shift below, which it would make undefined.
      Log::Warning("LayerMask.GetMask: no layer named '" + name + "'");
      continue;
    }
    // Layers 2 and 5 give 4 | 32 = 36. The unsigned 1 lets layer 31 reach the top bit.
    mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

int LayerMask::GetMask(std::initializer_list<std::string> layerNames) {
  return GetMask(std::vector<std::string>(layerNames));
}

int LayerMask::NameToLayer(const std::string& layerName) {
  return ProjectSettings::Current().NameToLayer(layerName);
}

std::string LayerMask::LayerToName(int layer) { return ProjectSettings::Current().LayerToName(layer); }

void LayerMask::Reflect(Reflector<LayerMask>& r) {
  r.Field("value", &LayerMask::value);
}

}  // namespace engine
