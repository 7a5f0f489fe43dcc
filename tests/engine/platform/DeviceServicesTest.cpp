/*
 * Exercises the device-facing services: haptics, analytics, link opening, device facts and the
 * per-test data directory. Most tests create a World, call the static service functions and read
 * back what its recording backends received or what was logged. Others use the real file
 * analytics, system opener and system device. Tests of state that outlasts a launch run two worlds
 * one after the other over the same TempDir, which is declared first so that it outlives both.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Screen.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileAnalytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SystemDevice.h"
#include "engine/platform/SystemUrlOpener.h"
#include "engine/platform/UrlOpener.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine::testing {
namespace {

TEST(HapticsTest, PlaysPatternsOnlyWhileActive) {
  World world;
  RecordingHaptics& haptics = *world.haptics();
  // Haptics start switched off, so this pattern must be dropped before it reaches the backend.
  Haptics::Play(4);
  EXPECT_TRUE(haptics.played().empty());

  Haptics::SetActive(true);
  EXPECT_TRUE(Haptics::active());
  EXPECT_TRUE(haptics.active());
  Haptics::Play(0);
  Haptics::Play(6);
  Haptics::Play(7);
  Haptics::Play(-1);
  // Patterns 0 and 6 pass while their outer neighbours -1 and 7 are dropped. Neither stops the
  // calls around it from being handled.
  EXPECT_EQ(haptics.played(), (std::vector<int>{0, 6}));
  EXPECT_TRUE(world.Logged(LogLevel::Warning, "Unknown haptic pattern 7"));

  Haptics::SetActive(false);
  Haptics::Play(5);
  EXPECT_FALSE(haptics.active());
  EXPECT_EQ(haptics.played().size(), 2u);
}

TEST(HapticsTest, EveryLaunchStartsInactive) {
  { World world;
    // Left on deliberately when this world ends, so the next one shows whether the switch carries
    // over.
    Haptics::SetActive(true); }
  World world;
  EXPECT_FALSE(Haptics::active());
}

// Every event carries the switch as it stood when the event was sent, so the first one stays
// unlimited even though tracking is limited straight afterwards.
TEST(AnalyticsTest, EventsReachTheBackendWithTheTrackingSwitch) {
  World world;
  Analytics::GameStarted("12");
  Analytics::SetLimitUserTracking(true);
  Analytics::GameFinished(true, 0, "12");
  Analytics::GameFinished(false, 300, "13");

  const auto& events = world.analytics()->events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].event.name, "game_started");
  EXPECT_EQ(events[0].event.level, "12");
  EXPECT_FALSE(events[0].limitUserTracking);
  EXPECT_EQ(events[1].event.name, "game_finished");
  EXPECT_TRUE(events[1].event.completed);
  EXPECT_TRUE(events[1].limitUserTracking);
  EXPECT_FALSE(events[2].event.completed);
  EXPECT_EQ(events[2].event.score, 300);
  EXPECT_EQ(events[2].event.level, "13");
}

TEST(AnalyticsTest, TheTrackingSwitchIsKeptAcrossLaunchesAndNotAPlayerSetting) {
  TempDir dir;
  {
    World world(OptionsWithDataDir(dir.path()));
    EXPECT_FALSE(Analytics::limitUserTracking());
    Analytics::SetLimitUserTracking(true);
    // Wipes the player's settings after the switch is set. The second world still reads it as
    // true, so it must be kept apart from them.
    Settings::DeleteAll();
    world.Step();
  }
  World world(OptionsWithDataDir(dir.path()));
  EXPECT_TRUE(Analytics::limitUserTracking());
}

// The file backend writes one JSON line per event and posts it when an endpoint is set.
class FileAnalyticsTest : public ::testing::Test {
 protected:
  TempDir dir;

  // Starts from the recording backends and replaces analytics alone, so web requests made by the
  // file backend are still captured and nothing goes over the network.
  void Install(engine::World& world) {
    PlatformBackends backends = PlatformBackends::Recording();
    backends.analytics = std::make_unique<FileAnalytics>();
    InstallPlatform(world, std::move(backends));
  }
  // Reads the file from the start on every call. A line that is not complete JSON makes parse
  // throw and fails the test.
  std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir.File("analytics.jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(FileAnalyticsTest, AppendsJsonLinesToTheDataDirectory) {
  engine::World world(OptionsWithDataDir(dir.path()));
  Install(world);
  Analytics::GameStarted("3");
  Analytics::SetLimitUserTracking(true);
  // The level holds a quote, a line break and a brace. Written without escaping, the break would
  // split the record in two and upset both the line count and the parsing.
  Analytics::GameFinished(true, 0, "3\"\n{");

  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "game_started");
  EXPECT_EQ(lines[0]["level"], "3");
  EXPECT_EQ(lines[0]["product"], Application::productName());
  EXPECT_EQ(lines[0]["install"].get<std::string>().size(), 32u);
  EXPECT_FALSE(lines[0].contains("completed"));
  EXPECT_EQ(lines[1]["event"], "game_finished");
  EXPECT_EQ(lines[1]["completed"], true);
  EXPECT_EQ(lines[1]["score"], 0);
  EXPECT_EQ(lines[1]["level"], "3\"\n{");
  EXPECT_FALSE(lines[1].contains("install")) << "tracking is limited";
}

TEST_F(FileAnalyticsTest, TheInstallIdStaysTheSame) {
  std::string first;
  {
    engine::World world(OptionsWithDataDir(dir.path()));
    Install(world);
    Analytics::GameStarted("1");
    // Copied into a string that outlives this world. The at call throws if no line was written,
    // rather than reading past the end.
    first = Lines().at(0)["install"];
  }
  engine::World world(OptionsWithDataDir(dir.path()));
  Install(world);
  Analytics::GameStarted("2");
  // Index 1 because the second launch appends to the file that the first one left.
  EXPECT_EQ(Lines().at(1)["install"], first);
}

TEST_F(FileAnalyticsTest, PostsToTheConfiguredEndpointOnly) {
  engine::World world(OptionsWithDataDir(dir.path()));
  Install(world);
  // The cast holds because Install takes the web backend from PlatformBackends::Recording.
  auto& web = static_cast<RecordingWebBackend&>(world.GetSystem<PlatformSystem>()->web());
  Analytics::GameStarted("1");
  // With no endpoint configured, the event goes to the file and nothing is posted.
  EXPECT_TRUE(web.requests().empty());

  world.project().SetSetting("AnalyticsEndpoint", "https://collect.test/events");
  Analytics::GameStarted("2");
  ASSERT_EQ(web.requests().size(), 1u);
  EXPECT_EQ(web.requests()[0].method, "POST");
  EXPECT_EQ(web.requests()[0].url, "https://collect.test/events");
  EXPECT_EQ(web.requests()[0].contentType, "application/json");
  EXPECT_EQ(nlohmann::json::parse(web.requests()[0].body)["level"], "2");
  world.Frame();  // nothing answers the recording backend
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Analytics event not delivered"));

  world.project().SetSetting("AnalyticsEndpoint", "file:///tmp/x");
  Analytics::GameStarted("3");
  // The count stays at one: an endpoint with the file scheme is refused with an error, not posted
  // to.
  EXPECT_EQ(web.requests().size(), 1u);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "AnalyticsEndpoint"));
  EXPECT_EQ(Lines().size(), 3u) << "the file gets every event";
}

TEST(UrlOpenerTest, OnlySafeAddressesPass) {
  struct Case {
    std::string url;
    bool safe;
  };
  // Schemes other than the web ones are accepted when something follows the two slashes; a missing
  // host, white space, control characters and excessive length are among the reasons to refuse.
  // The case with an embedded null character gives its length explicitly, since a plain literal
  // would end at the null. Its 22 characters run up to and including it.
  const Case cases[] = {
      {"https://play.example.test/store/apps/details?id=com.studio.rings", true},
      {"http://example.test/", true},
      {"social://profile/123456", true},
      {"photos://user?username=studio", true},
      {"market://details?id=x", true},
      {"", false},
      {"example.test/page", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"FILE:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,hi", false},
      {"https://example.test/a b", false},
      {"https://example.test/\n--help", false},
      {std::string("https://example.test/\0x", 22), false},
      {"-https://example.test", false},
      {"social:", false},
      {"https://example.test/" + std::string(5000, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string reason;
    EXPECT_EQ(UrlOpener::IsSafe(c.url, reason), c.safe) << reason;
    // The reason must be filled in exactly when the address is refused.
    EXPECT_EQ(reason.empty(), c.safe);
  }
}

TEST(UrlOpenerTest, TheApplicationOpensLinksThroughThePlatform) {
  World world;
  Application::OpenURL("https://example.test/studio");
  Application::OpenURL("javascript:alert(1)");
  // The refused script address never reaches the backend; it leaves an error in the log instead.
  EXPECT_EQ(world.urls()->opened(), (std::vector<std::string>{"https://example.test/studio"}));
  EXPECT_TRUE(world.Logged(LogLevel::Error, "Not opening the link \"javascript:alert(1)\""));
}

// The real opener runs a program with the address as its only argument: shell
// characters in the address reach it unchanged and run nothing.
TEST(UrlOpenerTest, TheSystemOpenerPassesTheAddressAsOneArgument) {
  TempDir dir;
  std::string script = dir.File("opener.sh");
  std::string record = dir.File("args.txt");
  std::string marker = dir.File("pwned");
  {
    std::ofstream out(script);
    // The script records its argument count and first argument in a temporary file and then
    // renames it. The loop below waits for the final name, so it can't read a half-written record.
    out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << record << ".tmp\"\nmv \"" << record << ".tmp\" \"" << record
        << "\"\n";
  }
  // The script needs the execute permission before the opener can start it.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  // Run by a shell, this would create the marker file. ${IFS} expands to white space, so the
  // command needs no literal space in the address.
  std::string url = "https://example.test/?q=$(touch${IFS}" + marker + ")&r=`id`;ls|cat";
  SystemUrlOpener opener(script);
  opener.Open(url);
  // One deadline covers both waits, for the record and for the child to be reaped, so a program
  // that hangs fails the test instead of blocking it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The leading 1 is the argument count: the whole address arrived as a single, unchanged
  // argument.
  EXPECT_EQ(ReadFile(record), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
  while (opener.runningCount() > 0 && std::chrono::steady_clock::now() < deadline) opener.Reap();
  EXPECT_EQ(opener.runningCount(), 0u);
}

TEST(UrlOpenerTest, AMissingOpenerIsLogged) {
  World world;
  SystemUrlOpener opener("/nonexistent/opener");
  opener.Open("https://example.test/");
  // A program that can't be started is reported in the log by the time Open returns; nothing is
  // thrown to the caller.
  EXPECT_TRUE(world.Logged(LogLevel::Error, "Could not start /nonexistent/opener"));
}

TEST(DeviceTest, FactsComeFromTheProjectTheScreenAndTheBackend) {
  World world;
  world.project().SetProductName("Ring Test");
  world.project().SetVersion("2.5");
  Screen::SetResolution(720, 1280);
  Screen::SetDpi(320.0f);
  EXPECT_EQ(Device::productName(), "Ring Test");
  EXPECT_EQ(Device::version(), "2.5");
  EXPECT_EQ(Device::screenWidth(), 720);
  EXPECT_EQ(Device::screenHeight(), 1280);
  EXPECT_EQ(Device::dpi(), 320.0f);

  world.device()->SetSupportsVibration(false);
  world.device()->SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_FALSE(Device::supportsVibration());
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
  // Both facts are set a second time to different values, so an answer that was fixed or
  // remembered from the first query would fail.
  world.device()->SetSupportsVibration(true);
  world.device()->SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(Device::supportsVibration());
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST(DeviceTest, TheDesktopReportsWhatItHas) {
  SystemDevice device;
  EXPECT_FALSE(device.supportsVibration());
  EXPECT_FALSE(device.model().empty());
  NetworkReachability reachability = device.internetReachability();
  // The result depends on the machine running the test, so either answer is accepted, but never a
  // carrier network.
  EXPECT_TRUE(reachability == NetworkReachability::NotReachable ||
              reachability == NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(PlatformTest, TestWorldsKeepTheirDataInATemporaryDirectory) {
  std::string directory;
  {
    World world;
    Settings::SetInt("Level", 5);
    // Copied out because the path is needed after this world has gone.
    directory = world.GetSystem<PlatformSystem>()->dataDirectory();
    // The settings file is looked for after a full frame has run.
    world.Step();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory) / "settings.db"));
  }
  // The directory goes away with its world, so the next one starts without the saved level.
  EXPECT_FALSE(std::filesystem::exists(directory));
  World world;
  EXPECT_FALSE(Settings::HasKey("Level"));
}

}  // namespace
}  // namespace engine::testing
