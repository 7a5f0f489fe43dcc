#pragma once

#include <string>
#include <vector>

namespace app {

// The options of the rings executable.
struct CommandLine {
  bool help = false;
  bool headless = false;
  int frames = -1;  // negative: run until quit
  unsigned seed = 12345u;
  std::string contentDir = "content";
  std::string dataDir;
  std::string scene;
  bool checkContent = false;    // --check-content: load every content file, report problems
  std::string checkContentDir;  // its folder (empty: contentDir)
  std::string screenshot;  // PNG written after the last frame (needs the window)
  std::string error;  // set when the arguments could not be read

  static CommandLine Parse(const std::vector<std::string>& args);
  static std::string Usage();
};

}  // namespace app
