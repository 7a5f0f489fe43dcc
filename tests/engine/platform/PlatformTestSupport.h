/*
 * Disk fixtures for the platform tests: a scratch directory, world options that point into it, and
 * ways to look at the files a world leaves there. A test makes the TempDir first, passes its path
 * to OptionsWithDataDir, and may then open the store file through RawDatabase, beside the world's
 * own connection. The directory has to outlive the worlds and connections that use it.
 */
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestWorld.h"

namespace engine::testing {

// A data directory of its own, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the trailing X characters in place, so the pattern needs a writable buffer
    // and holds the real directory name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "rings-platform-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    // The error_code overload reports failure through ec; a filesystem error thrown from a
    // destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

 private:
  std::string path_;
};

inline World::Options OptionsWithDataDir(const std::string& dir) {
  World::Options options = World::DefaultOptions();
  options.dataDir = dir;
  return options;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A separate connection to a store file, as another process would see it.
class RawDatabase {
 public:
  // Without SQLITE_OPEN_CREATE a missing file is not created, so open this after the store has
  // made its database.
  explicit RawDatabase(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
  ~RawDatabase() { sqlite3_close_v2(db_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  bool Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

  // The first column of the first row as text; "<none>" without a row, "<error>" on failure.
  std::string Scalar(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return "<error>";
    int code = sqlite3_step(stmt);
    std::string out = "<none>";
    if (code == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
    } else if (code != SQLITE_DONE) {
      out = "<error>";
    }
    sqlite3_finalize(stmt);
    return out;
  }

  // SQLite converts the column to text, so a stored integer 2 comes back as "2".
  std::string SettingOnDisk(const std::string& key) {
    return Scalar("SELECT value FROM settings WHERE key = '" + key + "'");
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace engine::testing
