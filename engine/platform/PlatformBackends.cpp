/*
 * Builds the two ready-made sets of services that a PlatformSystem can own: one working on the
 * real machine, one recording calls for tests. Each factory fills all five pointers, which matters
 * because the accessors of PlatformSystem dereference them directly. The set can be moved but not
 * copied, so a backend has one owner at a time.
 */
#include "engine/platform/PlatformBackends.h"

#include "engine/platform/CurlWebBackend.h"
#include "engine/platform/FileAnalytics.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingDevice.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/RecordingWebBackend.h"
#include "engine/platform/SystemDevice.h"
#include "engine/platform/SystemHaptics.h"
#include "engine/platform/SystemUrlOpener.h"

namespace engine {

PlatformBackends PlatformBackends::System() {
  PlatformBackends b;
  b.haptics = std::make_unique<SystemHaptics>();
  b.analytics = std::make_unique<FileAnalytics>();
  b.urlOpener = std::make_unique<SystemUrlOpener>();
  b.web = std::make_unique<CurlWebBackend>();
  b.device = std::make_unique<SystemDevice>();
  return b;
}

PlatformBackends PlatformBackends::Recording() {
  PlatformBackends b;
  b.haptics = std::make_unique<RecordingHaptics>();
  b.analytics = std::make_unique<RecordingAnalytics>();
  b.urlOpener = std::make_unique<RecordingUrlOpener>();
  b.web = std::make_unique<RecordingWebBackend>();
  b.device = std::make_unique<RecordingDevice>();
  // Takes effect only while the world's options name no data directory.
  b.temporaryDataDir = true;
  return b;
}

}  // namespace engine
