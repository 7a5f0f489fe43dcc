#pragma once

#include <memory>

#include "engine/platform/AnalyticsBackend.h"
#include "engine/platform/DeviceBackend.h"
#include "engine/platform/HapticsBackend.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebBackend.h"

namespace engine {

// The device services a world runs with.
struct PlatformBackends {
  std::unique_ptr<HapticsBackend> haptics;
  std::unique_ptr<AnalyticsBackend> analytics;
  std::unique_ptr<UrlOpener> urlOpener;
  std::unique_ptr<WebBackend> web;
  std::unique_ptr<DeviceBackend> device;
  // Without a data directory in the world's options, use a fresh temporary one that is
  // removed with the world (tests) instead of the user's.
  bool temporaryDataDir = false;

  // The machine's own services.
  static PlatformBackends System();
  // Recording services without devices or network, and a temporary data directory.
  static PlatformBackends Recording();
};

}  // namespace engine
