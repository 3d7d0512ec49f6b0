#include "engine/store/StoreDatabase.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <sqlite3.h>

#include "engine/store/ChecksumVfs.h"
#include "engine/store/PageChecksum.h"
#include "engine/store/StoreCheckpointer.h"
#include "engine/store/StoreFileCheck.h"
#include "engine/store/StoreFiles.h"

namespace engine {

namespace {

// No column type on value: SQLite then keeps each value as bound (INTEGER, REAL, TEXT),
// which is how a setting remembers its type. The new file is written with full syncs, so
// it is whole on the disk before it is renamed into place.
constexpr const char* kSchema =
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA journal_mode=WAL;";

std::string errorText(sqlite3* db, int code) {
  return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

StoreDatabase::Failure classify(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? StoreDatabase::Failure::Damaged
                                                              : StoreDatabase::Failure::Unavailable;
}

// Runs a statement that yields one text row (a pragma) and returns its result code.
int queryText(sqlite3* db, const char* sql, std::string& text) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (result == SQLITE_OK) {
    result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
      const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      text = column != nullptr ? column : "";
      result = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return result;
}

// Text is bound without copying: every statement runs right after binding, and its
// bindings are cleared before the caller's string can go away.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* statement, int index, const SettingValue& value) {
  if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int(statement, index, *number);
  if (const float* real = std::get_if<float>(&value)) return sqlite3_bind_double(statement, index, *real);
  return bindText(statement, index, std::get<std::string>(value));
}

// Adds the row's key and value to entries. A row whose value this build cannot represent
// (a type or range written by something else) is skipped, so the key reads as missing.
// The value is set in place: GCC mistakes a variant moved through an optional for an
// uninitialised one.
void addEntry(std::vector<SettingsStore::Entry>& entries, sqlite3_stmt* statement) {
  const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  if (key == nullptr) return;
  const auto addKey = [&]() -> SettingValue& {
    SettingsStore::Entry& entry = entries.emplace_back();
    entry.key.assign(key, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    return entry.value;
  };
  switch (sqlite3_column_type(statement, 1)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 number = sqlite3_column_int64(statement, 1);
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return;
      addKey().emplace<int>(static_cast<int>(number));
      return;
    }
    case SQLITE_FLOAT: {
      const auto real = static_cast<float>(sqlite3_column_double(statement, 1));
      if (!std::isfinite(real)) return;
      addKey().emplace<float>(real);
      return;
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, 1));
      addKey().emplace<std::string>(text != nullptr ? text : "", text != nullptr ? size : 0);
      return;
    }
    default: return;
  }
}

std::string setUpNewStore(sqlite3* db) {
  const std::string pageSize = "PRAGMA page_size=" + std::to_string(kPageSize);
  if (sqlite3_exec(db, pageSize.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
  // Takes effect only before the first page is written; findFileDamage confirms it did.
  int reserve = static_cast<int>(kPageReserveBytes);
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve) != SQLITE_OK) {
    return "cannot reserve room for page checksums";
  }
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
  return {};
}

int prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
}

}  // namespace

StoreDatabase::StoreDatabase(sqlite3* db) : db_(db) {}

StoreDatabase::~StoreDatabase() {
  // A flush still running finishes before the connection closes, which copies in the rest.
  checkpointer_.reset();
  sqlite3_finalize(put_);
  sqlite3_finalize(erase_);
  sqlite3_finalize(eraseAll_);
  sqlite3_close(db_);
}

StoreDatabase::Opened StoreDatabase::openConnection(const std::filesystem::path& file, bool exclusive) {
  Opened opened;
  sqlite3* db = nullptr;
  const int openResult =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, kChecksumVfsName);
  auto database = std::unique_ptr<StoreDatabase>(new StoreDatabase(db));
  // On failure the connection must not checkpoint while closing: a damaged file is
  // moved aside with its WAL exactly as found.
  auto fail = [&](Failure failure, std::string reason) {
    if (db != nullptr) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    opened.failure = failure;
    opened.reason = std::move(reason);
    return std::move(opened);
  };
  if (openResult != SQLITE_OK) return fail(classify(openResult), errorText(db, openResult));
  sqlite3_extended_result_codes(db, 1);

  std::string text;
  int result = SQLITE_OK;
  // Held before the first read, the lock keeps the WAL's index in the connection's own
  // memory instead of the shared-memory file, which a full disk cannot grow.
  if (exclusive) result = queryText(db, "PRAGMA locking_mode=EXCLUSIVE", text);
  if (result != SQLITE_OK) return fail(classify(result), errorText(db, result));
  result = queryText(db, "PRAGMA journal_mode=WAL", text);
  if (result != SQLITE_OK) return fail(classify(result), errorText(db, result));
  if (text != "wal") return fail(Failure::Unavailable, "cannot keep a WAL (journal mode " + text + ")");
  result = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) return fail(classify(result), errorText(db, result));
  // The pages have passed their checksums; this checks what they say (b-tree structure,
  // keys in order and unique) after the WAL is replayed over them.
  result = queryText(db, "PRAGMA integrity_check", text);
  if (result != SQLITE_OK) return fail(classify(result), errorText(db, result));
  if (text != "ok") return fail(Failure::Damaged, "integrity check: " + text);

  sqlite3_stmt* load = nullptr;
  result = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &load, nullptr);
  if (result != SQLITE_OK) {
    // A sound SQLite file whose schema is not ours cannot hold settings either.
    const Failure failure = (result & 0xff) == SQLITE_ERROR ? Failure::Damaged : classify(result);
    return fail(failure, errorText(db, result));
  }
  while ((result = sqlite3_step(load)) == SQLITE_ROW) addEntry(opened.entries, load);
  sqlite3_finalize(load);
  if (result != SQLITE_DONE) return fail(classify(result), errorText(db, result));
  if (sqlite3_db_readonly(db, "main") == 1) return fail(Failure::ReadOnly, "the file is read-only");

  result = prepare(db,
                   "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                   &database->put_);
  if (result == SQLITE_OK) result = prepare(db, "DELETE FROM settings WHERE key = ?1", &database->erase_);
  if (result == SQLITE_OK) result = prepare(db, "DELETE FROM settings", &database->eraseAll_);
  if (result != SQLITE_OK) return fail(classify(result), errorText(db, result));

  // Replaces SQLite's own automatic checkpoint, which would sync in the middle of a write
  // every thousand pages; finishWrite does it far less often.
  sqlite3_wal_hook(db, onWalCommit, database.get());
  // Whatever a crash left in the WAL goes into the file now, while the game is loading,
  // rather than during play; should it fail, the WAL keeps it.
  (void)database->checkpoint();
  StoreDatabase* self = database.get();
  database->checkpointer_ =
      std::make_unique<StoreCheckpointer>(database->connection_, [self] { return self->checkpointLocked(); });
  opened.database = std::move(database);
  return opened;
}

