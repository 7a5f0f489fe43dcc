#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/StoreTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind the settings store, the save store and the engine's own
// persisted switches. Opening loads every table; Commit writes the changes of all
// tables in one transaction. A file that is not a readable database is moved aside
// and replaced by a fresh one; a failed commit leaves the changes pending.
class StoreDatabase {
 public:
  StoreDatabase() = default;
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  // Opens (or creates) the file and fills the tables. False when no database could be
  // used at all; the tables then live in memory only.
  bool Open(const std::string& path, const std::vector<StoreTable*>& tables);
  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  // Writes the pending changes of the dirty tables; true when nothing is pending anymore.
  bool Commit(const std::vector<StoreTable*>& tables);
  void Close();
  // How long a commit waits for another connection holding the file (0: not at all).
  void SetWaitOnBusy(int milliseconds);
  // The file a corrupt database was moved to during Open (empty when none was).
  const std::string& movedAsidePath() const { return movedAside_; }

 private:
  enum class OpenResult { Ok, Corrupt, Failed };

  OpenResult TryOpen(const std::vector<StoreTable*>& tables, std::string& error);
  bool Exec(const char* sql, std::string& error);
  bool CheckIntegrity(std::string& error);
  bool CreateTable(const std::string& table, std::string& error);
  bool LoadTable(StoreTable& table, std::string& error);
  bool WriteTable(const StoreTable& table, std::string& error);
  void MoveAside();

  struct TableStatements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;
  };
  TableStatements* StatementsFor(const std::string& table, std::string& error);

  sqlite3* db_ = nullptr;
  std::vector<std::pair<std::string, TableStatements>> statements_;
  std::string path_;
  std::string movedAside_;
  std::string lastCommitError_;
};

}  // namespace engine
