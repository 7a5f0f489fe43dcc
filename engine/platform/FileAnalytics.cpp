/*
 * Turns an analytics event into one JSON line, appends it to a file in the data directory and then
 * posts the same text to the project's endpoint if one is set. Send drives the rest: it gets the
 * install identifier, builds the line, writes it and hands it to Post. The identifier lives in the
 * engine state table, so it is committed together with the other store changes.
 */
#include "engine/platform/FileAnalytics.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/WebRequest.h"

namespace engine {

namespace {

constexpr const char* kInstallIdKey = "analytics.installId";

}  // namespace

std::string FileAnalytics::InstallId() {
  PlatformSystem* platform = PlatformSystem::Find();
  if (!platform) return {};
  StoreTable& state = platform->engineState();
  const StoreValue* stored = state.Find(kInstallIdKey);
  // A missing, wrongly typed or empty value falls through, and a new identifier replaces it.
  if (stored && stored->type == StoreValue::Type::String && !stored->text.empty()) return stored->text;
  std::random_device device;
  std::string id;
  static const char* kHex = "0123456789abcdef";
  // The mask keeps the low four bits of each draw as one hex digit: 0x2b & 15 is 11, which gives
  // 'b'.
  for (int i = 0; i < 32; ++i) id += kHex[device() & 15u];
  state.Set(kInstallIdKey, StoreValue::String(id));
  return id;
}

std::string FileAnalytics::ToJsonLine(const AnalyticsEvent& event, const std::string& installId) {
  nlohmann::json line;
  line["event"] = event.name;
  line["level"] = event.level;
  // Other events leave these two keys out rather than writing zeros.
  if (event.name == Analytics::kGameFinished) {
    line["completed"] = event.completed;
    line["score"] = event.score;
  }
  line["time"] = WallClock::Now("%Y-%m-%dT%H:%M:%SZ", true);
  line["product"] = Application::productName();
  line["version"] = Application::version();
  if (!installId.empty()) line["install"] = installId;
  // Text from outside (names, levels) may be any bytes; never let it break the line.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void FileAnalytics::Send(const AnalyticsEvent& event, bool limitUserTracking) {
  PlatformSystem* platform = PlatformSystem::Find();
  if (!platform) return;
  // With tracking limited, InstallId is not even called, so no identifier is created or stored for
  // this event.
  std::string line = ToJsonLine(event, limitUserTracking ? std::string() : InstallId());
  std::filesystem::path path = std::filesystem::path(platform->dataDirectory()) / kFileName;
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line << '\n';
  // Without the flush a failed write could still sit in the buffer, and the check below would miss
  // it.
  out.flush();
  if (!out) Log::Error("Could not write the analytics event to " + path.string());
  Post(line);
}

void FileAnalytics::Post(const std::string& line) {
  std::string endpoint = ProjectSettings::Current().Setting(kEndpointSetting);
  if (endpoint.empty()) return;
  if (!WebRequest::IsSupportedUrl(endpoint)) {
    // Post runs for each event, so the flag limits this message to one per backend object.
    if (!endpointWarned_) Log::Error(std::string("The project setting ") + kEndpointSetting + " is not an http(s) address");
    endpointWarned_ = true;
    return;
  }
  auto request = WebRequest::Post(endpoint, line, "application/json");
  request->SetOnComplete([](const WebRequest& done) {
    if (done.result() != WebResult::Success) Log::Warning("Analytics event not delivered: " + done.error());
  });
}

}  // namespace engine
