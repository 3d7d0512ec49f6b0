#include "engine/store/StoreDatabase.h"

#include <cmath>
#include <limits>

#include <sqlite3.h>

#include "engine/store/ChecksumVfs.h"
#include "engine/store/PageChecksum.h"
#include "engine/store/StoreFileCheck.h"
#include "engine/store/StoreFiles.h"

namespace engine {

namespace {

// No column type on value: SQLite then keeps each value as bound (INTEGER, REAL, TEXT),
// which is how a setting remembers its type.
constexpr const char* kSchema =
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

// A row whose value this build cannot represent (a type or range written by something
// else) is skipped, so the key reads as missing.
std::optional<SettingValue> columnValue(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 number = sqlite3_column_int64(statement, index);
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
      return SettingValue(static_cast<int>(number));
    }
    case SQLITE_FLOAT: {
      const auto real = static_cast<float>(sqlite3_column_double(statement, index));
      if (!std::isfinite(real)) return std::nullopt;
      return SettingValue(real);
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
      return SettingValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, index))));
    }
    default: return std::nullopt;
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

}  // namespace

StoreDatabase::StoreDatabase(sqlite3* db) : db_(db) {}

StoreDatabase::~StoreDatabase() {
  sqlite3_finalize(put_);
  sqlite3_finalize(erase_);
  sqlite3_finalize(eraseAll_);
  sqlite3_close(db_);
}

StoreDatabase::Opened StoreDatabase::open(const std::filesystem::path& file) {
  Opened opened;
  sqlite3* db = nullptr;
  const int openResult = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, kChecksumVfsName);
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
  int result = queryText(db, "PRAGMA journal_mode=WAL", text);
  if (result != SQLITE_OK) return fail(classify(result), errorText(db, result));
  if (text != "wal") return fail(Failure::Unavailable, "cannot keep a WAL (journal mode " + text + ")");
  result = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) return fail(classify(result), errorText(db, result));
  result = queryText(db, "PRAGMA quick_check", text);
  if (result != SQLITE_OK) return fail(classify(result), errorText(db, result));
  if (text != "ok") return fail(Failure::Damaged, "quick_check: " + text);

  sqlite3_stmt* load = nullptr;
  const auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  };
  result = prepare("SELECT key, value FROM settings", &load);
  if (result == SQLITE_OK) {
    result = prepare("INSERT INTO settings(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     &database->put_);
  }
  if (result == SQLITE_OK) result = prepare("DELETE FROM settings WHERE key = ?1", &database->erase_);
  if (result == SQLITE_OK) result = prepare("DELETE FROM settings", &database->eraseAll_);
  if (result != SQLITE_OK) {
    sqlite3_finalize(load);
    // A sound SQLite file whose schema is not ours cannot hold settings either.
    const Failure failure = (result & 0xff) == SQLITE_ERROR ? Failure::Damaged : classify(result);
    return fail(failure, errorText(db, result));
  }
  while ((result = sqlite3_step(load)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(load, 0));
    std::optional<SettingValue> value = columnValue(load, 1);
    if (key == nullptr || !value) continue;
    opened.entries.push_back({std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(load, 0))),
                              std::move(*value)});
  }
  sqlite3_finalize(load);
  if (result != SQLITE_DONE) return fail(classify(result), errorText(db, result));
  opened.database = std::move(database);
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
  const int openResult =
      sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kChecksumVfsName);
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
  bindText(put_, 1, key);
  bindValue(put_, 2, value);
  return commit(put_);
}

bool StoreDatabase::erase(std::string_view key) {
  bindText(erase_, 1, key);
  return commit(erase_);
}

bool StoreDatabase::eraseAll() { return commit(eraseAll_); }

bool StoreDatabase::checkpoint() {
  const int result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (result == SQLITE_OK) return true;
  lastError_ = sqlite3_errmsg(db_);
  return false;
}

bool StoreDatabase::commit(sqlite3_stmt* statement) {
  const int result = sqlite3_step(statement);
  if (result != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (result == SQLITE_DONE) return true;
  // A failed statement in autocommit mode rolls itself back; a failed commit may leave
  // the transaction open, and it must not carry into the next write.
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

}  // namespace engine
