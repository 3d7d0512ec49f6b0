#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/store/ChecksumVfs.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreFileCheck.h"
#include "engine/store/StoreFiles.h"

namespace engine {

namespace {

constexpr std::string_view kSubsystem = "store";
constexpr std::string_view kNotSaved = "; settings will not be saved this run";

// Built by appending: GCC 12 at -O3 warns falsely about a literal added in front of a string.
std::string quoted(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 2);
  result += '"';
  result += text;
  result += '"';
  return result;
}

std::string quoted(const std::filesystem::path& file) { return quoted(std::string_view(file.native())); }

// An open database (or, for a read-only file, just its values) and the one line to log
// about it, if any.
struct Attempt {
  StoreDatabase::Opened opened;
  std::string warning;
};

Attempt unusable(const std::filesystem::path& file, const std::string& reason) {
  return {{}, "cannot use settings file " + quoted(file) + " (" + reason + ")" + std::string(kNotSaved)};
}

// What to do with a file that opened, or failed to for a reason other than damage.
Attempt settle(const std::filesystem::path& file, StoreDatabase::Opened opened) {
  if (opened.database) return {std::move(opened), {}};
  if (opened.failure == StoreDatabase::Failure::ReadOnly) {
    std::string warning =
        "settings file " + quoted(file) + " is read-only; its settings are loaded but changes will not be saved" +
        " this run";
    return {std::move(opened), std::move(warning)};
  }
  return unusable(file, opened.reason);
}

Attempt replaceDamaged(const std::filesystem::path& file, const std::string& damage) {
  const std::optional<std::filesystem::path> aside = moveStoreAside(file);
  if (!aside) {
    return {{}, "settings file " + quoted(file) + " is damaged (" + damage + ") and cannot be moved aside" +
                    std::string(kNotSaved)};
  }
  const std::string notice =
      "settings file " + quoted(file) + " is damaged (" + damage + "); moved it to " + quoted(*aside);
  if (const std::string failure = StoreDatabase::create(file); !failure.empty()) {
    return {{}, notice + ", but cannot create a new one (" + failure + ")" + std::string(kNotSaved)};
  }
  StoreDatabase::Opened opened = StoreDatabase::open(file);
  if (!opened.database) {
    return {{}, notice + ", but cannot open the new one (" + opened.reason + ")" + std::string(kNotSaved)};
  }
  return {std::move(opened), notice + " and started from defaults"};
}

Attempt attach(const std::filesystem::path& file) {
  if (!registerChecksumVfs()) return unusable(file, "SQLite has no file system to wrap");
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    if (const std::string failure = StoreDatabase::create(file); !failure.empty()) return unusable(file, failure);
  } else if (status.type() != std::filesystem::file_type::regular) {
    return unusable(file, error ? error.message() : "not a regular file");
  } else if (std::optional<std::string> damage = findFileDamage(file)) {
    return replaceDamaged(file, *damage);
  }
  StoreDatabase::Opened opened = StoreDatabase::open(file);
  if (!opened.database && opened.failure == StoreDatabase::Failure::Damaged) {
    return replaceDamaged(file, opened.reason);
  }
  return settle(file, std::move(opened));
}

template <typename T>
const T* find(const std::map<std::string, SettingValue, std::less<>>& values, std::string_view key) {
  const auto found = values.find(key);
  return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

SettingsStore::SettingsStore(Log& log, std::filesystem::path file, std::unique_ptr<StoreDatabase> database,
                             std::vector<Entry> entries)
    : log_(log), file_(std::move(file)), database_(std::move(database)) {
  for (Entry& entry : entries) values_.insert_or_assign(std::move(entry.key), std::move(entry.value));
}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file, Log& log) {
  Attempt attempt = attach(file);
  if (!attempt.warning.empty()) log.warning(kSubsystem, attempt.warning);
  return std::unique_ptr<SettingsStore>(
      new SettingsStore(log, file, std::move(attempt.opened.database), std::move(attempt.opened.entries)));
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory(Log& log) {
  return std::unique_ptr<SettingsStore>(new SettingsStore(log, {}, nullptr, {}));
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
  const int* value = find<int>(values_, key);
  return value != nullptr ? *value : fallback;
}

int SettingsStore::getInt(std::string_view key, int fallback, int min, int max) const {
  return std::max(min, std::min(getInt(key, fallback), max));
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
  const float* value = find<float>(values_, key);
  return value != nullptr ? *value : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback, float min, float max) const {
  const float value = getFloat(key, fallback);
  // A NaN fallback compares false both ways; it must not slip through the clamp.
  if (std::isnan(value)) return min;
  return std::max(min, std::min(value, max));
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
  const std::string* value = find<std::string>(values_, key);
  return value != nullptr ? *value : std::string(fallback);
}

bool SettingsStore::hasKey(std::string_view key) const { return values_.contains(key); }

void SettingsStore::setInt(std::string_view key, int value) { put(key, value); }

void SettingsStore::setFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    std::string text = "refused to store ";
    text += std::to_string(value);
    text += " as setting " + quoted(key) + "; it keeps its earlier value";
    log_.warning(kSubsystem, text);
    return;
  }
  put(key, value);
}

