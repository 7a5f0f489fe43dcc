/*
 * Checks that whole records written through SaveStore come back intact in a later world on the
 * same data directory, and that unreadable ones are reported and treated as absent. LevelRecord,
 * with its nested GoalEntry list, is the sample: Reflect ties field names to members, and the
 * registered Goal names let the enum be read from text. Tests that imitate a relaunch end one
 * World in an inner scope and build another on the same TempDir.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/EnumNames.h"
#include "engine/data/Reflector.h"
#include "engine/platform/SaveStore.h"
#include "engine/platform/Settings.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine::testing {
namespace {

enum class Goal { Score = 0, CollectBlue = 1, CollectRed = 2 };

// Nested inside LevelRecord::goals, so the tests cover a list of reflected structs and an enum
// field, not just plain values.
struct GoalEntry {
  Goal kind = Goal::Score;
  int amount = 0;
  static void Reflect(Reflector<GoalEntry>& r) {
    r.Field("kind", &GoalEntry::kind);
    r.Field("amount", &GoalEntry::amount);
  }
};

// The initial values matter: a field absent from the stored text keeps them, which
// MissingFieldsKeepTheirDefaults relies on.
struct LevelRecord {
  int moves = 20;
  std::string difficulty = "Easy";
  float bonus = 1.5f;
  std::vector<GoalEntry> goals;
  static void Reflect(Reflector<LevelRecord>& r) {
    r.Field("moves", &LevelRecord::moves);
    r.Field("difficulty", &LevelRecord::difficulty);
    r.Field("bonus", &LevelRecord::bonus);
    r.Field("goals", &LevelRecord::goals);
  }
};

class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test, so one process may register the same names repeatedly.
    RegisterEnum<Goal>({{"Score", Goal::Score}, {"CollectBlue", Goal::CollectBlue}, {"CollectRed", Goal::CollectRed}});
  }
  // As a fixture member the directory is destroyed after the worlds local to a test body, and
  // every test starts with an empty one.
  TempDir dir;
};

TEST_F(SaveStoreTest, ARecordSurvivesTheLaunch) {
  // Every field differs from its default, so a field that was not restored would show up as 20,
  // "Easy", 1.5 or an empty list.
  LevelRecord saved;
  saved.moves = 14;
  saved.difficulty = "Boss";
  saved.bonus = 0.1f;
  saved.goals = {{Goal::CollectRed, 30}, {Goal::Score, 2500}};
  {
    World world(OptionsWithDataDir(dir.path()));
    EXPECT_FALSE(SaveStore::KeyExists("SavedLevel"));
    EXPECT_FALSE(SaveStore::Load<LevelRecord>("SavedLevel").has_value());
    SaveStore::Save("SavedLevel", saved);
    EXPECT_TRUE(SaveStore::KeyExists("SavedLevel"));
    world.Step();
  }
  World world(OptionsWithDataDir(dir.path()));
  ASSERT_TRUE(SaveStore::KeyExists("SavedLevel"));
  std::optional<LevelRecord> loaded = SaveStore::Load<LevelRecord>("SavedLevel");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->moves, 14);
  EXPECT_EQ(loaded->difficulty, "Boss");
  // Compared exactly on purpose: 0.1f has no finite short binary form, so the stored form must
  // carry enough digits to give back the same float.
  EXPECT_EQ(loaded->bonus, 0.1f);
  ASSERT_EQ(loaded->goals.size(), 2u);
  EXPECT_EQ(loaded->goals[0].kind, Goal::CollectRed);
  EXPECT_EQ(loaded->goals[0].amount, 30);
  EXPECT_EQ(loaded->goals[1].kind, Goal::Score);
  EXPECT_EQ(loaded->goals[1].amount, 2500);
  EXPECT_FALSE(Settings::HasKey("SavedLevel")) << "records and settings are apart";
}

TEST_F(SaveStoreTest, DeletingARecordLastsAndLeavesTheOthers) {
  {
    World world(OptionsWithDataDir(dir.path()));
    SaveStore::Save("SavedLevel", LevelRecord{});
    SaveStore::Save("Other", LevelRecord{});
    // The records get a full frame before the deletion, while the deletion gets none. It therefore
    // has to last through the world's destruction alone.
    world.Step();
    SaveStore::DeleteKey("SavedLevel");
    EXPECT_FALSE(SaveStore::KeyExists("SavedLevel"));
  }
  World world(OptionsWithDataDir(dir.path()));
  EXPECT_FALSE(SaveStore::KeyExists("SavedLevel"));
  EXPECT_TRUE(SaveStore::KeyExists("Other"));
}

// Clearing the settings must not reach the records, even though both are kept under the same data
// directory.
TEST_F(SaveStoreTest, SettingsDeleteAllLeavesRecords) {
  World world(OptionsWithDataDir(dir.path()));
  SaveStore::Save("SavedLevel", LevelRecord{});
  Settings::DeleteAll();
  EXPECT_TRUE(SaveStore::KeyExists("SavedLevel"));
}

TEST_F(SaveStoreTest, ARecordThatNoLongerParsesReadsAsMissing) {
  struct Case {
    const char* name;
    const char* text;
    const char* logged;
  };
  // Each row gives the stored text and a fragment the error log must contain, so the message has
  // to point at the cause: the field, the enum name or, for a non-object, the record's key.
  const Case cases[] = {
      {"broken JSON", "{\"moves\": 14,", "not valid JSON"},
      {"wrong value type", "{\"moves\": \"many\"}", "moves"},
      {"unknown enum name", "{\"goals\": [{\"kind\": \"CollectPurple\", \"amount\": 3}]}", "CollectPurple"},
      {"unknown field", "{\"movesLeft\": 3}", "movesLeft"},
      {"not an object", "[1, 2]", "SavedLevel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world(OptionsWithDataDir(dir.path()));
    // SaveText stores the string as given, which lets the test plant text that Save would not
    // produce from a LevelRecord. The directory is shared by the loop, so it also replaces the
    // text of the previous case.
    SaveStore::SaveText("SavedLevel", c.text);
    EXPECT_FALSE(SaveStore::Load<LevelRecord>("SavedLevel").has_value());
    EXPECT_TRUE(world.Logged(LogLevel::Error, "The saved record \"SavedLevel\" cannot be read"));
    EXPECT_TRUE(world.Logged(LogLevel::Error, c.logged));
    // A failed load must not erase or rewrite the record; the original text stays retrievable.
    EXPECT_EQ(SaveStore::LoadText("SavedLevel"), std::string(c.text)) << "the stored text is left alone";
  }
}

TEST_F(SaveStoreTest, MissingFieldsKeepTheirDefaults) {
  World world(OptionsWithDataDir(dir.path()));
  // Missing fields are accepted while unknown ones are rejected: {"moves": 3} loads with
  // difficulty "Easy", but "movesLeft" in the test above makes the whole load fail.
  SaveStore::SaveText("SavedLevel", "{\"moves\": 3}");
  std::optional<LevelRecord> loaded = SaveStore::Load<LevelRecord>("SavedLevel");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->moves, 3);
  EXPECT_EQ(loaded->difficulty, "Easy");
}

}  // namespace
}  // namespace engine::testing
