/*
 * Keeps the contents of StoreTable objects in a SQLite file. Open runs TryOpen, which sets up the
 * connection, checks the file and loads each table. If the file is judged unreadable it is moved
 * aside and TryOpen runs once more; if no attempt succeeds, the tables start empty. Commit writes
 * what the tables report as changed, through prepared statements cached per table. Errors travel
 * as text, while the SQLite code alone decides between Corrupt and Failed.
 */
#include "engine/platform/StoreDatabase.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"

namespace engine {

namespace {

// Failures that mean the file itself cannot be read as our database.
bool IsUnreadable(int code, const std::string& path) {
  // Extended codes carry the primary code in their low byte, so 266, a read error, becomes 266 &
  // 0xff = 10, which is SQLITE_IOERR. A busy or locked file falls to the default: it is in use,
  // not damaged, and must stay where it is.
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:  // a table of another shape
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return true;
    // An existing file that cannot be opened is in the way and counts as unreadable; with no file
    // there, as when its directory is missing, moving aside would not help.
    case SQLITE_CANTOPEN: {
      std::error_code ec;
      return std::filesystem::exists(path, ec);
    }
    default:
      return false;
  }
}

std::string Describe(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return text + " (code " + std::to_string(code) + ")";
}

// Names the moved-aside copy of a corrupt file by when it happened.
std::string TimeStamp() { return WallClock::Now("%Y%m%d-%H%M%S", false); }

class Query {
 public:
  Query(sqlite3* db, const std::string& sql) { code_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr); }
  ~Query() { sqlite3_finalize(stmt_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  int code() const { return code_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = SQLITE_OK;
};

}  // namespace

StoreDatabase::~StoreDatabase() { Close(); }

bool StoreDatabase::Open(const std::string& path, const std::vector<StoreTable*>& tables) {
  path_ = path;
  std::string error;
  OpenResult result = TryOpen(tables, error);
  if (result == OpenResult::Corrupt) {
    Close();
    MoveAside();
    Log::Error("Settings database " + path_ + " could not be read (" + error + "); moved it to " +
               (movedAside_.empty() ? std::string("nowhere") : movedAside_) + " and started a fresh one");
    result = TryOpen(tables, error);
  }
  if (result == OpenResult::Ok) return true;
  Close();
  // A failed attempt may have filled some tables before it stopped, so all are emptied to give a
  // known state.
  for (StoreTable* table : tables) table->Reset({});
  Log::Error("Settings database " + path_ + " cannot be used (" + error +
             "); values are kept in memory only for this launch");
  return false;
}

StoreDatabase::OpenResult StoreDatabase::TryOpen(const std::vector<StoreTable*>& tables, std::string& error) {
  // SQLITE_OPEN_NOMUTEX drops the connection's own lock, so only one thread at a time may use it.
  // A damaged file often passes this call, since SQLite reads it only when the first statement
  // needs it.
  int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
  auto fail = [&](int rc) {
    if (error.empty()) error = Describe(db_, rc);
    Close();
    return IsUnreadable(rc, path_) ? OpenResult::Corrupt : OpenResult::Failed;
  };
  if (code != SQLITE_OK) return fail(code);
  sqlite3_extended_result_codes(db_, 1);
  // Another launch may hold the file briefly while opening; frames later never wait.
  sqlite3_busy_timeout(db_, 1000);
  error.clear();
  if (!Exec("PRAGMA journal_mode=WAL", error) || !Exec("PRAGMA synchronous=NORMAL", error)) {
    return fail(sqlite3_extended_errcode(db_));
  }
  // Damage shows up as a result row, not as an SQLite error, so the code has to be given here; the
  // connection's own could read as success.
  if (!CheckIntegrity(error)) return fail(SQLITE_CORRUPT);
  for (StoreTable* table : tables) {
    if (!CreateTable(table->name(), error) || !LoadTable(*table, error)) return fail(sqlite3_extended_errcode(db_));
  }
  sqlite3_busy_timeout(db_, 0);
  return OpenResult::Ok;
}

bool StoreDatabase::Exec(const char* sql, std::string& error) {
  char* message = nullptr;
  int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (code == SQLITE_OK) return true;
  error = std::string(message ? message : sqlite3_errstr(code)) + " (code " + std::to_string(code) + ")";
  sqlite3_free(message);
  return false;
}

bool StoreDatabase::CheckIntegrity(std::string& error) {
  Query query(db_, "PRAGMA quick_check");
  if (query.code() != SQLITE_OK) {
    error = Describe(db_, query.code());
    return false;
  }
  int code = sqlite3_step(query.get());
  if (code != SQLITE_ROW) {
    error = Describe(db_, code);
    return false;
  }
  const unsigned char* text = sqlite3_column_text(query.get(), 0);
  std::string answer = text ? reinterpret_cast<const char*>(text) : "";
  if (answer == "ok") return true;
  error = "integrity check failed: " + answer;
  return false;
}

bool StoreDatabase::CreateTable(const std::string& table, std::string& error) {
  // An existing table is left alone, whatever its columns; a mismatch comes out when LoadTable
  // prepares its SELECT. The value column has no declared type, so SQLite stores each value as it
  // was bound, and the text 12 does not turn into a number.
  std::string sql = "CREATE TABLE IF NOT EXISTS " + table +
                    " (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
  return Exec(sql.c_str(), error);
}

bool StoreDatabase::LoadTable(StoreTable& table, std::string& error) {
  Query query(db_, "SELECT key, type, value FROM " + table.name());
  if (query.code() != SQLITE_OK) {
    error = Describe(db_, query.code());
    return false;
  }
  // Rows gather in a local map and reach the table only after SQLITE_DONE, so a read that breaks
  // off leaves the table as it was.
  std::map<std::string, StoreValue> values;
  sqlite3_stmt* stmt = query.get();
  int code;
  while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
    const void* keyBytes = sqlite3_column_blob(stmt, 0);
    std::string key = keyBytes ? std::string(static_cast<const char*>(keyBytes),
                                             static_cast<size_t>(sqlite3_column_bytes(stmt, 0)))
                               : std::string();
    // The numbers of StoreValue::Type are what the file holds, so renumbering them would misread
    // existing data.
    switch (sqlite3_column_int(stmt, 1)) {
      case static_cast<int>(StoreValue::Type::Int):
        values[key] = StoreValue::Int(sqlite3_column_int64(stmt, 2));
        break;
      case static_cast<int>(StoreValue::Type::Float):
        values[key] = StoreValue::Float(sqlite3_column_double(stmt, 2));
        break;
      case static_cast<int>(StoreValue::Type::String): {
        const void* blob = sqlite3_column_blob(stmt, 2);
        size_t size = static_cast<size_t>(sqlite3_column_bytes(stmt, 2));
        values[key] = StoreValue::String(blob ? std::string(static_cast<const char*>(blob), size) : std::string());
        break;
      }
      default:
        Log::Error("Settings database " + path_ + ": key \"" + key + "\" in table " + table.name() +
                   " has an unknown value type; ignored");
    }
  }
  if (code != SQLITE_DONE) {
    error = Describe(db_, code);
    return false;
  }
  table.Reset(std::move(values));
  return true;
}

// Prepares the three statements on first use of a table and hands out the cached set afterwards.
// The pointer leads into a vector that may grow on the next call with a new table, so it must not
// be kept.
StoreDatabase::TableStatements* StoreDatabase::StatementsFor(const std::string& table, std::string& error) {
  for (auto& [name, statements] : statements_) {
    if (name == table) return &statements;
  }
  TableStatements s;
  std::string upsert = "INSERT INTO " + table +
                       " (key, type, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  std::string remove = "DELETE FROM " + table + " WHERE key = ?1";
  std::string clear = "DELETE FROM " + table;
  int code = sqlite3_prepare_v3(db_, upsert.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s.upsert, nullptr);
  if (code == SQLITE_OK) code = sqlite3_prepare_v3(db_, remove.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s.remove, nullptr);
  if (code == SQLITE_OK) code = sqlite3_prepare_v3(db_, clear.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s.clear, nullptr);
  if (code != SQLITE_OK) {
    error = Describe(db_, code);
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.remove);
    sqlite3_finalize(s.clear);
    return nullptr;
  }
  statements_.emplace_back(table, s);
  return &statements_.back().second;
}

