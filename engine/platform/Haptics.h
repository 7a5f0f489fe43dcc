#pragma once

namespace engine {

// The haptics facility: made active or inactive, and asked to play one pattern by
// number. While inactive it plays nothing.
class Haptics {
 public:
  static void SetActive(bool active);
  static bool active();
  static void Play(int pattern);

  static constexpr int kPatternCount = 7;
};

}  // namespace engine
