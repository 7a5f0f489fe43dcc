#pragma once

#include <string>

#include "engine/core/System.h"
#include "engine/platform/PlatformBackends.h"
#include "engine/platform/StoreDatabase.h"
#include "engine/platform/StoreTable.h"

namespace engine {

class World;

// Per-world state of the platform services: the store database and its tables (opened
// on first use, committed at the end of every frame that changed them) and the device
// service backends.
class PlatformSystem : public System {
 public:
  PlatformSystem(World& world, PlatformBackends backends);
  ~PlatformSystem() override;
  PlatformSystem(const PlatformSystem&) = delete;
  PlatformSystem& operator=(const PlatformSystem&) = delete;

  // The platform of the current world; nullptr when there is no world or none installed.
  static PlatformSystem* Find();

  // Created on first use.
  const std::string& dataDirectory();
  std::string databasePath();

  StoreTable& settings();
  StoreTable& records();
  StoreTable& engineState();
  // Writes all pending store changes; true when none are left.
  bool Commit();

  HapticsBackend& haptics() { return *backends_.haptics; }
  AnalyticsBackend& analytics() { return *backends_.analytics; }
  UrlOpener& urlOpener() { return *backends_.urlOpener; }
  WebBackend& web() { return *backends_.web; }
  DeviceBackend& device() { return *backends_.device; }

  bool hapticsActive() const { return hapticsActive_; }
  void SetHapticsActive(bool active) { hapticsActive_ = active; }

  // Checks and opens an outward link (installed as the application's URL opener).
  void OpenUrl(const std::string& url);

  void ProcessInput() override;
  void EndOfFrame() override;

  static constexpr const char* kDatabaseFile = "settings.db";

 private:
  void EnsureOpen();
  std::string ChooseDataDirectory() const;

  World& world_;
  PlatformBackends backends_;
  StoreDatabase database_;
  StoreTable settings_{"settings"};
  StoreTable records_{"records"};
  StoreTable engineState_{"engine"};
  std::string dataDirectory_;
  std::string temporaryDirectory_;
  bool opened_ = false;
  bool hapticsActive_ = false;
};

// Adds the platform services to a world, with the machine's backends unless others are given.
void InstallPlatform(World& world);
void InstallPlatform(World& world, PlatformBackends backends);

}  // namespace engine