namespace {

// The statements are reused, so the reset comes after success and failure alike; SQLite refuses
// new bindings on a statement that was stepped and not reset.
bool Run(sqlite3* db, sqlite3_stmt* stmt, std::string& error) {
  int code = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (code == SQLITE_DONE) return true;
  error = Describe(db, code);
  return false;
}

void BindValue(sqlite3_stmt* stmt, const StoreValue& value) {
  sqlite3_bind_int(stmt, 2, static_cast<int>(value.type));
  switch (value.type) {
    case StoreValue::Type::Int:
      sqlite3_bind_int64(stmt, 3, value.integer);
      break;
    case StoreValue::Type::Float:
      sqlite3_bind_double(stmt, 3, value.real);
      break;
    case StoreValue::Type::String:
      sqlite3_bind_text64(stmt, 3, value.text.data(), value.text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
  }
}

}  // namespace

bool StoreDatabase::WriteTable(const StoreTable& table, std::string& error) {
  TableStatements* s = StatementsFor(table.name(), error);
  if (!s) return false;
  // Clearing has to come first: after DeleteAll and then Set of key a, the clear empties the table
  // and the upsert puts a back. The other order would lose a.
  if (table.clearAll() && !Run(db_, s->clear, error)) return false;
  for (const std::string& key : table.touched()) {
    const StoreValue* value = table.Find(key);
    sqlite3_stmt* stmt = value ? s->upsert : s->remove;
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (value) BindValue(stmt, *value);
    if (!Run(db_, stmt, error)) return false;
  }
  return true;
}

bool StoreDatabase::Commit(const std::vector<StoreTable*>& tables) {
  bool pending = false;
  for (StoreTable* table : tables) pending = pending || table->dirty();
  if (!pending) return true;
  if (!db_) return false;
  std::string error;
  // Takes the write lock up front, so a busy file is noticed before any row is written.
  bool ok = Exec("BEGIN IMMEDIATE", error);
  for (StoreTable* table : tables) {
    if (ok && table->dirty()) ok = WriteTable(*table, error);
  }
  if (ok) ok = Exec("COMMIT", error);
  if (!ok) {
    std::string ignored;
    // No transaction is open if BEGIN failed or SQLite has already rolled back by itself, and
    // ROLLBACK would then be an error of its own.
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK", ignored);
    // One line per kind of failure, not one per frame while it lasts.
    if (error != lastCommitError_) {
      Log::Error("Could not save settings to " + path_ + ": " + error + "; keeping the changes to retry");
    }
    lastCommitError_ = error;
    return false;
  }
  if (!lastCommitError_.empty()) Log::Info("Settings saved to " + path_ + " again");
  lastCommitError_.clear();
  for (StoreTable* table : tables) table->MarkCommitted();
  return true;
}

void StoreDatabase::SetWaitOnBusy(int milliseconds) {
  if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

void StoreDatabase::MoveAside() {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string target = path_ + ".corrupt-" + TimeStamp();
  // Two files moved within one second would share a name, so the second gets the suffix -2, the
  // next -3.
  for (int n = 2; fs::exists(target, ec); ++n) target = path_ + ".corrupt-" + TimeStamp() + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    Log::Error("Could not move " + path_ + " aside: " + ec.message());
    return;
  }
  movedAside_ = target;
  // The journal files belong to the old file; a fresh database must not pick them up.
  fs::rename(path_ + "-wal", target + "-wal", ec);
  fs::remove(path_ + "-shm", ec);
}

// Can run more than once, as it does when TryOpen fails and Open or the destructor closes again:
// the list is emptied and db_ set to null. Cached statements are finalized before the connection
// they belong to.
void StoreDatabase::Close() {
  for (auto& [name, s] : statements_) {
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.remove);
    sqlite3_finalize(s.clear);
  }
  statements_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace engine
