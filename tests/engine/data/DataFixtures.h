#pragma once

// Helpers shared by the scene-data tests.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/InstallData.h"
#include "tests/engine/data/DataTypes.h"
#include "tests/support/TestWorld.h"

namespace datatest {

// A content folder of its own for one test, removed afterwards.
class ContentDir {
 public:
  ContentDir() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("rings_data_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ContentDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  void Write(const std::string& relative, const std::string& text) const {
    auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  void Remove(const std::string& relative) const { std::filesystem::remove(path_ / relative); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// A test world reading from a content folder.
inline engine::World::Options OptionsFor(const ContentDir& dir) {
  engine::World::Options o = engine::testing::World::DefaultOptions();
  o.contentDir = dir.path();
  return o;
}

}  // namespace datatest