void SettingsStore::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

void SettingsStore::deleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found != values_.end()) values_.erase(found);
  if (!database_) return;
  collectDiskNews();
  reportSave(unsaved_ ? saveEverything() : database_->erase(key));
}

void SettingsStore::deleteAll() {
  values_.clear();
  if (!database_) return;
  collectDiskNews();
  reportSave(unsaved_ ? saveEverything() : database_->eraseAll());
}

void SettingsStore::flush() {
  if (!database_) return;
  collectDiskNews();
  if (unsaved_) {
    // The values wait in memory; the write that saves them asks for the flush owed.
    flushOwed_ = true;
    reportSave(saveEverything());
    return;
  }
  database_->requestCheckpoint();
  collectDiskNews();
}

void SettingsStore::waitForDisk() {
  if (!database_) return;
  database_->waitForCheckpoints();
  collectDiskNews();
}

bool SettingsStore::isPersistent() const { return database_ != nullptr; }

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
  std::vector<Entry> all;
  all.reserve(values_.size());
  for (const auto& [key, value] : values_) all.push_back({key, value});
  return all;
}

void SettingsStore::put(std::string_view key, SettingValue value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    found = values_.emplace(key, std::move(value)).first;
  } else {
    found->second = std::move(value);
  }
  if (!database_) return;
  collectDiskNews();
  reportSave(unsaved_ ? saveEverything() : database_->put(found->first, found->second));
}

bool SettingsStore::saveEverything() {
  // The failure may have been a WAL that filled the disk: once it is copied into the file
  // it starts over from its beginning, and rewriting every value needs no new room.
  database_->waitForCheckpoints();
  collectDiskNews();
  return database_->replaceAll(values_);
}

// A failing disk tends to fail every write; one line per run of failures keeps the log
// readable, and a write that succeeds again, with no flush owed, re-arms it. That write
// saves every value, so the changes the failures kept in memory reach the file too.
void SettingsStore::reportSave(bool saved) {
  if (!saved) {
    unsaved_ = true;
    // A checkpoint now gives a WAL that filled the disk its room back for the retry.
    database_->requestCheckpoint();
    warn(database_->lastError());
    return;
  }
  unsaved_ = false;
  if (flushOwed_) {
    // The first good write after trouble waits for its flush, once, so the next failure
    // starts a run of its own and is told.
    database_->requestCheckpoint();
    database_->waitForCheckpoints();
    collectDiskNews();
  }
  settle();
}

void SettingsStore::collectDiskNews() {
  const CheckpointNews news = database_->takeCheckpointNews();
  if (!news.finished) return;
  if (news.failure) {
    // What was committed is still in the WAL, but it has not reached the disk for sure:
    // the next write that succeeds flushes again.
    flushOwed_ = true;
    warn(*news.failure);
    return;
  }
  flushOwed_ = false;
  settle();
}

void SettingsStore::warn(const std::string& reason) {
  if (warned_) return;
  warned_ = true;
  log_.warning(kSubsystem, "cannot save settings to " + quoted(file_) + " (" + reason +
                               "); changes are kept for this run and saved with the next write that succeeds");
}

void SettingsStore::settle() {
  if (!unsaved_ && !flushOwed_) warned_ = false;
}

}  // namespace engine
