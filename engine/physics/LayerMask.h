#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

template <class T>
class Reflector;

// A set of physics layers as bits (bit n = layer n), named in the project settings.
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  constexpr operator int() const { return value; }

  // Mask of the named layers; an unknown name adds nothing and is logged.
  static int GetMask(std::initializer_list<std::string> layerNames);
  static int GetMask(const std::vector<std::string>& layerNames);
  template <class... Names>
  static int GetMask(const Names&... layerNames) {
    return GetMask({std::string(layerNames)...});
  }
  // -1 for a name no layer carries.
  static int NameToLayer(const std::string& layerName);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);

  static void Reflect(Reflector<LayerMask>& r);
};

}  // namespace engine
