/*
 * Exercises the Settings key-value store against a real SQLite file: typed reads, deletion,
 * persistence between worlds, and recovery from damaged, locked or unusable storage. Changes show
 * up in memory at once and reach the file at the end of a frame, on Save, or when the World ends.
 * Tests observe this either by opening a second World on the same directory or by reading the file
 * through RawDatabase. The last test forks a writer process and kills it repeatedly to check that
 * a frame's values are stored together or not at all.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/platform/Settings.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine::testing {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  TempDir dir;
  // The store's file name inside dataDir; tests use it to plant a file before a world starts or to
  // inspect one afterwards.
  std::string DatabaseFile() const { return dir.File("settings.db"); }
};

// A read of the wrong type gives the caller's fallback and does not convert: "Level" holds the int
// 7, so GetFloat returns -1.0 and not 7.0.
TEST_F(SettingsTest, EachKeyIsReadOnlyAsTheTypeItHolds) {
  World world(OptionsWithDataDir(dir.path()));
  Settings::SetInt("Level", 7);
  Settings::SetFloat("store.unlock.progress.value", 0.35f);
  Settings::SetString("store.selected", "Gold Ring");

  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // The fallbacks -1, -1.0 and "none" match no stored value, so a fallback cannot be mistaken for
  // a real read.
  const Case cases[] = {
      {"Level", 7, -1.0f, "none"},
      {"store.unlock.progress.value", -1, 0.35f, "none"},
      {"store.selected", -1, -1.0f, "Gold Ring"},
      {"Missing", -1, -1.0f, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Settings::GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(Settings::GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(Settings::GetString(c.key, "none"), c.asString);
  }
  EXPECT_EQ(Settings::GetInt("Missing"), 0);
  EXPECT_EQ(Settings::GetString("Missing"), "");
  EXPECT_TRUE(Settings::HasKey("Level"));
  EXPECT_FALSE(Settings::HasKey("Missing"));
}

// A key holds one type at a time. Once the string "4" replaces the int 4, GetInt must give its
// fallback, both in memory and after reopening, so no old integer may remain in the file.
TEST_F(SettingsTest, WritingAnotherTypeReplacesTheKey) {
  {
    World world(OptionsWithDataDir(dir.path()));
    Settings::SetInt("Generated Level", 4);
    Settings::SetString("Generated Level", "4");
    EXPECT_EQ(Settings::GetInt("Generated Level", -1), -1);
    EXPECT_EQ(Settings::GetString("Generated Level"), "4");
  }
  World reopened(OptionsWithDataDir(dir.path()));
  EXPECT_EQ(Settings::GetInt("Generated Level", -1), -1);
  EXPECT_EQ(Settings::GetString("Generated Level"), "4");
}

TEST_F(SettingsTest, DeleteKeyAndDeleteAllLastAcrossLaunches) {
  {
    World world(OptionsWithDataDir(dir.path()));
    Settings::SetInt("Level", 3);
    Settings::SetInt("Coins", 40);
    Settings::SetString("store.selected", "Basic");
    // Commits the three keys first, so that deleting "Coins" must remove a stored row and not
    // merely cancel a pending write. No frame follows the deletion; the world's end has to write
    // it.
    world.Step();
    Settings::DeleteKey("Coins");
    EXPECT_FALSE(Settings::HasKey("Coins"));
    EXPECT_EQ(Settings::GetInt("Coins", 5), 5);
  }
  {
    World world(OptionsWithDataDir(dir.path()));
    EXPECT_EQ(Settings::GetInt("Level"), 3);
    EXPECT_FALSE(Settings::HasKey("Coins"));
    // Order counts here: DeleteAll and the following SetInt fall in the same frame, and the commit
    // must not let the reset wipe the later value.
    Settings::DeleteAll();
    Settings::SetInt("First Time", 1);  // written after the reset, so it stays
    EXPECT_FALSE(Settings::HasKey("Level"));
    EXPECT_FALSE(Settings::HasKey("store.selected"));
    world.Step();
  }
  World world(OptionsWithDataDir(dir.path()));
  EXPECT_FALSE(Settings::HasKey("Level"));
  EXPECT_FALSE(Settings::HasKey("store.selected"));
  EXPECT_EQ(Settings::GetInt("First Time"), 1);
}

TEST_F(SettingsTest, ValuesPersistAcrossWorldsOnTheSameFile) {
  // The text holds a NUL, both kinds of quote and an SQL fragment, so it survives only if the
  // value is stored by length and never read as part of a statement.
  static constexpr char kAwkward[] = "a,b\0c\"'; DROP TABLE settings;--";
  // The explicit length keeps what follows the embedded NUL; building from the pointer alone would
  // stop after "a,b". The 1 subtracted is the literal's own terminator.
  const std::string awkward(kAwkward, sizeof kAwkward - 1);
  {
    World world(OptionsWithDataDir(dir.path()));
    // The largest 32-bit int, to catch a narrowing or overflow on the way to the file and back.
    Settings::SetInt("High Score", 2147483647);
    Settings::SetInt("Coins", -12);
    Settings::SetFloat("Level_Ground Length", 0.1f);
    Settings::SetString("Level_Obstacles", awkward);
    world.Step();
  }
  World world(OptionsWithDataDir(dir.path()));
  EXPECT_EQ(Settings::GetInt("High Score"), 2147483647);
  EXPECT_EQ(Settings::GetInt("Coins"), -12);
  EXPECT_EQ(Settings::GetFloat("Level_Ground Length"), 0.1f);
  EXPECT_EQ(Settings::GetString("Level_Obstacles"), awkward);
}

TEST_F(SettingsTest, ChangesReachTheFileAtTheEndOfTheFrameAndAtSave) {
  World world(OptionsWithDataDir(dir.path()));
  Settings::SetInt("Level", 2);
  RawDatabase disk(DatabaseFile());
  EXPECT_EQ(disk.SettingOnDisk("Level"), "<none>");
  world.Step();
  EXPECT_EQ(disk.SettingOnDisk("Level"), "2");

  Settings::SetInt("Level", 3);
  // Save writes at once, with no frame in between, so the second connection sees 3 straight away.
  EXPECT_TRUE(Settings::Save());
  EXPECT_EQ(disk.SettingOnDisk("Level"), "3");
  // In write-ahead logging mode a reader does not block the writer, so this connection can stay
  // open while the store commits.
  EXPECT_EQ(disk.Scalar("PRAGMA journal_mode"), "wal");
}

// No Step runs after SetInt, so the value can be kept only by a write during the World's
// destruction.
TEST_F(SettingsTest, ChangesMadeWhileTheWorldEndsAreKept) {
  {
    World world(OptionsWithDataDir(dir.path()));
    Settings::SetInt("Sound", 1);
  }
  World world(OptionsWithDataDir(dir.path()));
  EXPECT_EQ(Settings::GetInt("Sound"), 1);
}

TEST_F(SettingsTest, ACorruptFileIsMovedAsideAndAFreshOneUsed) {
  // Contents that do not start with the SQLite header, so the file cannot be opened as a database.
  const std::string garbage(4096, '\x5a');
  { std::ofstream(DatabaseFile(), std::ios::binary) << garbage; }
  {
    World world(OptionsWithDataDir(dir.path()));
    EXPECT_EQ(Settings::GetInt("Level", 1), 1);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "could not be read"));
    Settings::SetInt("Level", 9);
    world.Step();
  }
  int movedAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    // rfind with position 0 tests for a prefix. The rest of the name is left open, and the new
    // settings.db beside it is not counted.
    if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) {
      ++movedAside;
      // The damaged file must be preserved byte for byte, not truncated or partly overwritten.
      EXPECT_EQ(ReadFile(entry.path().string()), garbage);
    }
  }
  EXPECT_EQ(movedAside, 1);
  // The second launch must find the replacement database in order: the 9 is there and no new read
  // error is logged.
  World world(OptionsWithDataDir(dir.path()));
  EXPECT_EQ(Settings::GetInt("Level"), 9);
  EXPECT_FALSE(world.Logged(LogLevel::Error, "could not be read"));
}

TEST_F(SettingsTest, AFileOfAnotherShapeCountsAsUnreadable) {
  {
    RawDatabase other(DatabaseFile());
    sqlite3* db = nullptr;
    sqlite3_open(DatabaseFile().c_str(), &db);
    // A valid SQLite database whose settings table lacks the key and value columns, so the file
    // opens but the store's queries cannot work on it.
    sqlite3_exec(db, "CREATE TABLE settings (name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  World world(OptionsWithDataDir(dir.path()));
  Settings::SetInt("Level", 4);
  EXPECT_TRUE(world.Logged(LogLevel::Error, "could not be read"));
  EXPECT_TRUE(Settings::Save());
}

TEST_F(SettingsTest, WithoutAUsableDirectoryValuesLiveInMemory) {
  { std::ofstream(dir.File("plain-file")) << "x"; }
  // The parent of the requested directory is a regular file, so creating the directory fails
  // whatever permissions the user has.
  World world(OptionsWithDataDir(dir.File("plain-file") + "/rings"));
  Settings::SetInt("Level", 6);
  world.Step();
  EXPECT_EQ(Settings::GetInt("Level"), 6);
  EXPECT_TRUE(world.Logged(LogLevel::Error, "Could not create the data directory"));
  EXPECT_TRUE(world.Logged(LogLevel::Error, "kept in memory only"));
  // Save reports false because nothing reached a disk, although the value is still readable in
  // memory.
  EXPECT_FALSE(Settings::Save());
}

TEST_F(SettingsTest, AFailedCommitKeepsTheValuesAndIsRetried) {
  World world(OptionsWithDataDir(dir.path()));
  Settings::SetInt("Coins", 10);
  world.Step();

  RawDatabase other(DatabaseFile());
  // Holds the write lock from another connection, so the store's commits fail until the COMMIT
  // below.
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
  Settings::SetInt("Coins", 10);  // the value it already holds: nothing to write
  // Setting 10 over 10 must leave nothing pending; otherwise this frame would attempt a write and
  // log an error under the lock.
  world.Step();
  EXPECT_FALSE(world.Logged(LogLevel::Error, "Could not save settings"));

  Settings::SetInt("Coins", 25);
  // Three frames meet the lock, yet the count below must be 1: later failures of the same kind
  // stay quiet.
  world.Step(3);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1) << "one line per failure, not one per frame";
  EXPECT_TRUE(world.Logged(LogLevel::Error, "Could not save settings"));
  EXPECT_EQ(Settings::GetInt("Coins"), 25);
  EXPECT_FALSE(Settings::Save());

  ASSERT_TRUE(other.Exec("COMMIT"));
  // With the lock gone, an ordinary frame must retry the pending 25 without another SetInt, and
  // log that saving works again.
  world.Step();
  EXPECT_TRUE(world.Logged(LogLevel::Info, "saved to"));
  EXPECT_EQ(other.SettingOnDisk("Coins"), "25");
}

// A writer killed at any moment leaves a sound file holding one frame's values: every
// key carries the same counter, which never goes back.
TEST_F(SettingsTest, KilledWriterLeavesEitherTheOldOrTheNewValues) {
  constexpr int kKeys = 8;
  constexpr int kKills = 100;
  // A fixed seed repeats the same sequence of delays on every run, though the exact instant of
  // each kill still depends on scheduling.
  std::mt19937 random(7);
  int last = 0;
  for (int round = 0; round < kKills; ++round) {
    // The child sends one byte through this pipe after its first finished frame, so the parent
    // does not kill it before something was written.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      alarm(30);  // never outlive a failed parent
      engine::World writer(OptionsWithDataDir(dir.path()));
      InstallPlatform(writer, PlatformBackends::Recording());
      // Resumes from the stored counter: if the previous child's last commit was 57, this one
      // starts at 58. On an empty file GetInt gives 0 and counting starts at 1. The loop has no
      // exit, so the child never returns into the test framework.
      for (int n = Settings::GetInt("counter") + 1;; ++n) {
        // All ten keys are set before a single Frame, so they belong to one commit. A file with
        // two different numbers would mean a torn commit.
        for (int k = 0; k < kKeys; ++k) Settings::SetInt("key" + std::to_string(k), n);
        Settings::SetString("text", std::to_string(n));
        Settings::SetInt("counter", n);
        writer.Frame();
        if (ready[1] >= 0 && write(ready[1], "x", 1) == 1) {
          close(ready[1]);
          ready[1] = -1;
        }
      }
    }
    // The parent drops its copy of the write end; if the child dies early, read then returns 0 and
    // the assertion fails instead of blocking.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // Waits 0 to 2999 microseconds so that the kills land at different points of the child's
    // frame.
    usleep(static_cast<useconds_t>(random() % 3000));
    kill(child, SIGKILL);
    int status = 0;
    // The child must be reaped before the file is examined: only then is it certain to have
    // stopped writing and released its locks.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    {
      // The inner scope closes this connection before the reader world opens the same file.
      RawDatabase disk(DatabaseFile());
      ASSERT_EQ(disk.Scalar("PRAGMA integrity_check"), "ok") << "round " << round;
    }
    World reader(OptionsWithDataDir(dir.path()));
    int counter = Settings::GetInt("counter");
    // Carried over from the previous round, so a commit that was visible once may not vanish after
    // a later kill.
    ASSERT_GE(counter, last) << "round " << round;
    ASSERT_GT(counter, 0);
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(Settings::GetInt("key" + std::to_string(k)), counter) << "round " << round;
    ASSERT_EQ(Settings::GetString("text"), std::to_string(counter));
    ASSERT_EQ(Log::Count(LogLevel::Error), 0);
    last = counter;
  }
}

}  // namespace
}  // namespace engine::testing