StoreDatabase::Opened StoreDatabase::open(const std::filesystem::path& file) {
  Opened opened = openConnection(file, false);
  if (opened.database || opened.failure != Failure::Unavailable) return opened;
  // A full disk refuses the shared memory a WAL is opened with, and the player's progress
  // would look gone; without it the file still opens, and saves again once there is room.
  Opened alone = openConnection(file, true);
  if (alone.database || alone.failure == Failure::ReadOnly) return alone;
  return opened;
}

std::string StoreDatabase::create(const std::filesystem::path& file) {
  std::filesystem::path temporary = file;
  temporary += ".new";
  removeStoreFiles(temporary);
  // Without their database these can only be leftovers; SQLite would replay an old WAL
  // into the new file.
  removeStoreSidecars(file);

  sqlite3* db = nullptr;
  const int openResult = sqlite3_open_v2(temporary.c_str(), &db,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                                         kChecksumVfsName);
  std::string reason = openResult == SQLITE_OK ? setUpNewStore(db) : errorText(db, openResult);
  if (sqlite3_close(db) != SQLITE_OK && reason.empty()) reason = "cannot close the new file";
  if (reason.empty()) {
    if (std::optional<std::string> damage = findFileDamage(temporary)) reason = "the new file is unsound: " + *damage;
  }
  if (reason.empty()) {
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) reason = error.message();
  }
  if (!reason.empty()) {
    removeStoreFiles(temporary);
    return reason;
  }
  syncFolder(file.parent_path());
  return {};
}

bool StoreDatabase::put(std::string_view key, const SettingValue& value) {
  const std::lock_guard lock(connection_);
  bindText(put_, 1, key);
  bindValue(put_, 2, value);
  return finishWrite(step(put_));
}

bool StoreDatabase::erase(std::string_view key) {
  const std::lock_guard lock(connection_);
  bindText(erase_, 1, key);
  return finishWrite(step(erase_));
}

bool StoreDatabase::eraseAll() {
  const std::lock_guard lock(connection_);
  return finishWrite(step(eraseAll_));
}

bool StoreDatabase::replaceAll(const std::map<std::string, SettingValue, std::less<>>& values) {
  const std::lock_guard lock(connection_);
  if (!exec("BEGIN IMMEDIATE")) return finishWrite(false);
  bool written = step(eraseAll_);
  for (auto entry = values.begin(); written && entry != values.end(); ++entry) {
    bindText(put_, 1, entry->first);
    bindValue(put_, 2, entry->second);
    written = step(put_);
  }
  return finishWrite(written && exec("COMMIT"));
}

void StoreDatabase::requestCheckpoint() { checkpointer_->request(); }

void StoreDatabase::waitForCheckpoints() { checkpointer_->wait(); }

CheckpointNews StoreDatabase::takeCheckpointNews() { return checkpointer_->takeNews(); }

bool StoreDatabase::checkpointRunning() const { return checkpointer_->busy(); }

bool StoreDatabase::checkpoint() {
  const std::lock_guard lock(connection_);
  std::optional<std::string> failure = checkpointLocked();
  if (failure) lastError_ = std::move(*failure);
  return !failure;
}

std::optional<std::string> StoreDatabase::checkpointLocked() {
  const int result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (result != SQLITE_OK) return std::string(sqlite3_errmsg(db_));
  walFrames_ = 0;
  return std::nullopt;
}

int StoreDatabase::onWalCommit(void* self, sqlite3*, const char*, int frames) {
  static_cast<StoreDatabase*>(self)->walFrames_ = frames;
  return SQLITE_OK;
}

bool StoreDatabase::step(sqlite3_stmt* statement) {
  const int result = sqlite3_step(statement);
  if (result != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result == SQLITE_DONE;
}

bool StoreDatabase::exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  lastError_ = sqlite3_errmsg(db_);
  return false;
}

bool StoreDatabase::finishWrite(bool written) {
  if (!written) {
    // A failed statement in autocommit mode rolls itself back; a failed commit may leave
    // the transaction open, and it must not carry into the next write.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  // The write is committed either way; a checkpoint that fails is tried again next time.
  if (walFrames_ >= kWalLimitFrames) {
    (void)checkpointLocked();
  } else if (walFrames_ >= kWalCheckpointFrames && !checkpointRunning()) {
    requestCheckpoint();
  }
  return true;
}

}  // namespace engine
