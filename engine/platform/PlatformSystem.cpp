/*
 * Holds the platform services of one world: it owns the backends, opens the store database on
 * first use and commits its tables. The table accessors go through EnsureOpen, which asks for the
 * database path and so picks and creates the data directory; a world that never touches the store
 * opens no database. Web answers are handled in ProcessInput, store changes are written in
 * EndOfFrame, and the destructor commits once more before closing.
 */
#include "engine/platform/PlatformSystem.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Outside text shown in a log line: no control characters, bounded length.
std::string Printable(const std::string& text) {
  std::string out;
  for (char c : text.substr(0, 200)) {
    // Where char is signed, a byte such as 0xC3 would compare as negative and turn into '?'; the
    // cast lets bytes from 0x80 up pass unchanged.
    unsigned char u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return text.size() > 200 ? out + "..." : out;
}

std::string MakeTemporaryDirectory() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "rings-data-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern becomes the result. The empty string on
  // failure makes dataDirectory fall back to ChooseDataDirectory.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

PlatformSystem::PlatformSystem(World& world, PlatformBackends backends) : world_(world), backends_(std::move(backends)) {
  world_.urlOpener() = [this](const std::string& url) { OpenUrl(url); };
}

PlatformSystem::~PlatformSystem() {
  // The installed opener captured this object and must not outlive it.
  world_.urlOpener() = nullptr;
  web().Shutdown();
  if (opened_) {
    // The last frame's changes, and those made while the world was ending.
    database_.SetWaitOnBusy(1000);
    Commit();
    database_.Close();
  }
  if (!temporaryDirectory_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temporaryDirectory_, ec);
  }
}

PlatformSystem* PlatformSystem::Find() {
  return World::Exists() ? World::Current().GetSystem<PlatformSystem>() : nullptr;
}

std::string PlatformSystem::ChooseDataDirectory() const {
  if (!world_.options().dataDir.empty()) return world_.options().dataDir;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute path counts: /data gives /data/rings, while an unset or relative value moves
  // on to HOME.
  if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "rings").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return (std::filesystem::path(home) / ".local" / "share" / "rings").string();
  return "rings-data";
}

const std::string& PlatformSystem::dataDirectory() {
  // The choice is made once; later changes to the environment do not move the directory.
  if (!dataDirectory_.empty()) return dataDirectory_;
  if (world_.options().dataDir.empty() && backends_.temporaryDataDir) {
    temporaryDirectory_ = MakeTemporaryDirectory();
    dataDirectory_ = temporaryDirectory_;
  }
  if (dataDirectory_.empty()) dataDirectory_ = ChooseDataDirectory();
  std::error_code ec;
  std::filesystem::create_directories(dataDirectory_, ec);
  if (ec) Log::Error("Could not create the data directory " + dataDirectory_ + ": " + ec.message());
  return dataDirectory_;
}

std::string PlatformSystem::databasePath() { return (std::filesystem::path(dataDirectory()) / kDatabaseFile).string(); }

void PlatformSystem::EnsureOpen() {
  if (opened_) return;
  // Set before the open, so the database is opened at most once per system, whatever the outcome.
  opened_ = true;
  database_.Open(databasePath(), {&settings_, &records_, &engineState_});
}

StoreTable& PlatformSystem::settings() {
  EnsureOpen();
  return settings_;
}

StoreTable& PlatformSystem::records() {
  EnsureOpen();
  return records_;
}

StoreTable& PlatformSystem::engineState() {
  EnsureOpen();
  return engineState_;
}

bool PlatformSystem::Commit() {
  // Tables are handed out only after EnsureOpen, so nothing can be pending yet.
  if (!opened_) return true;
  return database_.Commit({&settings_, &records_, &engineState_});
}

void PlatformSystem::OpenUrl(const std::string& url) {
  std::string reason;
  if (!UrlOpener::IsSafe(url, reason)) {
    Log::Error("Not opening the link \"" + Printable(url) + "\": " + reason);
    return;
  }
  urlOpener().Open(url);
}

void PlatformSystem::ProcessInput() { web().Update(); }

void PlatformSystem::EndOfFrame() {
  if (opened_) Commit();
}

void InstallPlatform(World& world) { InstallPlatform(world, PlatformBackends::System()); }

void InstallPlatform(World& world, PlatformBackends backends) {
  // The first platform installed stays; backends passed to a later call are dropped.
  if (world.GetSystem<PlatformSystem>()) return;
  world.AddSystem<PlatformSystem>(world, std::move(backends));
}

}  // namespace engine
